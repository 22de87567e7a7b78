#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>

#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kLineEdits = {
    u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s, u"StartCostEnter"_s,
    u"StartSellingPriceEnter"_s,      u"SmithFeeEnter"_s,           u"NewMaxDurabilityEnter"_s,
    u"RepairsFromEnter"_s,            u"RepairsToEnter"_s,          u"RepairingsAllShow"_s,
    u"DurabilitiesAllShow"_s,         u"PrimeCostShow"_s,
};

// Whether the edit shows all of its text, told by the edit's own scrolling: with the cursor
// at the end, a text too wide is scrolled left, so the cursor stands left of where it stands
// in a wide twin of the edit.
bool ShowsWholeText(QLineEdit* edit) {
  QLineEdit twin(edit->text());
  twin.setFont(edit->font());
  twin.setFrame(edit->hasFrame());
  twin.setReadOnly(edit->isReadOnly());
  twin.setAlignment(edit->alignment());
  twin.resize(2000, edit->height());
  edit->end(false);
  twin.end(false);
  // An edit settles its scrolling when it paints.
  edit->grab();
  twin.grab();
  return edit->inputMethodQuery(Qt::ImCursorRectangle) == twin.inputMethodQuery(Qt::ImCursorRectangle);
}

// Sends the event the pointer's rest makes; true when a tooltip with the edit's text shows.
bool TipShown(QLineEdit* edit) {
  const QPoint at = edit->rect().center();
  QHelpEvent help(QEvent::ToolTip, at, edit->mapToGlobal(at));
  QApplication::sendEvent(edit, &help);
  const bool shown = help.isAccepted();
  if (shown && (!QToolTip::isVisible() || QToolTip::text() != edit->text())) {
    qWarning("accepted without showing the text");
    return false;
  }
  return shown;
}

// The tooltip window that shows now.
QWidget* ShownTip() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
  }
  return nullptr;
}

}  // namespace

class ClippedTextTipsTest : public test_support::WindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void tipExactlyWhenTheTextIsCut_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : kLineEdits) QTest::newRow(name.toUtf8().constData()) << name;
  }
  // Longer and longer numbers, from none to far too wide: the tip comes exactly where the edit
  // starts to cut the text, and the edit keeps its size.
  void tipExactlyWhenTheTextIsCut() {
    QFETCH(QString, name);
    QLineEdit* edit = Edit(name);
    const QRect geometry = edit->geometry();
    const QString digits = u"104855884399893510485588"_s;
    // Narrow endings step the width by a pixel or two, so the edge itself is met.
    const QStringList endings = {u""_s, u"."_s, u"-"_s, u".."_s, u"-."_s, u"--"_s, u"..."_s};
    bool fitted = false;
    bool cut = false;
    for (qsizetype length = 0; length <= digits.size(); ++length) {
      for (const QString& ending : endings) {
        edit->setText(digits.left(length) + ending);
        const bool fits = ShowsWholeText(edit);
        QVERIFY2(TipShown(edit) == !fits, qPrintable(u"text %1"_s.arg(edit->text())));
        (fits ? fitted : cut) = true;
      }
    }
    QVERIFY(fitted && cut);
    QCOMPARE(edit->geometry(), geometry);
  }

  // The numbers the narrow fields cut: the whole of them is in the tip.
  void longNumbersReadInFull_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("maximum durability") << u"StartMaxDurabilityEnter"_s << u"1048558"_s;
    QTest::newRow("uses") << u"DurabilitiesAllShow"_s << u"843998935"_s;
    QTest::newRow("repairs") << u"RepairingsAllShow"_s << u"1048558"_s;
  }
  void longNumbersReadInFull() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QLineEdit* edit = Edit(name);
    edit->setText(text);
    QVERIFY(TipShown(edit));
    QCOMPARE(QToolTip::text(), text);
    edit->setText(u"80"_s);
    QVERIFY(!TipShown(edit));
  }

  // When the result rests on sums that wrapped, the totals' tip says from which repair on,
  // below a cut text or alone; a result before the wrap, or none, gets no note.
  void totalsTipSaysWhenTheSumsWrapped() {
    // The last repair at the largest fee, typed as -1, after which the money spent passes
    // 2^31; minimum search, without resale, stops long before it.
    const auto add = [this] {
      Type(u"RepairsFromEnter"_s, u"1"_s);
      Type(u"SmithFeeEnter"_s, u"11776"_s);
      Click(u"AddRepairs"_s);
      Type(u"RepairsFromEnter"_s, u"79"_s);
      Type(u"SmithFeeEnter"_s, u"-1"_s);
      Click(u"AddRepairs"_s);
    };
    Click(u"UseSellingLabel"_s);
    add();
    Click(u"StartCalculation"_s);
    QCOMPARE(Edit(u"RepairingsAllShow"_s)->text(), u"11"_s);
    QVERIFY(!TipShown(Edit(u"PrimeCostShow"_s)));
    Click(u"ClearResult"_s);
    Click(u"UseMinimumSearch"_s);
    add();
    Click(u"StartCalculation"_s);
    QCOMPARE(Edit(u"RepairingsAllShow"_s)->text(), u"79"_s);
    const QString note = u"Итоги неверны: суммы вышли за 32 бита после ремонта 79."_s;
    for (const QString& name : {u"RepairingsAllShow"_s, u"DurabilitiesAllShow"_s,
                                u"PrimeCostShow"_s}) {
      QLineEdit* total = Edit(name);
      const QPoint at = total->rect().center();
      QHelpEvent help(QEvent::ToolTip, at, total->mapToGlobal(at));
      QApplication::sendEvent(total, &help);
      QVERIFY(QToolTip::isVisible());
      const QString expected = ShowsWholeText(total) ? note : total->text() + u'\n' + note;
      QCOMPARE(QToolTip::text(), expected);
      QToolTip::hideText();
    }
    Click(u"ClearResult"_s);
    QVERIFY(!TipShown(Edit(u"PrimeCostShow"_s)));
  }

  // A pasted number of 40 000 digits gets a tip of its start and end and its length, which
  // stays on the screen, not a line of thousands of pixels.
  void longTextsTipStaysOnTheScreen() {
    QLineEdit* edit = Edit(u"StartCostEnter"_s);
    QString text;
    while (text.size() < 40000) text += QString::number(text.size() % 10);
    edit->setText(text);
    const QPoint pointer = edit->rect().center();
    QHelpEvent help(QEvent::ToolTip, pointer, edit->mapToGlobal(pointer));
    QApplication::sendEvent(edit, &help);
    QVERIFY(QToolTip::isVisible());
    QWidget* tip = ShownTip();
    QVERIFY(tip != nullptr);
    const QRect at = tip->frameGeometry();
    QVERIFY2(edit->screen()->geometry().contains(at),
             qPrintable(u"tip at %1,%2 %3x%4"_s.arg(at.x()).arg(at.y()).arg(at.width())
                            .arg(at.height())));
    QVERIFY(QToolTip::text().endsWith(u"\n40\u00A0000 знаков"_s));
    QToolTip::hideText();
  }
};

TOLVENAR_UI_TEST_MAIN(ClippedTextTipsTest)
#include "clipped_text_tips_test.moc"
