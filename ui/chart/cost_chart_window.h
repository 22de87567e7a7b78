#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "calc/cost_walk.h"

namespace ui {

class CostChart;

// The window "График себестоимости": the chart of the last calculation's whole walk, beside
// the main window and not modal. Escape closes it. It closes with the main window and never
// keeps the program running on its own.
class CostChartWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit CostChartWindow(QWidget* mainWindow);

  void SetWalk(std::shared_ptr<const calc::CostWalk> walk);
  CostChart* Chart() const { return chart_; }
  // Shows the window beside the main window, leaving room for a window of `keepFree` where
  // it can (ShowBeside), or raises it where it is when already shown.
  void Open(QSize keepFree = {});
  // What a click on a state of the chart does, with the state's repairs; inside the guard.
  void OnPick(std::function<void(std::uint32_t repairs)> pick);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* mainWindow_;
  CostChart* chart_;
  QSize wanted_;  // the chart's own size hint until the user sizes the window
  QSize placed_;  // the size the last opening gave it
};

}  // namespace ui
