#include "main_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "calc/errors.h"
#include "calc/missing_repair.h"
#include "calc/walk_labels.h"
#include "clipped_text_tips.h"
#include "ui/chart/cost_chart.h"
#include "ui/chart/cost_chart_window.h"
#include "ui/kit/handler_guard.h"
#include "ui/kit/percent_list.h"
#include "ui/smiths/smith_window.h"
#include "ui/table/csv_file.h"
#include "ui/table/result_grid.h"
#include "ui/table/result_grid_menu.h"
#include "ui/table/result_table_model.h"
#include "ui/table/table_clipboard.h"
#include "widget_port.h"

namespace ui {

using calc::Control;
using namespace Qt::StringLiterals;

TMainWindow::TMainWindow(QWidget* parent) : QWidget(parent) {
  SetupUi();
  BindPort();
  BindHandlers();
  SetupGridMenu();
  SetAccessibleNames();
  ClippedTextTips::Install(this, [this](const QLineEdit& edit) { return TotalsNote(edit); });
  FormCreate();
}

// The grid and its model read the core's table, which goes with this object's members:
// let them go first, before QWidget would delete them.
TMainWindow::~TMainWindow() {
  calc_.SetTableObserver(nullptr);
  delete ResultGrid;
  delete model_;
}

void TMainWindow::BindPort() {
  port_ = std::make_unique<WidgetPort>(this);
  const std::pair<Control, QWidget*> controls[] = {
      {Control::StartCurrentDurabilityEnter, StartCurrentDurabilityEnter},
      {Control::StartMaxDurabilityEnter, StartMaxDurabilityEnter},
      {Control::StartCostEnter, StartCostEnter},
      {Control::StartSellingPriceEnter, StartSellingPriceEnter},
      {Control::SmithFeeEnter, SmithFeeEnter},
      {Control::NewMaxDurabilityEnter, NewMaxDurabilityEnter},
      {Control::RepairsFromEnter, RepairsFromEnter},
      {Control::RepairsToEnter, RepairsToEnter},
      {Control::RepairPercentEnter, RepairPercentEnter},
      {Control::UseSellingLabel, UseSellingLabel},
      {Control::UseMinimumSearch, UseMinimumSearch},
      {Control::StartCalculation, StartCalculation},
      {Control::RepairingsAllShow, RepairingsAllShow},
      {Control::DurabilitiesAllShow, DurabilitiesAllShow},
      {Control::PrimeCostShow, PrimeCostShow},
  };
  for (const auto& [control, widget] : controls) port_->Bind(control, widget);
}

// Exactly these events are handled. A check box's clicked() comes from the mouse or the
// space bar, after its state has changed, and never from code.
void TMainWindow::BindHandlers() {
  connect(UseSellingLabel, &QCheckBox::clicked, this, &TMainWindow::UseSellingLabelClick);
  connect(AddRepairs, &QPushButton::clicked, this, &TMainWindow::AddRepairsClick);
  connect(StartCalculation, &QPushButton::clicked, this, &TMainWindow::StartCalculationClick);
  connect(ClearResult, &QPushButton::clicked, this, &TMainWindow::ClearResultClick);
}

void TMainWindow::FormCreate() {
  RunGuarded(this, [this] {
    for (int n = 1; n <= 9; ++n) RepairPercentEnter->AddItem(QString::number(n) + QStringLiteral("0%"));
    RepairPercentEnter->setCurrentIndex(5);
    calc_.FormCreate(*port_);
  });
}

void TMainWindow::UseSellingLabelClick() {
  RunGuarded(this, [this] { calc_.UseSellingLabelClick(*port_); });
}

void TMainWindow::AddRepairsClick() {
  RunGuarded(this, [this] { calc_.AddRepairsClick(*port_); });
}

void TMainWindow::StartCalculationClick() {
  RunGuarded(this, [this] {
    calc_.StartCalculationClick(*port_);
    ChartFollowsCalculation();
  });
  GoToMissingRepair();
}

void TMainWindow::ClearResultClick() {
  RunGuarded(this, [this] {
    calc_.ClearResultClick(*port_);
    ChartFollowsCalculation();
  });
}

// Runs once the message has been closed; the text of the message stays as it is.
void TMainWindow::GoToMissingRepair() {
  if (const std::optional<std::int32_t> row = calc_.MissingRepairRow()) GoToRow(*row, 0);
}

std::optional<std::int32_t> TMainWindow::FirstMissingRepairRow() const {
  if (!StartCalculation->isEnabled()) return std::nullopt;
  return calc::FirstMissingRepairRow(calc_.Table(), calc_.Values());
}

void TMainWindow::GoToFirstMissingRepair() {
  if (const std::optional<std::int32_t> row = FirstMissingRepairRow()) GoToRow(*row, 0);
  ResultGrid->setFocus();
}

void TMainWindow::GoToRow(std::int32_t row, int column) {
  const QModelIndex cell = model_->CellIndex(column, row);
  if (!cell.isValid()) return;
  ResultGrid->setCurrentIndex(cell);
  // Centred: after a gap, the rows that follow show how many are missing.
  ResultGrid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

// Only a row the table shows: the chart's walk may go on past the result.
void TMainWindow::SelectRepairs(std::uint32_t repairs) {
  const QModelIndex current = ResultGrid->currentIndex();
  GoToRow(static_cast<std::int32_t>(repairs) + 1, current.isValid() ? current.column() : 0);
}

// The totals show the result's state: when that lies at or past the first wrapped one, the
// tip says so. The walk is finished for it when not yet; with no room for that, no note.
QString TMainWindow::TotalsNote(const QLineEdit& edit) const {
  if (&edit != RepairingsAllShow && &edit != DurabilitiesAllShow && &edit != PrimeCostShow) {
    return {};
  }
  std::shared_ptr<const calc::CostWalk> walk;
  try {
    walk = calc_.Walk();
  } catch (const calc::OutOfMemoryError&) {
    return {};
  }
  if (!walk || !walk->FirstWrapped() || *walk->FirstWrapped() > walk->Result().Repairs) return {};
  return QString::fromStdString(calc::WrappedTotalsLabel(*walk->FirstWrapped()));
}

// The result grid's context menu: what the program offers beyond the stored window.
void TMainWindow::SetupGridMenu() {
  gridMenu_ = new ResultGridMenu(this);
  ResultGrid->SetContextMenu(gridMenu_);
  // The same as the grid's own Ctrl+C, which stays with the grid.
  gridMenu_->AddItem(u"Копировать"_s, u"CopyCell"_s, [this] { CopyCurrentCell(*ResultGrid); });
  gridMenu_->AddItem(u"Копировать таблицу"_s, u"CopyTable"_s, [this] { CopyTableToClipboard(); });
  gridMenu_->AddItem(u"Сохранить как CSV…"_s, u"SaveCsv"_s, [this] { SaveCsv(); });
  gridMenu_->addSeparator();
  gridMenu_->AddItem(u"График…"_s, u"ChartItem"_s, [this] { OpenChart(); });
  gridMenu_->AddItem(u"Подбор кузнецов…"_s, u"SmithsItem"_s, [this] { OpenSmiths(); });
}

void TMainWindow::CopyTableToClipboard() { CopyTable(calc_.Table()); }

void TMainWindow::SaveCsv() { SaveTableAsCsv(this, calc_.Table()); }

// The chart window beside the main window: opened from the menus, following every
// calculation that succeeds and every clearing; a click on a state picks its row.
void TMainWindow::OpenChart() {
  if (chart_ == nullptr) {
    chart_ = new CostChartWindow(this);
    chart_->OnPick([this](std::uint32_t repairs) { SelectRepairs(repairs); });
  }
  ChartFollowsCalculation();
  // Room for the smiths' window beside the main window, while it is still to open.
  chart_->Open(smiths_ != nullptr && smiths_->isVisible() ? QSize() : SmithWindow::kLeastSize);
}

// The smiths' window reads the item through the port and hands its schedule back here.
void TMainWindow::OpenSmiths() {
  if (smiths_ == nullptr) {
    smiths_ = new SmithWindow(
        this, *port_,
        [this](const calc::SmithSchedule& schedule) { return ApplySmithSchedule(schedule); },
        smithStore_);
  }
  smiths_->Open(chart_ != nullptr && chart_->isVisible() ? QSize() : CostChart::kLeastSize);
}

std::string TMainWindow::ApplySmithSchedule(const calc::SmithSchedule& schedule) {
  std::string refusal = calc_.ApplySmithSchedule(*port_, schedule);
  ChartFollowsCalculation();
  return refusal;
}

// A walk with no room yet is reported, and the chart then shows none rather than an earlier one.
void TMainWindow::ChartFollowsCalculation() {
  if (chart_ == nullptr) return;
  try {
    chart_->SetWalk(calc_.Walk());
  } catch (...) {
    chart_->SetWalk(nullptr);
    throw;
  }
}

}  // namespace ui
