/*
 * Checks the wording and the look of the two boxes, the error report and the plain message. The
 * full stop rule is tested on strings alone, with no box opened. The other tests open a real box
 * while a BoxCloser is in scope, then read what it recorded in a list of SeenBox. They check that
 * the list holds exactly one record before reading seen[0].
 */
#include <QScreen>

#include "box_closer.h"
#include "ui/kit/message_box.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;
using test_support::BoxCloser;
using test_support::SeenBox;

class MessageBoxTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The last character decides: "a/" gains a stop, while "a-" and "a " stay as they are. Empty
  // text has no last character and stays empty.
  void errorTextGetsAFullStop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << u"Range check error"_s << u"Range check error."_s;
    QTest::newRow("digit") << u"code 5"_s << u"code 5."_s;
    QTest::newRow("cyrillic") << u"Ошибка"_s << u"Ошибка."_s;
    QTest::newRow("full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("exclamation") << u"Stop!"_s << u"Stop!"_s;
    QTest::newRow("comma") << u"a,"_s << u"a,"_s;
    QTest::newRow("hyphen") << u"a-"_s << u"a-"_s;
    QTest::newRow("parenthesis") << u"(a)"_s << u"(a)"_s;
    QTest::newRow("blank") << u"a "_s << u"a "_s;
    QTest::newRow("slash") << u"a/"_s << u"a/."_s;
    QTest::newRow("empty") << QString() << QString();
  }

  void errorTextGetsAFullStop() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ui::ErrorReportText(text), shown);
  }

  // Both boxes: a fixed dialog frame with no minimise or maximise button, and one plain
  // "OK" centred below the text.
  void boxesHaveThePlatformsLook_data() {
    QTest::addColumn<bool>("error");
    QTest::newRow("message") << false;
    QTest::newRow("error report") << true;
  }

  void boxesHaveThePlatformsLook() {
    QFETCH(bool, error);
    QList<SeenBox> seen;
    {
      // Armed before the box opens, as nothing else in the test presses its button.
      BoxCloser closer(&seen);
      if (error) {
        ui::ShowErrorReport(nullptr, u"Range check error"_s);
      } else {
        ui::ShowMessage(nullptr, u"Указаны параметры не для всех ремонтов!"_s);
      }
    }
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].buttons, QStringList{u"OK"_s});
    // One pixel is allowed for rounding: an 80 px button in a 201 px box leaves 60 and 61 px
    // beside it.
    QVERIFY2(qAbs(seen[0].okOffCentre) <= 1, qPrintable(QString::number(seen[0].okOffCentre)));
    QVERIFY(!seen[0].okHasIcon);
    QVERIFY(seen[0].flags & Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(seen[0].flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(seen[0].flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
#ifndef Q_OS_WIN
    // The message's text stands in the middle of its box, over the button.
    if (!error) {
      QVERIFY2(qAbs(seen[0].textOffCentre) <= 2, qPrintable(QString::number(seen[0].textOffCentre)));
    }
#endif
  }

  // A long text wraps to at most half the screen's width.
  void longTextWraps() {
    QList<SeenBox> seen;
    {
      BoxCloser closer(&seen);
      // 40 repeats of 24 characters make 960, with spaces to wrap at.
      ui::ShowMessage(nullptr, u"Очень длинное сообщение "_s.repeated(40));
    }
    QCOMPARE(seen.size(), 1);
    // A width of 0 would pass the upper limit below.
    QVERIFY(seen[0].textWidth > 0);
    QVERIFY(seen[0].textWidth <= QGuiApplication::primaryScreen()->geometry().width() / 2);
  }
};

TOLVENAR_UI_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
