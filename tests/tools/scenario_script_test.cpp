#include <QtTest>

#include "tools/scenario/script.h"

using namespace Qt::StringLiterals;

template <typename EditCommand>
QStringList EditAndText(const EditCommand& command) {
  return {command.edit, command.text};
}

// The scenario runner's script parser: which lines it refuses, and why, before anything runs.
class ScenarioScriptTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void malformedLineStopsTheScript_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown command") << u"show\npress AddRepairs"_s << 2
                                     << u"unknown command 'press'"_s;
    QTest::newRow("line after blanks and comments") << u"show\n\n  \n# a note\nshow all"_s << 5
                                                    << u"show takes nothing or 'brief', not 'all'"_s;
    QTest::newRow("set of a label") << u"set SmithFeeLabel 1"_s << 1
                                    << u"'SmithFeeLabel' is not an edit of the window"_s;
    QTest::newRow("paste of a total") << u"paste PrimeCostShow 1"_s << 1
                                      << u"'PrimeCostShow' is not an edit of the window"_s;
    QTest::newRow("set without a name") << u"set"_s << 1 << u"'' is not an edit of the window"_s;
    QTest::newRow("pick of no item") << u"pick 65%"_s << 1
                                     << u"'65%' is not an item of RepairPercentEnter"_s;
    QTest::newRow("pick with a leading zero") << u"pick 060%"_s << 1
                                              << u"'060%' is not an item of RepairPercentEnter"_s;
    QTest::newRow("toggle of a button") << u"toggle AddRepairs"_s << 1
                                        << u"'AddRepairs' is not a check box of the window"_s;
    QTest::newRow("click of a check box") << u"click UseSellingLabel"_s << 1
                                          << u"'UseSellingLabel' is not a button of the window"_s;
    QTest::newRow("cell without a row") << u"cell 1"_s << 1
                                        << u"cell takes a column and a row, not '1'"_s;
    QTest::newRow("cell with a sign") << u"cell +1 2"_s << 1
                                      << u"cell takes a column and a row, not '+1 2'"_s;
    QTest::newRow("screenshot without a file") << u"screenshot"_s << 1
                                               << u"screenshot takes a file name"_s;
    QTest::newRow("zoom-chart with one number")
        << u"zoom-chart 6000"_s << 1
        << u"zoom-chart takes the first and the last repairs to show, not '6000'"_s;
    QTest::newRow("zoom-chart with a sign")
        << u"zoom-chart -5 10"_s << 1
        << u"zoom-chart takes the first and the last repairs to show, not '-5 10'"_s;
    QTest::newRow("screenshot-screen without a file") << u"screenshot-screen"_s << 1
                                                      << u"screenshot-screen takes a file name"_s;
    QTest::newRow("control character as a command") << u"\u0001"_s << 1
                                                     << u"unknown command '\u0001'"_s;
  }

  void malformedLineStopsTheScript() {
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(QString, reason);
    scenario::ParseError error;
    QVERIFY(scenario::Parse(script, &error).isEmpty());
    QCOMPARE(error.number, line);
    QCOMPARE(error.reason, reason);
  }

  // The text of set and paste is everything after the edit's name and one blank, control
  // characters included; only the carriage return of a line break goes.
  void editTextIsTakenAsWritten_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << u"set SmithFeeEnter 1\t2\t"_s << false << u"1\t2\t"_s;
    QTest::newRow("carriage return inside") << u"set SmithFeeEnter 1\r2"_s << false << u"1\r2"_s;
    QTest::newRow("line break with a carriage return") << u"set SmithFeeEnter 12\r\n"_s << false
                                                       << u"12"_s;
    QTest::newRow("control characters") << u"set SmithFeeEnter \u0001\u001f\u007f"_s << false
                                        << u"\u0001\u001f\u007f"_s;
    QTest::newRow("blanks") << u"set SmithFeeEnter   12 "_s << false << u"  12 "_s;
    QTest::newRow("empty") << u"set SmithFeeEnter"_s << false << QString();
    QTest::newRow("paste") << u"paste SmithFeeEnter 1\t2"_s << true << u"1\t2"_s;
    QTest::newRow("empty paste") << u"paste SmithFeeEnter "_s << true << QString();
  }

  void editTextIsTakenAsWritten() {
    QFETCH(QString, script);
    QFETCH(bool, paste);
    QFETCH(QString, text);
    scenario::ParseError error;
    const QList<scenario::Line> lines = scenario::Parse(script, &error);
    QCOMPARE(error.number, 0);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].number, 1);
    const scenario::Command& command = lines[0].command;
    QCOMPARE(std::holds_alternative<scenario::Paste>(command), paste);
    QCOMPARE(paste ? EditAndText(std::get<scenario::Paste>(command))
                   : EditAndText(std::get<scenario::Set>(command)),
             (QStringList{u"SmithFeeEnter"_s, text}));
  }
};

QTEST_APPLESS_MAIN(ScenarioScriptTest)
#include "scenario_script_test.moc"
