// The runner's commands of item files and of the window "Сравнение предметов".
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "box_closer.h"
#include "driver.h"
#include "save_dialog_answerer.h"
#include "ui/compare/compare_window.h"
#include "ui/window/main_frame.h"
#include "ui/window/main_menu.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;

namespace scenario {

using test_support::SeenBox;

namespace {

// A box of an item file, the run's folder left out of the paths it names: each run has a
// folder of its own, and the transcript is the same wherever it ran.
void PrintFileBox(QTextStream& out, SeenBox box) {
  // The slash is added before the conversion, so it turns native together with the rest and only
  // whole folder names match: for a run in /tmp/run, "/tmp/run/a" prints as "a", while
  // "/tmp/run2/a" stays as it is.
  box.text.replace(QDir::toNativeSeparators(QDir::currentPath() + u'/'), QString());
  PrintBox(out, box);
}

}  // namespace

// Works the menu bar by mouse: a click on the menu's title, a wait for the popup, a click on the
// item. True means that the item was found and clicked, not that its action succeeded.
bool Driver::ChooseMenuBarItem(const QString& menuName, const QString& itemName) {
  QMenuBar& bar = frame_.Menu();
  auto* menu = bar.findChild<QMenu*>(menuName);
  auto* item = bar.findChild<QAction*>(itemName);
  // Both are looked up before the first click, so a missing name leaves no menu open.
  if (menu == nullptr || item == nullptr) return false;
  QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                    bar.actionGeometry(menu->menuAction()).center());
  if (!QTest::qWaitForWindowExposed(menu)) return false;
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
  return true;
}

// The answerer has to exist before `choose` runs, because a modal dialog holds that call until it
// is closed. True comes back only when a file was chosen and no error box was printed; `item`
// serves the refusal line alone.
bool Driver::AnswerFileDialog(const std::function<bool()>& choose, const QString& item,
                              const QString& file, const char* done, const char* notDone) {
  // Made absolute to be compared with the chosen path below: for "a" in /r, `path` is "/r/a", and
  // a chosen "/r/a.csv" prints as "a" plus what follows the first 4 characters, "a.csv".
  const QString path = QFileInfo(file).absoluteFilePath();
  bool failed = false;
  test_support::SaveDialogAnswerer answerer(
      path,
      [this](const SeenBox& question) {
        out_ << "question [" << question.caption
             << "]: " << QString(question.text).replace(u'\n', u' ') << '\n';
      },
      [this, &failed](const SeenBox& box) {
        PrintFileBox(out_, box);
        failed = true;
      });
  if (!choose()) {
    out_ << "refused: no menu item " << item << '\n';
    return false;
  }
  const QString& chosen = answerer.Chosen();
  if (chosen.isEmpty()) {
    out_ << notDone << ": " << file << '\n';
    return false;
  }
  // The error box has already given the transcript its line.
  if (failed) return false;
  // The name as given, with what the dialog added to it (the default suffix).
  out_ << done << ": " << (chosen.startsWith(path) ? file + chosen.mid(path.size()) : chosen)
       << '\n';
  return true;
}

void Driver::Do(const OpenItem& open) {
  AnswerFileDialog([this] { return ChooseMenuBarItem(u"FileMenu"_s, u"OpenItemAction"_s); },
                   u"Открыть…"_s, open.file, "opened", "not opened");
}

void Driver::Do(const SaveItem& save) {
  AnswerFileDialog([this] { return ChooseMenuBarItem(u"FileMenu"_s, u"SaveItemAction"_s); },
                   u"Сохранить…"_s, save.file, "saved", "not saved");
}

// Each comparison command starts here, so a script needs no separate step to open the window. The
// closer covers the menu click and the wait, printing boxes that come up meanwhile.
ui::CompareWindow* Driver::OpenComparison() {
  PrintingCloser closer(out_);
  auto* compare = ChooseMenuBarItem(u"ToolsMenu"_s, u"CompareAction"_s)
                      ? window_.findChild<ui::CompareWindow*>()
                      : nullptr;
  // Clicks reach a window's buttons only once it is shown.
  if (compare == nullptr || !QTest::qWaitForWindowExposed(compare)) {
    out_ << "refused: the tools menu has no comparison\n";
    return nullptr;
  }
  return compare;
}

