#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>
#include <memory>

#include "ui/window/cut_text_tip.h"
#include "ui/window/main_window.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

QString Digits(qsizetype length) {
  QString text;
  while (text.size() < length) text += QString::number(text.size() % 10);
  return text;
}

// The tooltip window that shows now.
QWidget* ShownTip() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
  }
  return nullptr;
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

  // The edit's own tip of a pasted long number stays on the screen.
  void longTextsTipStaysOnTheScreen() {
    ui::TMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* edit = window.findChild<QLineEdit*>(u"StartCostEnter"_s);
    const QString text = Digits(40000);
    edit->setText(text);
    const QPoint at = edit->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &help);
    QVERIFY(QToolTip::isVisible());
    QWidget* tip = ShownTip();
    QVERIFY(tip != nullptr);
    const QRect screen = edit->screen()->geometry();
    QVERIFY2(screen.contains(tip->frameGeometry()),
             qPrintable(u"tip at %1,%2 %3x%4"_s.arg(tip->x()).arg(tip->y()).arg(tip->width()).arg(tip->height())));
    QVERIFY(QToolTip::text().endsWith(u"\n40\u00A0000 знаков"_s));
    QToolTip::hideText();
  }
};

TOLVENAR_UI_TEST_MAIN(LongTipsTest)
#include "long_tips_test.moc"
