#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QStringList>
#include <QWidget>

#include "calc/item_file.h"
#include "calc/session.h"
#include "recent_files.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CompareWindow;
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
  void OpenComparison();

  // Item files ("Открыть…", "Сохранить…", the last files, a file dropped on the window).
  // Where the last files are kept between runs; empty, the default, keeps them for the run.
  void SetRecentFilesStore(const QString& path);
  const QStringList& RecentItemFiles() const { return recent_.Files(); }
  // Asks for a file and opens it.
  void OpenItemFile();
  // Opens the item of this file, as the user would type and add it; a bad file is refused
  // with its message and the window stays as it was. A file that holds a list of smiths asks
  // whether it replaces the list of "Подбор кузнецов".
  void OpenItemFileAt(const QString& path);
  // Puts the item in the window through the same steps as the user's: "Очистить все", the
  // boxes ticked as the item has them, its fields typed, and one "Добавить кузнеца" per range
  // in the file's order with the range's fee, percent and repairs in the fields. It does not
  // calculate.
  void OpenItem(const calc::ItemFile& item);
  // Asks for a file and saves the item there, whole or not at all, the list of smiths too when
  // the user chose that type of file. An item the file cannot hold (a field that does not
  // convert, a schedule that misses repairs) is refused before the dialog.
  void SaveItemFile();
  // The item the fields, boxes and schedule hold, under the name of the file last opened or
  // saved; `wholeSchedule` refuses a started schedule that still misses repairs.
  calc::ItemFileMaking CurrentItem(bool wholeSchedule) const;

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
  // The list of "Подбор кузнецов" replaced through its window's list, as an import replaces it.
  void ReplaceSmiths(const std::vector<calc::SmithRow>& rows);
  // The smiths' window, made when first needed; shown only by OpenSmiths.
  void MakeSmiths();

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
  CompareWindow* compare_ = nullptr;  // made when first opened
  std::unique_ptr<SmithStore> smithStore_;
  RecentFiles recent_;
  // The name of the item last opened or saved: its file's, the comparison's.
  std::string itemName_;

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
