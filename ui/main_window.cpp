#include "main_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "handler_guard.h"
#include "percent_list.h"
#include "result_grid.h"
#include "result_table_model.h"
#include "widget_port.h"

namespace ui {

using calc::Control;

TMainWindow::TMainWindow(QWidget* parent) : QWidget(parent) {
  SetupUi();
  BindPort();
  BindHandlers();
  SetupGridMenu();
  FormCreate();
}

// The grid and its model read the core's table, which goes with this object's members:
// let them go first, before QWidget would delete them.
TMainWindow::~TMainWindow() {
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
  RunGuarded(this, [this] { calc_.StartCalculationClick(*port_); });
}

void TMainWindow::ClearResultClick() {
  RunGuarded(this, [this] { calc_.ClearResultClick(*port_); });
}

}  // namespace ui
