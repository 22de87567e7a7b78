// The names a screen reader announces for the window's controls. An edit or the percent list
// is named by the label beside it; the two "Начальная прочность" labels stand for three
// fields, so their names say which durability each field holds. Each label is also made the
// buddy of its control, which gives the "labelled by" relation (on Linux a list's name is
// its current item, and the relation is what tells its label).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main_window.h"
#include "ui/kit/percent_list.h"
#include "ui/table/result_grid.h"

namespace ui {

using namespace Qt::StringLiterals;

void TMainWindow::SetAccessibleNames() {
  const std::pair<QWidget*, QString> names[] = {
      {StartCurrentDurabilityEnter, u"Начальная прочность: текущая"_s},
      {StartMaxDurabilityEnter, u"Начальная прочность: максимальная"_s},
      {StartCostEnter, u"Стоимость"_s},
      {UseMinimumSearch, u"Искать минимум"_s},
      {UseSellingLabel, u"Учесть продажу"_s},
      {NewMaxDurabilityEnter, u"Начальная прочность нового предмета: максимальная"_s},
      {StartSellingPriceEnter, u"Цена сдачи нового"_s},
      {RepairsFromEnter, u"Ремонты с"_s},
      {RepairsToEnter, u"Ремонты по"_s},
      {SmithFeeEnter, u"Плата кузнецу"_s},
      {RepairPercentEnter, u"Процент ремонта"_s},
      {AddRepairs, u"Добавить кузнеца"_s},
      {RepairingsAllShow, u"Всего ремонтов"_s},
      {DurabilitiesAllShow, u"Всего использований"_s},
      {PrimeCostShow, u"Себестоимость"_s},
      {ResultGrid, u"Таблица ремонтов"_s},
      {ClearResult, u"Очистить все"_s},
      {StartCalculation, u"Считать"_s},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(name);

  const std::pair<QLabel*, QWidget*> buddies[] = {
      {StartCurrentDurabilityLabel, StartCurrentDurabilityEnter},
      {StartCostLabel, StartCostEnter},
      {NewMaxDurabilityLabel, NewMaxDurabilityEnter},
      {StartSellingPriceLable, StartSellingPriceEnter},
      {repairsFromLabel, RepairsFromEnter},
      {RepairsToLabel, RepairsToEnter},
      {SmithFeeLabel, SmithFeeEnter},
      {RepairPercentLabel, RepairPercentEnter},
      {RepairingsAllLable, RepairingsAllShow},
      {DurabilitiesAllLabel, DurabilitiesAllShow},
      {PrimeCostLabel, PrimeCostShow},
  };
  for (const auto& [label, control] : buddies) label->setBuddy(control);
}

}  // namespace ui
