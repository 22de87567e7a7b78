#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QWidget>

#include "calc/calculator.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CostChartWindow;
class PercentList;
class ResultGridMenu;
class ResultGridView;
class ResultTableModel;
class SmithWindow;
class WidgetPort;

// The program's one window.
//
// How data flows: every handler is a thin slot that runs one method of the core
// (calc::Calculator) inside the error guard. The core reads and writes the controls only
// through WidgetPort (texts, enabled states, check boxes, the selected percent, messages),
// and keeps the working values, the schedule and the result table itself. The grid shows
// that table through ResultTableModel, which hears of each handler's edits once. The window
// holds no calculation state of its own.
class TMainWindow final : public QWidget {
 public:
  explicit TMainWindow(QWidget* parent = nullptr);
  ~TMainWindow() override;

  // The stored cells of the result table, hidden rows included.
  const calc::ResultTable& Table() const { return calc_.Table(); }
  // Where the window "Подбор кузнецов" keeps its list between runs; empty, the default,
  // keeps nothing. Set before the window is first opened.
  void SetSmithStore(const QString& path) { smithStore_ = path; }
  // Replaces the schedule with one the smiths' window found, as "Очистить все" and one add
  // per range would; the chart follows as after a clearing. Gives the refusal's message when
  // the item changed since the search, else the empty text. Errors throw to the caller's guard.
  std::string ApplySmithSchedule(const calc::SmithSchedule& schedule);

  // What the menu bar and the grid's menu offer beyond the stored window. Errors throw to the
  // caller's guard.
  void CopyTableToClipboard();
  void SaveCsv();
  void OpenChart();
  void OpenSmiths();
  // The table row of the first repair number of the started schedule that has no smith yet,
  // the one "Считать" would stop at; none before the first add or when every one has one.
  std::optional<std::int32_t> FirstMissingRepairRow() const;
  void GoToFirstMissingRepair();

 private:
  void SetupUi();
  void SetTabOrder();
  void BindPort();
  void BindHandlers();
  void SetupGridMenu();
  void ChartFollowsCalculation();
  void SetAccessibleNames();
  // The tooltips' note on the totals when they rest on sums that wrapped; else empty.
  QString TotalsNote(const QLineEdit& edit) const;

  void FormCreate();
  void UseSellingLabelClick();
  void AddRepairsClick();
  void StartCalculationClick();
  void ClearResultClick();
  // After a calculation stopped for a missing repair number: the grid's current cell goes to
  // that row, in view.
  void GoToMissingRepair();
  // The grid's current cell goes to this table row, in the middle of the grid.
  void GoToRow(std::int32_t row, int column);
  // A state picked on the chart: its row becomes current, in the column that was.
  void SelectRepairs(std::uint32_t repairs);

  calc::Calculator calc_;
  std::unique_ptr<WidgetPort> port_;
  ResultTableModel* model_ = nullptr;
  ResultGridMenu* gridMenu_ = nullptr;
  CostChartWindow* chart_ = nullptr;  // made when first opened
  SmithWindow* smiths_ = nullptr;     // made when first opened
  QString smithStore_;

  // One field per control, named as the control. The names, misspellings included
  // ("RepairingsAllLable", "StartSellingPriceLable", "repairsFromLabel"), are the stored
  // window's object names, which the scenario scripts and the tests find the controls by:
  // they stay as they are.
  QLineEdit* StartCurrentDurabilityEnter = nullptr;
  QLineEdit* StartMaxDurabilityEnter = nullptr;
  QLineEdit* StartCostEnter = nullptr;
  QLineEdit* SmithFeeEnter = nullptr;
  PercentList* RepairPercentEnter = nullptr;
  QCheckBox* UseSellingLabel = nullptr;
  QLineEdit* StartSellingPriceEnter = nullptr;
  QPushButton* StartCalculation = nullptr;
  ResultGridView* ResultGrid = nullptr;
  QLineEdit* RepairingsAllShow = nullptr;
  QLineEdit* DurabilitiesAllShow = nullptr;
  QLineEdit* PrimeCostShow = nullptr;
  QCheckBox* UseMinimumSearch = nullptr;
  QLineEdit* NewMaxDurabilityEnter = nullptr;
  QPushButton* ClearResult = nullptr;
  QLineEdit* RepairsFromEnter = nullptr;
  QLineEdit* RepairsToEnter = nullptr;
  QPushButton* AddRepairs = nullptr;

  QLabel* StartCurrentDurabilityLabel = nullptr;
  QLabel* SeparatorLabel = nullptr;
  QLabel* StartCostLabel = nullptr;
  QLabel* NewMaxDurabilityLabel = nullptr;
  QLabel* StartSellingPriceLable = nullptr;
  QLabel* repairsFromLabel = nullptr;
  QLabel* RepairsToLabel = nullptr;
  QLabel* SmithFeeLabel = nullptr;
  QLabel* RepairPercentLabel = nullptr;
  QLabel* RepairingsAllLable = nullptr;
  QLabel* DurabilitiesAllLabel = nullptr;
  QLabel* PrimeCostLabel = nullptr;
};

}  // namespace ui
