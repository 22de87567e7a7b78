#include <QScreen>

#include "modal_closer.h"
#include "ui/message_box.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

class MessageBoxTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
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

  // A long text wraps to at most half the screen's width.
  void longTextWraps() {
    QList<SeenBox> seen;
    {
      ModalCloser closer(&seen);
      ui::ShowMessage(nullptr, u"Очень длинное сообщение "_s.repeated(40));
    }
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].textWidth > 0);
    QVERIFY(seen[0].textWidth <= QGuiApplication::primaryScreen()->geometry().width() / 2);
  }
};

TOLVENAR_UI_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
