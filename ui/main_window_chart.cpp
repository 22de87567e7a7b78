// The chart window beside the main window: opened from the grid's menu, following every
// calculation that succeeds and every clearing.
#include "cost_chart_window.h"
#include "main_window.h"

namespace ui {

void TMainWindow::OpenChart() {
  if (chart_ == nullptr) chart_ = new CostChartWindow(this);
  chart_->SetWalk(calc_.Walk());
  chart_->Open();
}

void TMainWindow::ChartFollowsCalculation() {
  if (chart_ != nullptr) chart_->SetWalk(calc_.Walk());
}

}  // namespace ui
