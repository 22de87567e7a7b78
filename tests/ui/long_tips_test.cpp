#include <QFontMetricsF>
#include <QToolTip>

#include "ui/kit/cut_text_tip.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

QString Digits(qsizetype length) {
  QString text;
  while (text.size() < length) text += QString::number(text.size() % 10);
  return text;
}

}  // namespace

// A text too long for one line of the screen gets a tip of two: its start and end around
// "…", and how many characters it holds.
class LongTipsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void tipsFitTheRoom_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("length");  // empty: the whole text is the tip
    QTest::newRow("a number that fits") << u"-2147039099"_s << QString();
    QTest::newRow("a line that fits") << Digits(60) << QString();
    QTest::newRow("40 000 digits") << Digits(40000) << u"40\u00A0000 знаков"_s;
    QTest::newRow("a million digits") << Digits(1'000'000) << u"1\u00A0000\u00A0000 знаков"_s;
    QTest::newRow("lines") << QString(u"12\n"_s).repeated(500) << u"1\u00A0500 знаков"_s;
    QTest::newRow("characters of two halves") << QString(u"\U0001D7D8"_s).repeated(3000)
                                              << u"3\u00A0000 знаков"_s;
  }
  void tipsFitTheRoom() {
    QFETCH(QString, text);
    QFETCH(QString, length);
    const QFont font = QToolTip::font();
    const QFontMetricsF metrics(font);
    const int width = 500;
    const QString tip = ui::CutTextTip(text, font, width);
    if (length.isEmpty()) {
      QCOMPARE(tip, text);
      return;
    }
    const QStringList lines = tip.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), length);
    const QString& line = lines.at(0);
    QVERIFY(metrics.horizontalAdvance(line) <= width);
    const qsizetype ellipsis = line.indexOf(u'…');
    QVERIFY(ellipsis > 0);
    QCOMPARE(line.count(u'…'), 1);
    const QString start = line.left(ellipsis);
    const QString end = line.mid(ellipsis + 1);
    const QString shownText = QString(text).replace(u'\n', u' ');
    QVERIFY(shownText.startsWith(start));
    QVERIFY(shownText.endsWith(end));
    // The line is filled: one character more on either side would not fit.
    const qreal widest = metrics.maxWidth();
    QVERIFY(metrics.horizontalAdvance(line) > width - 2 * widest - 1);
    QVERIFY(!start.back().isHighSurrogate());
    QVERIFY(!end.front().isLowSurrogate());
  }
};

TOLVENAR_UI_TEST_MAIN(LongTipsTest)
#include "long_tips_test.moc"
