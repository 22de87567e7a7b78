#include <QDialog>
#include <QTableView>

#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

// The window tests' watchdog: a box that a test does not expect fails the test at once and
// is closed, so the test goes on to its end instead of waiting in the box until its time
// limit. Each failure here is the expected one; a watchdog that let the box pass would make
// the check after it pass unexpectedly, and one that left it open would hang the test.
class UnexpectedBoxTest : public test_support::WindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void boxOfAHandlerFailsTheTest() {
    Type(u"RepairsToEnter"_s, u"81"_s);
    QEXPECT_FAIL("", "the range's message opens with no closer armed", Continue);
    Click(u"AddRepairs"_s);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The window goes on taking input.
    Type(u"RepairsToEnter"_s, u"79"_s);
    Click(u"AddRepairs"_s);
    QCOMPARE(Grid()->model()->rowCount(), 80);
  }

  void otherModalWindowFailsTheTest() {
    QDialog dialog(&Window());
    dialog.setWindowTitle(u"Вопрос"_s);
    QEXPECT_FAIL("", "a modal dialog opens with nothing to answer it", Continue);
    const int result = dialog.exec();
    QCOMPARE(result, int(QDialog::Rejected));
  }
};

TOLVENAR_UI_TEST_MAIN(UnexpectedBoxTest)
#include "unexpected_box_test.moc"
