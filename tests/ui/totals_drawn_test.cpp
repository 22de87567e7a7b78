#include <QImage>
#include <QLineEdit>
#include "calc/schedule.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

// How Qt's own line edit draws the edit's text with the cursor at `cursor`: the same font,
// frame, colours and size, unfocused like the edit.
QImage DrawnByQt(const QLineEdit& edit, qsizetype cursor) {
  QLineEdit twin;
  twin.setFont(edit.font());
  twin.setPalette(edit.palette());
  twin.setFrame(edit.hasFrame());
  twin.setReadOnly(edit.isReadOnly());
  twin.setAlignment(edit.alignment());
  twin.setMaxLength(edit.maxLength());
  twin.resize(edit.size());
  twin.setText(edit.text());
  twin.setCursorPosition(int(cursor));
  return twin.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The texts the program writes into edits read from their first character, as in a Windows
// edit, also where the edit is too narrow for them: a total keeps its sign.
class TotalsDrawnTest : public test_support::WindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void programTextsShowTheirStart_data() {
    QTest::addColumn<bool>("minimumSearch");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("uses, minimum search") << true << u"DurabilitiesAllShow"_s << u"-293761"_s;
    QTest::newRow("repairs, whole walk") << false << u"RepairingsAllShow"_s << u"1048558"_s;
    QTest::newRow("uses, whole walk") << false << u"DurabilitiesAllShow"_s << u"-868745145"_s;
    QTest::newRow("last repair lowered by adding") << true << u"RepairsToEnter"_s << u"1048558"_s;
  }
  // The largest item, every repair added at once and walked.
  void programTextsShowTheirStart() {
    QFETCH(bool, minimumSearch);
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QString max = QString::number(calc::kMaxSupportedDurability);
    for (const QString& field : {u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s,
                                 u"NewMaxDurabilityEnter"_s, u"RepairsToEnter"_s}) {
      Type(field, max);
    }
    if (!minimumSearch) Click(u"UseMinimumSearch"_s);
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    QVERIFY(ClickThrough(u"StartCalculation"_s).isEmpty());

    QLineEdit* edit = Edit(name);
    QCOMPARE(edit->text(), text);
    QVERIFY(!edit->hasFocus());
    const QImage drawn = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, DrawnByQt(*edit, 0));
    // The edit is too narrow for the text, so its end looks otherwise.
    QVERIFY(drawn != DrawnByQt(*edit, text.size()));
  }

  // Typing is the user's own editing: the cursor follows the typed text to its end.
  void typedTextsKeepTheCursorAtTheirEnd() {
    Type(u"RepairsToEnter"_s, u"104855800"_s);
    QLineEdit* edit = Edit(u"RepairsToEnter"_s);
    QCOMPARE(edit->cursorPosition(), edit->text().size());
  }
};

TOLVENAR_UI_TEST_MAIN(TotalsDrawnTest)
#include "totals_drawn_test.moc"