void Driver::Do(const CompareAdd&) {
  if (OpenComparison() == nullptr) return;
  // Found through the main window, since the comparison window is among its descendants and the
  // search goes through all levels.
  QWidget* add = Control(u"AddCurrentItem"_s);
  ClickAt(add, add->rect().center());
}

void Driver::Do(const CompareAddFile& add) {
  if (OpenComparison() == nullptr) return;
  AnswerFileDialog(
      [this] {
        QWidget* button = Control(u"AddItemFile"_s);
        // Clicked directly and not with ClickAt, whose closer would also print and close the boxes
        // that the answerer watches for.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        return true;
      },
      u"AddItemFile"_s, add.file, "added", "not added");
}

// One line a row, cheapest first: its place, the item's number and name, and its figures or
// why it has none.
void Driver::Do(const Compare&) {
  const ui::CompareWindow* compare = OpenComparison();
  if (compare == nullptr) return;
  const std::vector<const calc::ComparedItem*> ranked = compare->Items().Ranked();
  if (ranked.empty()) out_ << "compare: no items\n";
  int place = 0;
  for (const calc::ComparedItem* item : ranked) {
    // The place counts up before the figures are looked at, so an item without them takes a number
    // too.
    out_ << "compare: " << ++place << ". #" << item->Number << ' '
         << QString::fromStdString(calc::ShownName(item->File.Name)) << ": ";
    const calc::SmithSchedule* found = item->Figures.Found.get();
    if (found == nullptr) {
      out_ << QString::fromStdString(item->Figures.Refusal) << '\n';
      continue;
    }
    out_ << "lowest " << found->Lowest.PrimeCost << " after " << found->Lowest.Repairs
         << " repairs, " << found->Uses << " uses, " << item->Figures.MoneySpent << " spent";
    if (found->Bounded) {
      out_ << ", searched " << found->SearchedRepairs << " of " << found->RepairNumbers
           << " repairs";
    }
    out_ << '\n';
  }
}

void Driver::Do(const Worth& worth) {
  ui::CompareWindow* compare = OpenComparison();
  if (compare == nullptr) return;
  // Selected before the click, as the question is asked of the selected item.
  if (!compare->Select(static_cast<std::size_t>(worth.item))) {
    out_ << "refused: no item " << worth.item << '\n';
    return;
  }
  QWidget* find = Control(u"FindWorth"_s);
  ClickAt(find, find->rect().center());
  // With no answer there is nothing more to print; a box raised by the click was printed by
  // ClickAt.
  if (!compare->Worth()) return;
  const calc::ItemWorth& w = *compare->Worth();
  out_ << "worth " << worth.item << ": ";
  const QString against =
      u" against %1 of #%2"_s.arg(w.OtherCost).arg(static_cast<qulonglong>(w.Other));
  // Each answer shows the costs behind it: with a Price of 50 the last case prints the cost at 50
  // and the cost at 51, one step past the limit. A refusal returns at once, so the note on the
  // bound below follows only the other answers.
  switch (w.Answer) {
    case calc::ItemWorth::Kind::Refused:
      out_ << QString::fromStdString(w.Refusal) << '\n';
      return;
    case calc::ItemWorth::Kind::None:
      out_ << "not even for nothing" << against << ": " << w.CostAtPrice << " at 0\n";
      break;
    case calc::ItemWorth::Kind::Any:
      out_ << "any price up to " << w.Price << against << ": " << w.CostAtPrice << " at "
           << w.Price << '\n';
      break;
    case calc::ItemWorth::Kind::Price:
      out_ << "at most " << w.Price << against << ": " << w.CostAtPrice << " at " << w.Price
           << ", " << w.CostAbove << " at " << w.Price + 1 << '\n';
      break;
  }
  if (w.Bounded) out_ << "worth " << worth.item << ": not proved beyond the 32-bit bound\n";
}

void Driver::Do(const CompareScreenshot& screenshot) {
  ui::CompareWindow* compare = OpenComparison();
  if (compare != nullptr && !compare->grab().save(screenshot.file)) {
    out_ << "screenshot-compare: cannot write " << screenshot.file << '\n';
  }
}

}  // namespace scenario
