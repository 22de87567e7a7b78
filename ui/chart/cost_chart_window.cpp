#include "cost_chart_window.h"

#include <QVBoxLayout>

#include "cost_chart.h"

namespace ui {

using namespace Qt::StringLiterals;

CostChartWindow::CostChartWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), chart_(new CostChart(this)) {
  setObjectName(u"CostChartWindow"_s);
  setWindowTitle(u"График себестоимости"_s);
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chart_);
  resize(chart_->sizeHint());
}

void CostChartWindow::SetWalk(std::shared_ptr<const calc::CostWalk> walk) {
  chart_->SetWalk(std::move(walk));
}

}  // namespace ui
