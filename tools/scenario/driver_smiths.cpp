// The runner's commands of the window "Подбор кузнецов", opened from the grid's menu.
#include <QPushButton>
#include <QTest>

#include "box_closer.h"
#include "driver.h"
#include "grid_menu_chooser.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_window.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;

namespace scenario {


// A box that opening shows (no room for the window) is printed and closed.
ui::SmithWindow* Driver::OpenSmiths() {
  auto* smiths = ChooseMenuItem(u"Подбор кузнецов…"_s)
                     ? window_.findChild<ui::SmithWindow*>()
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
  if (smiths == nullptr || Refuses(u"AddSmith"_s)) return;
  QWidget* add = Control(u"AddSmith"_s);
  ClickAt(add, add->rect().center());
  ui::SmithListModel* list = smiths->List();
  const int row = list->rowCount() - 1;
  const std::pair<int, QString> cells[] = {
      {ui::SmithListModel::kFee, smith.fee},
      {ui::SmithListModel::kPercent, smith.percent},
      {ui::SmithListModel::kFrom, smith.from},
      {ui::SmithListModel::kTo, smith.to},
  };
  for (const auto& [column, text] : cells) list->setData(list->index(row, column), text);
}

void Driver::Do(const Optimize&) {
  ui::SmithWindow* smiths = OpenSmiths();
  if (smiths == nullptr || Refuses(u"FindSchedule"_s)) return;
  QWidget* find = Control(u"FindSchedule"_s);
  ClickAt(find, find->rect().center());
  const calc::SmithSchedule* found = smiths->Found();
  if (found == nullptr) return;
  out_ << "optimize: lowest " << found->Lowest.PrimeCost << " after " << found->Lowest.Repairs
       << " repairs\n";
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
  if (smiths != nullptr && !smiths->grab().save(screenshot.file)) {
    out_ << "screenshot-smiths: cannot write " << screenshot.file << '\n';
  }
}

}  // namespace scenario
