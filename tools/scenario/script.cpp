/*
 * Turns a script's text into a list of typed commands, or into the first error with its line
 * number. Parse walks the lines, ParseLine splits each into a verb and its words and finds the
 * verb in kVerbs, and that row's parser fills the Command or returns a reason. An empty reason
 * means success throughout. The first malformed line ends the parse with an empty list, so a
 * script runs whole or not at all. Only the form of a command and names from fixed lists are
 * checked here; what depends on the windows' state is left to the driver.
 */
#include "script.h"

#include <QKeySequence>
#include <QStringView>
#include <utility>

#include "calc/percents.h"

namespace scenario {

using namespace Qt::StringLiterals;

// Built on the first call and kept, so the returned reference stays valid for the rest of the run.
const QStringList& Edits() {
  static const QStringList edits = {
      u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s, u"StartCostEnter"_s,
      u"StartSellingPriceEnter"_s,      u"SmithFeeEnter"_s,           u"NewMaxDurabilityEnter"_s,
      u"RepairsFromEnter"_s,            u"RepairsToEnter"_s,
  };
  return edits;
}

namespace {

// Names are compared whole and with their case. A check box or button missing from these lists is
// refused by toggle or click before the driver sees it.
const QStringList kCheckBoxes = {u"UseSellingLabel"_s, u"UseMinimumSearch"_s};
const QStringList kButtons = {u"AddRepairs"_s, u"StartCalculation"_s, u"ClearResult"_s};

// Reads a whole number from 0 up. An empty word, "2x" and a number too large for int fail in
// toInt, "-1" fails the range, and "+5", which toInt would take, is refused by its sign. `*value`
// is written even when the result is false, so callers must not use it then.
bool ParseIndex(const QString& word, int* value) {
  bool ok = false;
  *value = word.toInt(&ok);
  return ok && *value >= 0 && !word.startsWith(u'+');
}

// A line split after its verb: `rest` is everything after the first blank, `words` the same
// split at each blank.
struct Words {
  QString verb;
  QString rest;
  // Empty when `rest` is. Two blanks in a row, or one at the end, give an empty word, which the
  // parsers have to refuse themselves.
  QStringList words;
};

// Each parser reads one verb's words into its command; it returns the reason when they are
// malformed, else nothing.
using Parser = QString (*)(const Words& line, Command* command);

// set and paste: an edit's name, then the text after one blank, as it is.
template <typename EditCommand>
QString ParseEditText(const Words& line, Command* command) {
  // Without a blank this is -1, and left(-1) gives the whole string, so a bare name is valid and
  // means an empty text. Only one blank is dropped: after "SmithFeeEnter", two blanks and "5"
  // leave the text " 5".
  const qsizetype nameEnd = line.rest.indexOf(u' ');
  const QString name = line.rest.left(nameEnd);
  if (!Edits().contains(name)) return u"'%1' is not an edit of the window"_s.arg(name);
  *command = EditCommand{name, nameEnd < 0 ? QString() : line.rest.mid(nameEnd + 1)};
  return {};
}

// One of the percent list's texts, "10%" to "90%".
bool IsPercentItem(const QString& item) { return calc::PercentOfText(item.toStdString()) != 0; }

QString ParsePick(const Words& line, Command* command) {
  // The whole rest is the item, so a second word is checked as part of it rather than ignored.
  const QString& item = line.rest;
  if (!IsPercentItem(item)) return u"'%1' is not an item of RepairPercentEnter"_s.arg(item);
  *command = Pick{item};
  return {};
}

// smith FEE PERCENT, or smith FEE PERCENT FROM TO.
QString ParseSmith(const Words& line, Command* command) {
  const QStringList& words = line.words;
  // The count alone would let an empty word through: "100 30% 1 " with its last blank splits into
  // four words, the fourth empty. The fee and the range stay text and are not checked as numbers.
  if ((words.size() != 2 && words.size() != 4) || words.contains(QString())) {
    return u"smith takes a fee, a percent and maybe a range of repairs, not '%1'"_s.arg(line.rest);
  }
  if (!IsPercentItem(words[1])) return u"'%1' is not an item of the percent list"_s.arg(words[1]);
  Smith smith{words[0], words[1], {}, {}};
  if (words.size() == 4) {
    smith.from = words[2];
    smith.to = words[3];
  }
  *command = smith;
  return {};
}

// smith-name ROW TEXT: TEXT everything after the row and one blank, as it is.
QString ParseSmithName(const Words& line, Command* command) {
  SmithName name;
  const qsizetype rowEnd = line.rest.indexOf(u' ');
  // ParseIndex accepts 0, so the row is compared with 1 as well. "2 A B" gives row 2 and the name
  // "A B"; "2" alone gives row 2 and an empty name.
  if (!ParseIndex(line.rest.left(rowEnd), &name.row) || name.row < 1) {
    return u"smith-name takes a row from 1 and a name, not '%1'"_s.arg(line.rest);
  }
  name.name = rowEnd < 0 ? QString() : line.rest.mid(rowEnd + 1);
  *command = name;
  return {};
}

// select-smiths ROW...: one or more rows from 1.
QString ParseSelectSmiths(const Words& line, Command* command) {
  SelectSmiths select;
  // Order and repeats are kept as written; the order matters because the driver puts the current
  // cell in the first row named.
  for (const QString& word : line.words) {
    int row = 0;
    if (!ParseIndex(word, &row) || row < 1) {
      return u"select-smiths takes rows from 1, not '%1'"_s.arg(line.rest);
    }
    select.rows << row;
  }
  if (select.rows.isEmpty()) return u"select-smiths takes rows from 1"_s;
  *command = select;
  return {};
}

QString ParseToggle(const Words& line, Command* command) {
  // The count is tested first, so that words[0] is not read from an empty list.
  if (line.words.size() != 1 || !kCheckBoxes.contains(line.words[0])) {
    return u"'%1' is not a check box of the window"_s.arg(line.rest);
  }
  *command = Toggle{line.words[0]};
  return {};
}

QString ParseClick(const Words& line, Command* command) {
  if (line.words.size() != 1 || !kButtons.contains(line.words[0])) {
    return u"'%1' is not a button of the window"_s.arg(line.rest);
  }
  *command = Click{line.words[0]};
  return {};
}

QString ParseShow(const Words& line, Command* command) {
  // Past this check the words are either none or just "brief", so below any word at all means
  // brief.
  if (!line.words.isEmpty() && line.words != QStringList{u"brief"_s}) {
    return u"show takes nothing or 'brief', not '%1'"_s.arg(line.rest);
  }
  *command = Show{!line.words.isEmpty()};
  return {};
}

// Exactly two whole numbers after the verb.
bool ParseTwoIndices(const Words& line, int* first, int* second) {
  // `second` is left untouched when the first word is malformed.
  return line.words.size() == 2 && ParseIndex(line.words[0], first) &&
         ParseIndex(line.words[1], second);
}

QString ParseCell(const Words& line, Command* command) {
  Cell cell;
  if (!ParseTwoIndices(line, &cell.col, &cell.row)) {
    return u"cell takes a column and a row, not '%1'"_s.arg(line.rest);
  }
  *command = cell;
  return {};
}

QString ParseTip(const Words& line, Command* command) {
  static const QStringList kTotals = {u"RepairingsAllShow"_s, u"DurabilitiesAllShow"_s,
                                      u"PrimeCostShow"_s};
  Tip tip;
  // A name fills `field`; otherwise two numbers are needed and `field` stays empty, which marks a
  // cell of the grid. "tip 2 0" is thus column 2, row 0, while "tip 5" fits neither form and is
  // refused.
  if (line.words.size() == 1 &&
      (Edits().contains(line.words[0]) || kTotals.contains(line.words[0]))) {
    tip.field = line.words[0];
  } else if (!ParseTwoIndices(line, &tip.col, &tip.row)) {
    return u"tip takes an edit's or a total's name, or a column and a row, not '%1'"_s.arg(
        line.rest);
  }
  *command = tip;
  return {};
}

QString ParseChartScreenshot(const Words& line, Command* command) {
  ChartScreenshot shot;
  // `pointAt` keeps its -1 when only a file is given, and ParseIndex never accepts a negative
  // number, so -1 can only mean that no state was named. The file is a single word here, so its
  // name cannot hold a blank, unlike in ParseFileName.
  if (line.words.isEmpty() || line.words.size() > 2 ||
      (line.words.size() == 2 && !ParseIndex(line.words[1], &shot.pointAt))) {
    return u"screenshot-chart takes a file name and a number of repairs, not '%1'"_s.arg(line.rest);
  }
  shot.file = line.words[0];
  *command = shot;
  return {};
}

QString ParseZoomChart(const Words& line, Command* command) {
  ZoomChart zoom;
  if (!ParseTwoIndices(line, &zoom.first, &zoom.last)) {
    return u"zoom-chart takes the first and the last repairs to show, not '%1'"_s.arg(line.rest);
  }
  *command = zoom;
  return {};
}

// press NAME KEY: KEY as Qt writes a key in portable text ("Return", "Shift+Tab", "Ctrl+G",
// "Alt+Ф"), one key with its modifiers.
QString ParsePress(const Words& line, Command* command) {
  const QStringList& words = line.words;
  // Anything but two words with a name first becomes an empty sequence, whose count of 0 is
  // refused below together with keys Qt cannot read.
  const QKeySequence key = words.size() == 2 && !words[0].isEmpty()
                               ? QKeySequence::fromString(words[1], QKeySequence::PortableText)
                               : QKeySequence();
  // The count comes first, since key[0] is meaningful only when there is a key.
  if (key.count() != 1 || key[0].key() == Qt::Key_unknown || key[0].key() == 0) {
    return u"press takes a control's name and one key, not '%1'"_s.arg(line.rest);
  }
  *command = Press{words[0], key[0]};
  return {};
}

// A command that takes nothing after its verb.
template <typename Bare>
QString ParseBare(const Words& line, Command* command) {
  // Tests `rest`, so a single blank after the verb passes, while two leave a blank in `rest` and
  // are refused.
  if (!line.rest.isEmpty()) return u"%1 takes nothing, not '%2'"_s.arg(line.verb, line.rest);
  *command = Bare{};
  return {};
}

// A command that takes a file name: everything after the verb.
template <typename FileCommand>
QString ParseFileName(const Words& line, Command* command) {
  // The name may hold blanks: "save my table.csv" writes to "my table.csv".
  if (line.rest.isEmpty()) return u"%1 takes a file name"_s.arg(line.verb);
  *command = FileCommand{line.rest};
  return {};
}

// Every verb of the language; a new command is one more row.
const std::pair<QStringView, Parser> kVerbs[] = {
    {u"set", ParseEditText<Set>},
    {u"paste", ParseEditText<Paste>},
    {u"pick", ParsePick},
    {u"toggle", ParseToggle},
    {u"click", ParseClick},
    {u"show", ParseShow},
    {u"cell", ParseCell},
    {u"screenshot", ParseFileName<Screenshot>},
    {u"chart", ParseBare<Chart>},
    {u"screenshot-chart", ParseChartScreenshot},
    {u"zoom-chart", ParseZoomChart},
    {u"screenshot-screen", ParseFileName<ScreenScreenshot>},
    {u"copy", ParseBare<Copy>},
    {u"save", ParseFileName<Save>},
    {u"current", ParseBare<Current>},
    {u"screenshot-save", ParseFileName<SaveDialogScreenshot>},
    {u"tip", ParseTip},
    {u"smith", ParseSmith},
    {u"optimize", ParseBare<Optimize>},
    {u"apply", ParseBare<ApplySmiths>},
    {u"screenshot-smiths", ParseFileName<SmithsScreenshot>},
    {u"menu", ParseBare<Menu>},
    {u"press", ParsePress},
    {u"windows", ParseBare<Windows>},
    {u"verdict", ParseBare<Verdict>},
    {u"store", ParseFileName<Store>},
    {u"smiths", ParseBare<Smiths>},
    {u"smith-name", ParseSmithName},
    {u"select-smiths", ParseSelectSmiths},
    {u"import-smiths", ParseFileName<ImportSmiths>},
    {u"export-smiths", ParseFileName<ExportSmiths>},
};

// Parses one non-blank, non-comment line; returns the reason when it is malformed.
QString ParseLine(const QString& text, Command* command) {
  // Without a blank the whole line is the verb. A line that starts with a blank has an empty verb
  // and ends as an unknown command.
  const qsizetype space = text.indexOf(u' ');
  Words line{text.left(space), space < 0 ? QString() : text.mid(space + 1), {}};
  if (!line.rest.isEmpty()) line.words = line.rest.split(u' ');
  // Verbs are compared whole, so "screenshot" does not catch "screenshot-chart" and the order of
  // the rows does not matter.
  for (const auto& [verb, parse] : kVerbs) {
    if (line.verb == verb) return parse(line, command);
  }
  return u"unknown command '%1'"_s.arg(line.verb);
}

}  // namespace

// `error` is written only on failure. Lines count from 1, so a caller that passes a fresh
// ParseError can tell failure by a number above 0, even though an empty list may also come from an
// empty script.
QList<Line> Parse(const QString& script, ParseError* error) {
  QList<Line> lines;
  int number = 0;
  for (QString text : script.split(u'\n')) {
    // Counted before the skip below, so blank lines and comments keep their place in the
    // numbering.
    ++number;
    // A script with Windows line ends would otherwise carry the '\r' into its last word or file
    // name.
    if (text.endsWith(u'\r')) text.chop(1);
    if (text.trimmed().isEmpty() || text.startsWith(u'#')) continue;
    // Show is only a placeholder, overwritten by the parser when the line is well formed.
    Line line{number, Show{}};
    const QString reason = ParseLine(text, &line.command);
    if (!reason.isEmpty()) {
      *error = ParseError{number, reason};
      return {};
    }
    lines << line;
  }
  return lines;
}

}  // namespace scenario
