/*
 * Feeds short scripts to scenario::Parse and compares the lines or the error it gives; no command
 * is run. Each _data function fills a table of inputs and expected results, and QtTest calls the
 * test function of the same name once for each row, where QFETCH reads the columns by name.
 * Scripts that should parse go through ParseWellFormed, which prints the parser's reason when one
 * does not, so that the failed size check after it can be understood.
 */
#include <QtTest>

#include "tools/scenario/script.h"

using namespace Qt::StringLiterals;

// Set and Paste are different types with the same two fields. Turning either into a list gives
// both branches of the conditional in editTextIsTakenAsWritten one type to compare.
template <typename EditCommand>
QStringList EditAndText(const EditCommand& command) {
  return {command.edit, command.text};
}

// The lines of a script that should be well formed; none, after saying why, when it is not.
QList<scenario::Line> ParseWellFormed(const QString& script) {
  scenario::ParseError error;
  const QList<scenario::Line> lines = scenario::Parse(script, &error);
  // Line numbers start at 1, so a number still at 0 means that the parser found no error.
  if (error.number != 0) qWarning("line %d: %s", error.number, qUtf8Printable(error.reason));
  return lines;
}

// The scenario runner's script parser: which lines it refuses, and why, before anything runs.
class ScenarioScriptTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives a script, the number of the line that must be refused and the whole reason. The
  // reason is compared letter by letter, so a change to the parser's wording has to be made here
  // too.
  void malformedLineStopsTheScript_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    // The first line is good and the second is not; the test still wants an empty list, so a good
    // start is not handed out.
    QTest::newRow("unknown command") << u"show\ndrag AddRepairs"_s << 2
                                     << u"unknown command 'drag'"_s;
    // The empty line, the line of blanks and the comment are skipped but still counted, which
    // makes the bad line number 5.
    QTest::newRow("line after blanks and comments") << u"show\n\n  \n# a note\nshow all"_s << 5
                                                    << u"show takes nothing or 'brief', not 'all'"_s;
    QTest::newRow("set of a label") << u"set SmithFeeLabel 1"_s << 1
                                    << u"'SmithFeeLabel' is not an edit of the window"_s;
    QTest::newRow("paste of a total") << u"paste PrimeCostShow 1"_s << 1
                                      << u"'PrimeCostShow' is not an edit of the window"_s;
    // A missing name is treated as an empty one and gets the same reason as a wrong name, with
    // nothing between the quotes.
    QTest::newRow("set without a name") << u"set"_s << 1 << u"'' is not an edit of the window"_s;
    QTest::newRow("pick of no item") << u"pick 65%"_s << 1
                                     << u"'65%' is not an item of RepairPercentEnter"_s;
    // Refused although its number is 60: an item is matched by its text, not by its value.
    QTest::newRow("pick with a leading zero") << u"pick 060%"_s << 1
                                              << u"'060%' is not an item of RepairPercentEnter"_s;
    QTest::newRow("toggle of a button") << u"toggle AddRepairs"_s << 1
                                        << u"'AddRepairs' is not a check box of the window"_s;
    // The name is a real control, which toggle accepts further down; click refuses it for its
    // kind.
    QTest::newRow("click of a check box") << u"click UseSellingLabel"_s << 1
                                          << u"'UseSellingLabel' is not a button of the window"_s;
    QTest::newRow("cell without a row") << u"cell 1"_s << 1
                                        << u"cell takes a column and a row, not '1'"_s;
    // A column or row is written without a sign, so even a plus before a good number is refused.
    QTest::newRow("cell with a sign") << u"cell +1 2"_s << 1
                                      << u"cell takes a column and a row, not '+1 2'"_s;
    // The command has two forms, a control's name or a cell, and a lone number fits neither, so
    // the reason names both.
    QTest::newRow("tip without a row") << u"tip 1"_s << 1
        << u"tip takes an edit's or a total's name, or a column and a row, not '1'"_s;
    QTest::newRow("tip on a button") << u"tip AddRepairs"_s << 1
        << u"tip takes an edit's or a total's name, or a column and a row, not 'AddRepairs'"_s;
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
    // The character comes back in the reason unchanged, neither dropped nor escaped.
    QTest::newRow("control character as a command") << u"\u0001"_s << 1
                                                     << u"unknown command '\u0001'"_s;
    QTest::newRow("chart with words") << u"# The chart command takes no words.\nchart now"_s << 2
                                      << u"chart takes nothing, not 'now'"_s;
    QTest::newRow("copy with words")
        << u"# The grid menu commands take their words exactly: a copy takes none.\ncurrent\n"
           u"copy all"_s
        << 3 << u"copy takes nothing, not 'all'"_s;
    QTest::newRow("current with words") << u"current 1 2"_s << 1
                                        << u"current takes nothing, not '1 2'"_s;
    QTest::newRow("save without a file") << u"save"_s << 1 << u"save takes a file name"_s;
    QTest::newRow("dialog screenshot without a file") << u"screenshot-save"_s << 1
                                                      << u"screenshot-save takes a file name"_s;
    QTest::newRow("smith without a percent")
        << u"smith 5000"_s << 1
        << u"smith takes a fee, a percent and maybe a range of repairs, not '5000'"_s;
    // One end makes three words, and the command takes two or four: the range is given whole or
    // not at all.
    QTest::newRow("smith with one end of a range")
        << u"smith 5000 30% 1"_s << 1
        << u"smith takes a fee, a percent and maybe a range of repairs, not '5000 30% 1'"_s;
    // Words are separated by exactly one blank. A second one is not skipped, and the reason quotes
    // it as written.
    QTest::newRow("smith with two blanks")
        << u"smith 5000  30%"_s << 1
        << u"smith takes a fee, a percent and maybe a range of repairs, not '5000  30%'"_s;
    // The number of words is right here, so the refusal is about the percent itself and has
    // another reason than the rows above.
    QTest::newRow("smith at no percent of the list") << u"smith 5000 35%"_s << 1
                                                     << u"'35%' is not an item of the percent list"_s;
    // Four words fit the form with a range, so the parser gets as far as the percent and misses
    // its sign.
    QTest::newRow("smith's percent without its sign") << u"smith 5000 30 1 2"_s << 1
                                                      << u"'30' is not an item of the percent list"_s;
    QTest::newRow("optimize with words") << u"optimize now"_s << 1
                                         << u"optimize takes nothing, not 'now'"_s;
    QTest::newRow("apply with words") << u"apply 1"_s << 1 << u"apply takes nothing, not '1'"_s;
    QTest::newRow("smiths' screenshot without a file") << u"screenshot-smiths"_s << 1
                                                       << u"screenshot-smiths takes a file name"_s;
    // A word in Cyrillic must come back whole in the reason.
    QTest::newRow("menu with words") << u"menu Файл"_s << 1 << u"menu takes nothing, not 'Файл'"_s;
    QTest::newRow("verdict with words") << u"verdict 1"_s << 1
                                        << u"verdict takes nothing, not '1'"_s;
    QTest::newRow("smiths with words") << u"smiths all"_s << 1
                                       << u"smiths takes nothing, not 'all'"_s;
    QTest::newRow("store without a file") << u"store"_s << 1 << u"store takes a file name"_s;
    QTest::newRow("smith-name of no row") << u"smith-name Иван"_s << 1
        << u"smith-name takes a row from 1 and a name, not 'Иван'"_s;
    // Rows are counted from 1, so 0 is refused although it is a number.
    QTest::newRow("smith-name of row 0") << u"smith-name 0 Иван"_s << 1
        << u"smith-name takes a row from 1 and a name, not '0 Иван'"_s;
    // With nothing after the verb there is nothing to quote, so the reason ends without the "not"
    // part that the next row has.
    QTest::newRow("select-smiths of nothing") << u"select-smiths"_s << 1
                                              << u"select-smiths takes rows from 1"_s;
    // One word that is no row spoils the command; the good 1 before it is not taken alone.
    QTest::newRow("select-smiths of a word") << u"select-smiths 1 two"_s << 1
        << u"select-smiths takes rows from 1, not '1 two'"_s;
    QTest::newRow("import-smiths without a file") << u"import-smiths"_s << 1
                                                  << u"import-smiths takes a file name"_s;
    QTest::newRow("export-smiths without a file") << u"export-smiths"_s << 1
                                                  << u"export-smiths takes a file name"_s;
    QTest::newRow("windows with words") << u"windows all"_s << 1
                                        << u"windows takes nothing, not 'all'"_s;
    QTest::newRow("press without a key") << u"press AddSmith"_s << 1
        << u"press takes a control's name and one key, not 'AddSmith'"_s;
    QTest::newRow("press of two keys") << u"press AddSmith Tab Tab"_s << 1
        << u"press takes a control's name and one key, not 'AddSmith Tab Tab'"_s;
    // This is one word without a blank, but Qt reads the comma as the start of a second key, and
    // the command takes a single one.
    QTest::newRow("press of a key sequence") << u"press AddSmith Ctrl+X,Ctrl+S"_s << 1
        << u"press takes a control's name and one key, not 'AddSmith Ctrl+X,Ctrl+S'"_s;
    QTest::newRow("press of no key") << u"press AddSmith Enterr"_s << 1
        << u"press takes a control's name and one key, not 'AddSmith Enterr'"_s;
    // Only the first blank ends the verb. The second stays with the words, as the blank at the
    // start of the quoted text shows.
    QTest::newRow("press with two blanks") << u"press  AddSmith Return"_s << 1
        << u"press takes a control's name and one key, not ' AddSmith Return'"_s;
    QTest::newRow("chart screenshot with a sign")
        << u"screenshot-chart chart.png -1"_s << 1
        << u"screenshot-chart takes a file name and a number of repairs, not 'chart.png -1'"_s;
  }

  void malformedLineStopsTheScript() {
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(QString, reason);
    scenario::ParseError error;
    // The list must be empty even when lines before the bad one were good, so that a script never
    // runs in part.
    QVERIFY(scenario::Parse(script, &error).isEmpty());
    QCOMPARE(error.number, line);
    QCOMPARE(error.reason, reason);
  }

  // Each verb makes its own command.
  void verbMakesItsCommand_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("command");  // the index of its type in scenario::Command
    // A default command of the wanted type is converted to the variant and asked for its index, so
    // the rows name types, not numbers, and stay right when the variant's types are reordered.
    const auto index = [](scenario::Command command) { return int(command.index()); };
    QTest::newRow("set") << u"set SmithFeeEnter 1"_s << index(scenario::Set{});
    QTest::newRow("paste") << u"paste SmithFeeEnter 1"_s << index(scenario::Paste{});
    QTest::newRow("pick") << u"pick 30%"_s << index(scenario::Pick{});
    QTest::newRow("toggle") << u"toggle UseSellingLabel"_s << index(scenario::Toggle{});
    QTest::newRow("click") << u"click AddRepairs"_s << index(scenario::Click{});
    QTest::newRow("show") << u"show brief"_s << index(scenario::Show{});
    QTest::newRow("cell") << u"cell 1 2"_s << index(scenario::Cell{});
    QTest::newRow("screenshot") << u"screenshot a.png"_s << index(scenario::Screenshot{});
    QTest::newRow("chart") << u"chart"_s << index(scenario::Chart{});
    QTest::newRow("screenshot-chart") << u"screenshot-chart a.png 7"_s
                                      << index(scenario::ChartScreenshot{});
    QTest::newRow("zoom-chart") << u"zoom-chart 6800 6900"_s << index(scenario::ZoomChart{});
    QTest::newRow("screenshot-screen") << u"screenshot-screen a.png"_s
                                       << index(scenario::ScreenScreenshot{});
    QTest::newRow("copy") << u"copy"_s << index(scenario::Copy{});
    QTest::newRow("save") << u"save a"_s << index(scenario::Save{});
    QTest::newRow("current") << u"current"_s << index(scenario::Current{});
    QTest::newRow("screenshot-save") << u"screenshot-save a.png"_s
                                     << index(scenario::SaveDialogScreenshot{});
    QTest::newRow("tip") << u"tip 1 3419"_s << index(scenario::Tip{});
    // Both forms of tip, a cell and a control's name, make the same type of command.
    QTest::newRow("tip of an edit") << u"tip StartCostEnter"_s << index(scenario::Tip{});
    QTest::newRow("smith") << u"smith 5000 30%"_s << index(scenario::Smith{});
    // The fee -1 and the range end x are accepted: unlike the percent, they are not checked by the
    // parser and go on as they were written.
    QTest::newRow("smith with a range") << u"smith -1 90% 3 x"_s << index(scenario::Smith{});
    QTest::newRow("optimize") << u"optimize"_s << index(scenario::Optimize{});
    QTest::newRow("apply") << u"apply"_s << index(scenario::ApplySmiths{});
    QTest::newRow("screenshot-smiths") << u"screenshot-smiths a.png"_s
                                       << index(scenario::SmithsScreenshot{});
    QTest::newRow("menu") << u"menu"_s << index(scenario::Menu{});
    QTest::newRow("press") << u"press SmithList Tab"_s << index(scenario::Press{});
    QTest::newRow("windows") << u"windows"_s << index(scenario::Windows{});
    QTest::newRow("verdict") << u"verdict"_s << index(scenario::Verdict{});
    QTest::newRow("store") << u"store smiths.ini"_s << index(scenario::Store{});
    QTest::newRow("smiths") << u"smiths"_s << index(scenario::Smiths{});
    // The name is all that follows the row, so it may hold a blank.
    QTest::newRow("smith-name") << u"smith-name 2 Иван Петрович"_s << index(scenario::SmithName{});
    // A row without a name is well formed, while a name without a row is refused above.
    QTest::newRow("smith-name, emptied") << u"smith-name 2"_s << index(scenario::SmithName{});
    // The rows need not be in rising order.
    QTest::newRow("select-smiths") << u"select-smiths 3 1"_s << index(scenario::SelectSmiths{});
    QTest::newRow("import-smiths") << u"import-smiths a.csv"_s << index(scenario::ImportSmiths{});
    QTest::newRow("export-smiths") << u"export-smiths a.csv"_s << index(scenario::ExportSmiths{});
  }

  void verbMakesItsCommand() {
    QFETCH(QString, line);
    QFETCH(int, command);
    const QList<scenario::Line> lines = ParseWellFormed(line);
    // QCOMPARE leaves the function when it fails, so lines[0] is not reached for an empty list.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(int(lines[0].command.index()), command);
  }

  // press reads its key as Qt writes keys, modifiers and letters of any alphabet included.
  void pressReadsOneKey_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Return") << u"press AddSmith Return"_s << u"AddSmith"_s
                            << QKeyCombination(Qt::Key_Return);
    QTest::newRow("Shift+Tab") << u"press SmithList Shift+Tab"_s << u"SmithList"_s
                               << QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab);
    QTest::newRow("Ctrl+G") << u"press StartCostEnter Ctrl+G"_s << u"StartCostEnter"_s
                            << QKeyCombination(Qt::ControlModifier, Qt::Key_G);
    // Qt numbers a letter's key by the code point of its capital, so the expected key can be made
    // straight from the character.
    QTest::newRow("a Cyrillic mnemonic") << u"press MainWindow Alt+Ф"_s << u"MainWindow"_s
                                         << QKeyCombination(Qt::AltModifier, Qt::Key(U'Ф'));
  }

  void pressReadsOneKey() {
    QFETCH(QString, line);
    QFETCH(QString, control);
    QFETCH(QKeyCombination, key);
    const QList<scenario::Line> lines = ParseWellFormed(line);
    QCOMPARE(lines.size(), 1);
    // std::get throws when the line made another type of command; verbMakesItsCommand checks the
    // type on its own.
    const auto& press = std::get<scenario::Press>(lines[0].command);
    QCOMPARE(press.control, control);
    QCOMPARE(press.key, key);
  }

  // The text of set and paste is everything after the edit's name and one blank, control
  // characters included; only the carriage return of a line break goes.
  void editTextIsTakenAsWritten_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("text");
    // The tab at the end is kept as well: the text is not trimmed.
    QTest::newRow("tab") << u"set SmithFeeEnter 1\t2\t"_s << false << u"1\t2\t"_s;
    // A carriage return with no line feed after it neither ends the line nor is dropped.
    QTest::newRow("carriage return inside") << u"set SmithFeeEnter 1\r2"_s << false << u"1\r2"_s;
    // The line feed ends the line and the carriage return before it goes with it. The empty rest
    // adds no second line, as the test's size check shows.
    QTest::newRow("line break with a carriage return") << u"set SmithFeeEnter 12\r\n"_s << false
                                                       << u"12"_s;
    QTest::newRow("control characters") << u"set SmithFeeEnter \u0001\u001f\u007f"_s << false
                                        << u"\u0001\u001f\u007f"_s;
    // Three blanks follow the name: the first separates, the other two belong to the text, and so
    // does the one at the end.
    QTest::newRow("blanks") << u"set SmithFeeEnter   12 "_s << false << u"  12 "_s;
    // A null QString equals an empty one, so this row accepts either from the parser.
    QTest::newRow("empty") << u"set SmithFeeEnter"_s << false << QString();
    QTest::newRow("paste") << u"paste SmithFeeEnter 1\t2"_s << true << u"1\t2"_s;
    // The single blank after the name is the separator, so the text is as empty as it is without
    // the blank.
    QTest::newRow("empty paste") << u"paste SmithFeeEnter "_s << true << QString();
  }

  void editTextIsTakenAsWritten() {
    QFETCH(QString, script);
    QFETCH(bool, paste);
    QFETCH(QString, text);
    const QList<scenario::Line> lines = ParseWellFormed(script);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].number, 1);
    const scenario::Command& command = lines[0].command;
    // Checked before the std::get calls below, which would throw for the other type of command.
    QCOMPARE(std::holds_alternative<scenario::Paste>(command), paste);
    QCOMPARE(paste ? EditAndText(std::get<scenario::Paste>(command))
                   : EditAndText(std::get<scenario::Set>(command)),
             (QStringList{u"SmithFeeEnter"_s, text}));
  }
};

// The main function made here creates no application object, as the parser is tested without a
// window or an event loop. The include after it brings in the moc code that a Q_OBJECT class
// defined in a source file needs.
QTEST_APPLESS_MAIN(ScenarioScriptTest)
#include "scenario_script_test.moc"
