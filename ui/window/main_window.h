#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "calc/session.h"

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
class SmithStore;
class SmithWindow;

// The program's main window, over the session that app/ makes and hands to it.
//
// How data flows: every handler is a thin slot that reads what the fields hold, runs one
// operation of the session (calc::Session) inside the error guard with it, and shows what the
// session then says: the enabled states it set, the fields it wrote, the totals, and the
// refusal's message. The session keeps the working values, the schedule, the result table,
// the walk and the smiths' list; the grid shows the table through ResultTableModel, which
// hears of each operation's edits once. The window holds no calculation state of its own.
class TMainWindow final : public QWidget {
 public:
  explicit TMainWindow(calc::Session& session, QWidget* parent = nullptr);
  ~TMainWindow() override;

  // The stored cells of the result table, hidden rows included.
  const calc::ResultTable& Table() const { return session_.Table(); }
  // Where the list of "Подбор кузнецов" is kept between runs: the list is read from there now,
  // in place of the one shown, and every change is written there (SmithStore). Empty, the
  // default, keeps nothing. The program sets it at start-up; the runner's `store` at any time.
  void SetSmithStore(const QString& path);
  // Replaces the schedule with one the smiths' window found, as "Очистить все" and one add
  // per range would, calculates it as "Считать" does, and brings the window to the front; the
  // chart follows. Gives the refusal's message when the item changed since the search, else
  // the empty text. Errors throw to the caller's guard.
  std::string ApplySmithSchedule(std::shared_ptr<const calc::SmithSchedule> schedule);

  // What the menu bar and the grid's menu offer beyond the stored window. Errors throw to the
  // caller's guard.
  void CopyTableToClipboard();
  void SaveCsv();
  void OpenChart();
  void OpenSmiths();
  // The table row of the first repair number of the started schedule that has no smith yet,
  // the one "Считать" would stop at; none before the first add or when every one has one.
  std::optional<std::size_t> FirstMissingRepairRow() const {
    return session_.FirstMissingRepairRow();
  }
  void GoToFirstMissingRepair();

 private:
  void SetupUi();
  void SetTabOrder();
  void BindParts();
  void BindHandlers();
  void SetupGridMenu();
  void ChartFollowsCalculation();
  // The item's fields or the resale box changed: the smiths' window checks its answer.
  void SmithsFollowForm();
  void SetAccessibleNames();
  // The tooltips' note on the totals when they rest on sums that wrapped; else empty.
  QString TotalsNote(const QLineEdit& edit) const;

  void FormCreate();
  void UseSellingLabelClick();
  void AddRepairsClick();
  void StartCalculationClick();
  void ClearResultClick();
  // After a calculation stopped for a missing repair number: the grid's current cell goes to
  // that table row, in view.
  void GoToMissingRepair(std::size_t row);
  // The grid's current cell goes to this table row, in the middle of the grid.
  void GoToRow(std::size_t row, int column);
  // A state picked on the chart: its row becomes current, in the column that was.
  void SelectRepairs(std::uint32_t repairs);

  // What the fields hold, as the session's operations take it.
  calc::ItemTexts ReadItem() const;
  calc::RangeTexts ReadRange() const;
  calc::Options ReadOptions() const;
  // Runs one operation of the session and shows what it says, also when it throws.
  template <typename Operation>
  calc::Outcome Run(Operation operation);
  void ShowSession();

  calc::Session& session_;
  // The control of each part of the form whose enabled state the session keeps.
  std::array<QWidget*, static_cast<std::size_t>(calc::FormPart::Count)> parts_{};
  ResultTableModel* model_ = nullptr;
  ResultGridMenu* gridMenu_ = nullptr;
  CostChartWindow* chart_ = nullptr;  // made when first opened
  SmithWindow* smiths_ = nullptr;     // made when first opened
  std::unique_ptr<SmithStore> smithStore_;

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
