#include <functional>
#include <new>
#include <stdexcept>

#include <QWidget>

#include "box_closer.h"
#include "calc/errors.h"
#include "ui/kit/handler_guard.h"
#include "ui/kit/message_box.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;
using test_support::BoxCloser;
using test_support::SeenBox;

using Handler = std::function<void()>;
Q_DECLARE_METATYPE(Handler)

namespace {

// An array whose length is known only at run time, so that the compiler cannot see it fail.
void AllocateArrayOf(int length) {
  // A length of -1 makes new[] throw std::bad_array_new_length, which derives from std::bad_alloc
  // and so has to give the same text.
  int* array = new int[length];
  delete[] array;
}

}  // namespace

class HandlerGuardTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void errorEndsTheHandlerInTheReport_data() {
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<QString>("shown");
    QTest::newRow("failed allocation") << Handler([] { AllocateArrayOf(-1); })
                                       << u"Out of memory."_s;
    QTest::newRow("bad_alloc") << Handler([] { throw std::bad_alloc(); }) << u"Out of memory."_s;
    QTest::newRow("core out of memory") << Handler([] { throw calc::OutOfMemoryError(); })
                                        << u"Out of memory."_s;
    QTest::newRow("core range error") << Handler([] { throw calc::RangeError(); })
                                      << u"Range check error."_s;
    // Built from single characters, since a string made from a plain literal would stop at the NUL
    // and lose the 2.
    QTest::newRow("core error with a NUL byte")
        << Handler([] { throw calc::ConvertError(std::string{'4', '\0', '2'}); })
        << u"'4"_s + QChar(u'\0') + u"2' is not a valid integer value."_s;
    QTest::newRow("standard library error") << Handler([] { throw std::out_of_range("vector"); })
                                            << u"vector."_s;
    QTest::newRow("not an exception") << Handler([] { throw 42; }) << u"Unknown error."_s;
  }

  // The report is the stop box with the error's whole text; nothing after the throw runs.
  void errorEndsTheHandlerInTheReport() {
    QFETCH(Handler, handler);
    QFETCH(QString, shown);
    bool ranOn = false;
    QList<SeenBox> seen;
    {
      // The closer holds the address of the list, so the list is declared outside the block and
      // outlives it.
      BoxCloser closer(&seen);
      ui::RunGuarded(nullptr, [&] {
        handler();
        ranOn = true;
      });
    }
    QVERIFY(!ranOn);
    // Ends the test on an empty list, before seen[0] is read.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, shown);
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].caption, u"Ferrulac"_s);
  }

  void handlerThatSucceedsShowsNothing() {
    bool ran = false;
    QList<SeenBox> seen;
    {
      BoxCloser closer(&seen);
      ui::RunGuarded(nullptr, [&ran] { ran = true; });
    }
    QVERIFY(ran);
    QVERIFY(seen.isEmpty());
  }

  // The box's room is held while a handler of a shown window runs, a nested one included, and
  // given back as the outermost ends (Qt paints between handlers) or as a box opens.
  void boxRoomIsHeldOnlyWhileAHandlerRuns() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!ui::HoldsBoxReserve());
    bool outer = false, inner = false, outerAfterInner = false;
    ui::RunGuarded(&window, [&] {
      outer = ui::HoldsBoxReserve();
      ui::RunGuarded(&window, [&] { inner = ui::HoldsBoxReserve(); });
      outerAfterInner = ui::HoldsBoxReserve();
    });
    QVERIFY(outer);
    QVERIFY(inner);
    QVERIFY(outerAfterInner);
    QVERIFY(!ui::HoldsBoxReserve());

    bool hidden = true;
    ui::RunGuarded(nullptr, [&] { hidden = ui::HoldsBoxReserve(); });
    QVERIFY(!hidden);

    bool afterBox = true;
    QList<SeenBox> seen;
    {
      BoxCloser closer(&seen);
      ui::RunGuarded(&window, [&] {
        ui::ShowMessage(&window, u"Готово"_s);
        afterBox = ui::HoldsBoxReserve();
      });
    }
    QCOMPARE(seen.size(), 1);
    QVERIFY(!afterBox);
  }
};

TOLVENAR_UI_TEST_MAIN(HandlerGuardTest)
#include "handler_guard_test.moc"
