/*
 * Wraps one chart in a window of its own, passes walks in and picked states out, and remembers
 * between openings the size the user gave it.
 */
#include "cost_chart_window.h"

#include <QHideEvent>
#include <QVBoxLayout>

#include "cost_chart.h"
#include "ui/kit/escape_closes.h"
#include "ui/kit/handler_guard.h"
#include "ui/kit/window_placement.h"

namespace ui {

using namespace Qt::StringLiterals;

CostChartWindow::CostChartWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow), chart_(new CostChart(this)) {
  setObjectName(u"CostChartWindow"_s);
  setWindowTitle(u"График себестоимости"_s);
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chart_);
  chart_->setFocus();
  wanted_ = chart_->sizeHint();
  // Of the keys the chart leaves.
  CloseOnEscape(this);
}

void CostChartWindow::SetWalk(std::shared_ptr<const calc::CostWalk> walk) {
  chart_->SetWalk(std::move(walk));
}

void CostChartWindow::Open(QSize keepFree) {
  // Placing happens only when the window is hidden; one already open keeps its position and size
  // and just comes to the front.
  if (!isVisible()) placed_ = ShowBeside(this, mainWindow_, wanted_, keepFree);
  raise();
  activateWindow();
}

void CostChartWindow::OnPick(std::function<void(std::uint32_t repairs)> pick) {
  connect(chart_, &CostChart::StatePicked, this,
          [this, pick = std::move(pick)](std::uint32_t repairs) {
            RunGuarded(this, [&] { pick(repairs); });
          });
}

// A size the user chose is kept for the next opening; one that the room imposed is not.
void CostChartWindow::hideEvent(QHideEvent* event) {
  // A spontaneous hide comes from the window system, as when minimising, and is no closing. A size
  // still equal to placed_ was not changed by the user.
  if (!event->spontaneous() && size() != placed_) wanted_ = size();
  QWidget::hideEvent(event);
}

}  // namespace ui
