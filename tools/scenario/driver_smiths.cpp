// The runner's commands of the window "Подбор кузнецов", opened from the grid's menu.
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "box_closer.h"
#include "driver.h"
#include "grid_menu_chooser.h"
#include "save_dialog_answerer.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_window.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;

namespace scenario {

using test_support::SeenBox;

// A box that opening shows (no room for the window) is printed and closed.
ui::SmithWindow* Driver::OpenSmiths() {
  // The window is looked for among the main window's children only after the menu item was chosen;
  // a null from either step falls into the one refusal below.
  auto* smiths = ChooseMenuItem(u"Подбор кузнецов…"_s) ? window_.findChild<ui::SmithWindow*>()
                                                       : nullptr;
  // Clicks reach a window's buttons only once it is shown.
  if (smiths == nullptr || !QTest::qWaitForWindowExposed(smiths)) {
    out_ << "refused: the grid's menu has no smiths' window\n";
    return nullptr;
  }
  return smiths;
}

// "Добавить", then the new row's cells entered as the list's editors would enter them.
void Driver::Do(const Smith& smith) {
  ui::SmithWindow* smiths = OpenSmiths();
  // OpenSmiths prints its own refusal, so a null needs no further message here. The `||` keeps
  // Refuses from being asked about a button whose window did not open.
  if (smiths == nullptr || Refuses(u"AddSmith"_s)) return;
  QWidget* add = Control(u"AddSmith"_s);
  ClickAt(add, add->rect().center());
  ui::SmithListModel* list = smiths->List();
  // Counted after the click, so that the added row is in it: with two smiths before, the count is
  // now 3 and the new row's index is 2.
  const int row = list->rowCount() - 1;
  const std::pair<int, QString> cells[] = {
      {ui::SmithListModel::kFee, smith.fee},
      {ui::SmithListModel::kPercent, smith.percent},
      {ui::SmithListModel::kFrom, smith.from},
      {ui::SmithListModel::kTo, smith.to},
  };
  // A smith given without a range has empty `from` and `to`, and these are entered too, as empty
  // texts.
  for (const auto& [column, text] : cells) list->setData(list->index(row, column), text);
}

void Driver::Do(const Optimize&) {
  ui::SmithWindow* smiths = OpenSmiths();
  if (smiths == nullptr || Refuses(u"FindSchedule"_s)) return;
  QWidget* find = Control(u"FindSchedule"_s);
  ClickAt(find, find->rect().center());
  const calc::SmithSchedule* found = smiths->Found();
  // A search that leaves no schedule prints nothing here; the verdict command reads the window's
  // own lines.
  if (found == nullptr) return;
  out_ << "optimize: lowest " << found->Lowest.PrimeCost << " after " << found->Lowest.Repairs
       << " repairs\n";
  // This second line is printed for a bounded search only: with 50 of 200 repair numbers searched
  // it reads "searched 50 of 200 repairs".
  if (found->Bounded) {
    out_ << "optimize: searched " << found->SearchedRepairs << " of " << found->RepairNumbers
         << " repairs\n";
  }
}

void Driver::Do(const ApplySmiths&) {
  if (OpenSmiths() == nullptr || Refuses(u"ApplySchedule"_s)) return;
  QWidget* apply = Control(u"ApplySchedule"_s);
  ClickAt(apply, apply->rect().center());
}

void Driver::Do(const SmithsScreenshot& screenshot) {
  ui::SmithWindow* smiths = OpenSmiths();
  // QPixmap::save takes the picture's format from the file name's suffix, so an unknown suffix is
  // reported just as an unwritable path is.
  if (smiths != nullptr && !smiths->grab().save(screenshot.file)) {
    out_ << "screenshot-smiths: cannot write " << screenshot.file << '\n';
  }
}

void Driver::Do(const Verdict&) {
  ui::SmithWindow* smiths = OpenSmiths();
  if (smiths == nullptr) return;
  const std::vector<QString> lines = smiths->VerdictLines();
  if (lines.empty()) out_ << "verdict: none\n";
  for (const QString& line : lines) out_ << "verdict: " << line << '\n';
}

// The store taken as at start-up, with the smiths' window open, so that what the store has to
// say shows now.
void Driver::Do(const Store& store) {
  if (OpenSmiths() == nullptr) return;
  // Must be alive while the store is set, since that call is what may bring up a box. The file
  // name is made absolute against the runner's working directory.
  PrintingCloser closer(out_);
  window_.SetSmithStore(QFileInfo(store.file).absoluteFilePath());
}

void Driver::Do(const Smiths&) {
  ui::SmithWindow* smiths = OpenSmiths();
  if (smiths == nullptr) return;
  const ui::SmithListModel* list = smiths->List();
  if (list->rowCount() == 0) out_ << "smiths: none\n";
  for (int row = 0; row < list->rowCount(); ++row) {
    // Rows print from 1, as smith-name and select-smiths take them. A first row with the cells a,
    // b and c reads "smiths: 1: a|b|c".
    out_ << "smiths: " << row + 1 << ':';
    for (int col = 0; col < list->columnCount(); ++col) {
      out_ << (col == 0 ? " " : "|") << list->index(row, col).data().toString();
    }
    out_ << '\n';
  }
}

void Driver::Do(const SmithName& name) {
  ui::SmithWindow* smiths = OpenSmiths();
  if (smiths == nullptr) return;
  ui::SmithListModel* list = smiths->List();
  // Only the upper end is checked: ParseSmithName has already refused a row below 1, so `row - 1`
  // is a valid index after this.
  if (name.row > list->rowCount()) {
    out_ << "refused: no smith in row " << name.row << '\n';
    return;
  }
  list->setData(list->index(name.row - 1, ui::SmithListModel::kName), name.name);
}

void Driver::Do(const SelectSmiths& select) {
  ui::SmithWindow* smiths = OpenSmiths();
  if (smiths == nullptr) return;
  auto* view = qobject_cast<QTableView*>(Control(u"SmithList"_s));
  QItemSelectionModel* selection = view->selectionModel();
  // Cleared before the rows are checked, so a refused command leaves nothing selected. All rows
  // are checked before the first is selected, so none is selected in part.
  selection->clearSelection();
  for (const int row : select.rows) {
    if (row > smiths->List()->rowCount()) {
      out_ << "refused: no smith in row " << row << '\n';
      return;
    }
  }
  // Comes before the loop because moving the current cell can change the selection by itself.
  // `front()` relies on ParseSelectSmiths, which refuses an empty list.
  view->setCurrentIndex(smiths->List()->index(select.rows.front() - 1, 0));
  for (const int row : select.rows) {
    // Select without Clear adds to what is selected, so rows 1 and 3 end up selected together, and
    // a row named twice stays selected.
    selection->select(smiths->List()->index(row - 1, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

void Driver::AnswerFileDialog(const QString& button, const QString& file, const char* done) {
  if (OpenSmiths() == nullptr || Refuses(button)) return;
  // Set by the second callback below, which holds it by reference; declared before the answerer so
  // that it outlives it.
  bool boxes = false;
  // Must exist before the click, which opens the dialog it answers. Questions are printed with
  // their line breaks turned into blanks, to stay on one output line.
  test_support::SaveDialogAnswerer answerer(
      QFileInfo(file).absoluteFilePath(),
      [this](const SeenBox& question) {
        out_ << "question [" << question.caption
             << "]: " << QString(question.text).replace(u'\n', u' ') << '\n';
      },
      [this, &boxes](const SeenBox& box) {
        PrintBox(out_, box);
        boxes = true;
      });
  QWidget* control = Control(button);
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
  // One of three outcomes: no file was chosen, a box has already told the result and nothing is
  // added, or no box came up and `done` is printed with the file as the script wrote it.
  if (answerer.Chosen().isEmpty()) {
    out_ << "not chosen: " << file << '\n';
  } else if (!boxes) {
    out_ << done << ": " << file << '\n';
  }
}

void Driver::Do(const ImportSmiths& import) {
  AnswerFileDialog(u"ImportSmiths"_s, import.file, "imported");
}

void Driver::Do(const ExportSmiths& exported) {
  AnswerFileDialog(u"ExportSmiths"_s, exported.file, "exported");
}

}  // namespace scenario
