#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace scenario {

// One line of a script, already checked.
struct Set {
  QString edit;
  QString text;
};
struct Paste {
  QString edit;
  QString text;
};
struct Pick {
  QString item;
};
struct Toggle {
  QString checkBox;
};
struct Click {
  QString button;
};
struct Show {
  bool brief = false;
};
struct Cell {
  int col = 0;
  int row = 0;
};
struct Screenshot {
  QString file;
};
// Opens the chart from the grid's menu and prints the walk's figures.
struct Chart {};
// Opens the chart and saves a picture of its window, the pointer over the state after
// `pointAt` repairs when given.
struct ChartScreenshot {
  QString file;
  int pointAt = -1;
};
// Opens the chart and shows the states after `first` to `last` repairs, as a drag with Shift
// held selects them, and prints the range it then shows.
struct ZoomChart {
  int first = 0;
  int last = 0;
};
// A picture of the whole screen, window frames included where a window manager draws them.
struct ScreenScreenshot {
  QString file;
};
// The grid's menu: copy the table, save it as CSV, and where its current cell is.
struct Copy {};
struct Save {
  QString file;
};
struct Current {};
// Rests the pointer on an edit or a total, or else on a cell of the grid (row 0: the column
// titles), and prints the tooltip that shows, if any.
struct Tip {
  QString field;  // empty: the grid's cell
  int col = 0;
  int row = 0;
};
// Opens the save dialog from the grid's menu, in its detail view, saves a picture of it and
// cancels it.
struct SaveDialogScreenshot {
  QString file;
};
// The window "Подбор кузнецов": a row appended to its list (from and to both empty for every
// repair), "Подобрать" with its answer printed, and "Перенести в расписание".
struct Smith {
  QString fee;
  QString percent;  // as pick writes it: "30%"
  QString from;
  QString to;
};
struct Optimize {};
struct ApplySmiths {};
struct SmithsScreenshot {
  QString file;
};
// The smiths' window's answer, line by line, as it reads.
struct Verdict {};
// FILE as the smiths' store for the rest of the run, as the program uses its own: its list read
// now in place of the one shown, every change written there.
struct Store {
  QString file;
};
// The smiths' list, row by row.
struct Smiths {};
// The name of the smith in row `row` (1-based), typed into its cell.
struct SmithName {
  int row = 0;
  QString name;
};
// The rows (1-based) selected in the list, as Ctrl and a click select them; the current cell
// goes to the first.
struct SelectSmiths {
  QList<int> rows;
};
// "Импорт CSV…" and "Экспорт CSV…" with their dialog answered with FILE.
struct ImportSmiths {
  QString file;
};
struct ExportSmiths {
  QString file;
};
// The main window's menu bar: every menu and item as it opens, with its shortcut.
struct Menu {};
// Gives the focus to a control of any shown window, found by its object name, and presses one
// key there (with its modifiers), as the keyboard delivers it.
struct Press {
  QString control;
  QKeyCombination key;
};
// Every shown top-level window: its title, its frame's place and size, its screen.
struct Windows {};
using Command = std::variant<Set, Paste, Pick, Toggle, Click, Show, Cell, Screenshot, Chart,
                             ChartScreenshot, ZoomChart, ScreenScreenshot, Copy, Save, Current,
                             SaveDialogScreenshot, Tip, Smith, Optimize, ApplySmiths,
                             SmithsScreenshot, Menu, Press, Windows, Verdict, Store, Smiths,
                             SmithName, SelectSmiths, ImportSmiths, ExportSmiths>;

struct Line {
  int number = 0;  // 1-based, in the script
  Command command;
};

struct ParseError {
  int number = 0;
  QString reason;
};

// The eight edits that adding repairs reads, in its reading order.
const QStringList& Edits();

// Parses a whole script; blank lines and lines starting with "#" are skipped. Returns the
// first malformed line's error, if any, in `error`.
QList<Line> Parse(const QString& script, ParseError* error);

}  // namespace scenario
