#include "main_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "calc/errors.h"
#include "calc/memory_room.h"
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
#include "field_edit.h"
#include "ui/kit/message_box.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_store.h"

namespace ui {

using calc::FormPart;
using namespace Qt::StringLiterals;

namespace {

// A field's text as the session takes it; none when there is no memory for it, which the
// session reads as the add's reading guard reads a text that does not convert.
calc::FieldText TextIn(const QLineEdit& edit) {
  try {
    return edit.text().toStdString();
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

TMainWindow::TMainWindow(calc::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  SetupUi();
  BindParts();
  BindHandlers();
  SetupGridMenu();
  SetAccessibleNames();
  ClippedTextTips::Install(this, [this](const QLineEdit& edit) { return TotalsNote(edit); });
  FormCreate();
}

// The grid and its model read the session's table, which outlives the window: let them go
// first, before QWidget would delete them.
TMainWindow::~TMainWindow() {
  // The smiths' window writes what it has still to write to the store, which goes with the
  // members, before the children would go.
  delete smiths_;
  session_.SetTableObserver(nullptr);
  delete ResultGrid;
  delete model_;
}

void TMainWindow::BindParts() {
  const std::pair<FormPart, QWidget*> parts[] = {
      {FormPart::CurrentDurability, StartCurrentDurabilityEnter},
      {FormPart::MaxDurability, StartMaxDurabilityEnter},
      {FormPart::Cost, StartCostEnter},
      {FormPart::MinimumSearch, UseMinimumSearch},
      {FormPart::WithResale, UseSellingLabel},
      {FormPart::NewMaxDurability, NewMaxDurabilityEnter},
      {FormPart::SellingPrice, StartSellingPriceEnter},
      {FormPart::Calculate, StartCalculation},
  };
  for (const auto& [part, widget] : parts) parts_.at(static_cast<std::size_t>(part)) = widget;
}

// Exactly these events are handled. A check box's clicked() comes from the mouse or the
// space bar, after its state has changed, and never from code.
void TMainWindow::BindHandlers() {
  connect(UseSellingLabel, &QCheckBox::clicked, this, &TMainWindow::UseSellingLabelClick);
  connect(AddRepairs, &QPushButton::clicked, this, &TMainWindow::AddRepairsClick);
  connect(StartCalculation, &QPushButton::clicked, this, &TMainWindow::StartCalculationClick);
  connect(ClearResult, &QPushButton::clicked, this, &TMainWindow::ClearResultClick);
  // Not handlers of the form: the smiths' window only hears that its answer may be stale.
  for (QLineEdit* item : {StartCurrentDurabilityEnter, StartMaxDurabilityEnter, StartCostEnter,
                          StartSellingPriceEnter, NewMaxDurabilityEnter}) {
    connect(item, &QLineEdit::textChanged, this, &TMainWindow::SmithsFollowForm);
  }
  connect(UseSellingLabel, &QCheckBox::toggled, this, &TMainWindow::SmithsFollowForm);
}

void TMainWindow::SmithsFollowForm() {
  if (smiths_ != nullptr) smiths_->MainFormChanged();
}

calc::ItemTexts TMainWindow::ReadItem() const {
  return {TextIn(*StartCurrentDurabilityEnter), TextIn(*StartMaxDurabilityEnter),
          TextIn(*StartCostEnter), TextIn(*StartSellingPriceEnter),
          TextIn(*NewMaxDurabilityEnter)};
}

calc::RangeTexts TMainWindow::ReadRange() const {
  return {TextIn(*SmithFeeEnter), calc::PercentAt(RepairPercentEnter->currentIndex()),
          TextIn(*RepairsFromEnter), TextIn(*RepairsToEnter)};
}

calc::Options TMainWindow::ReadOptions() const {
  return {UseSellingLabel->isChecked(), UseMinimumSearch->isChecked()};
}

template <typename Operation>
calc::Outcome TMainWindow::Run(Operation operation) {
  calc::Outcome outcome;
  try {
    outcome = operation();
  } catch (...) {
    ShowSession();
    throw;
  }
  ShowSession();
  return outcome;
}

// What the last operation set, as it set it: the enabled states in its order, which decides
// where the focus goes when a control that has it is disabled, then the fields it wrote.
void TMainWindow::ShowSession() {
  for (const calc::EnabledChange& change : session_.EnabledChanges()) {
    parts_.at(static_cast<std::size_t>(change.Part))->setEnabled(change.Enabled);
  }
  const calc::FormWrites& writes = session_.Writes();
  const auto show = [](QLineEdit* field, const std::string& text) {
    ShowTextFromStart(*field, QString::fromStdString(text));
  };
  if (writes.Fee) show(SmithFeeEnter, *writes.Fee);
  if (writes.Percent) RepairPercentEnter->setCurrentIndex(calc::IndexOfPercent(*writes.Percent));
  if (writes.From) show(RepairsFromEnter, *writes.From);
  if (writes.To) show(RepairsToEnter, *writes.To);
  if (writes.Totals) {
    const std::array<std::string, 3> totals = calc::TotalsTexts(session_.ShownTotals());
    show(RepairingsAllShow, totals[0]);
    show(DurabilitiesAllShow, totals[1]);
    show(PrimeCostShow, totals[2]);
  }
}

void TMainWindow::FormCreate() {
  RunGuarded(this, [this] {
    for (int index = 0; index < calc::kPercentCount; ++index) {
      RepairPercentEnter->AddItem(QString::fromStdString(calc::PercentText(calc::PercentAt(index))));
    }
    RepairPercentEnter->setCurrentIndex(calc::kDefaultPercentIndex);
  });
}

void TMainWindow::UseSellingLabelClick() {
  RunGuarded(this, [this] {
    Run([this] {
      session_.ToggleResale(UseSellingLabel->isChecked());
      return calc::Outcome{};
    });
  });
}

void TMainWindow::AddRepairsClick() {
  RunGuarded(this, [this] {
    const calc::Outcome outcome = Run([this] { return session_.AddRange(ReadItem(), ReadRange()); });
    if (outcome.Refused()) ShowMessage(this, QString::fromStdString(outcome.Message));
  });
}

void TMainWindow::StartCalculationClick() {
  RunGuarded(this, [this] {
    const calc::Outcome outcome =
        Run([this] { return session_.Calculate(ReadItem(), ReadOptions()); });
    if (outcome.Refused()) ShowMessage(this, QString::fromStdString(outcome.Message));
    ChartFollowsCalculation();
    if (outcome.Row) GoToMissingRepair(*outcome.Row);
  });
}

void TMainWindow::ClearResultClick() {
  RunGuarded(this, [this] {
    Run([this] {
      session_.Clear();
      return calc::Outcome{};
    });
    ChartFollowsCalculation();
  });
}

// Once the message has been closed; the text of the message stays as it is.
void TMainWindow::GoToMissingRepair(std::size_t row) { GoToRow(row, 0); }

void TMainWindow::GoToFirstMissingRepair() {
  if (const std::optional<std::size_t> row = FirstMissingRepairRow()) GoToRow(*row, 0);
  ResultGrid->setFocus();
}

void TMainWindow::GoToRow(std::size_t row, int column) {
  const QModelIndex cell = model_->CellIndex(column, static_cast<int>(row));
  if (!cell.isValid()) return;
  ResultGrid->setCurrentIndex(cell);
  // Centred: after a gap, the rows that follow show how many are missing.
  ResultGrid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

// Only a row the table shows: the chart's walk may go on past the result.
void TMainWindow::SelectRepairs(std::uint32_t repairs) {
  const QModelIndex current = ResultGrid->currentIndex();
  GoToRow(std::size_t{repairs} + 1, current.isValid() ? current.column() : 0);
}

// The totals show the result's state: when that lies at or past the first wrapped one, the
// tip says so. The walk is finished for it when not yet; with no room for that, no note.
QString TMainWindow::TotalsNote(const QLineEdit& edit) const {
  if (&edit != RepairingsAllShow && &edit != DurabilitiesAllShow && &edit != PrimeCostShow) {
    return {};
  }
  std::shared_ptr<const calc::CostWalk> walk;
  try {
    walk = session_.Walk();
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

void TMainWindow::CopyTableToClipboard() { CopyTable(session_.Table()); }

void TMainWindow::SaveCsv() { SaveTableAsCsv(this, session_.Table()); }

// The chart window beside the main window: opened from the menus, following every
// calculation that succeeds and every clearing; a click on a state picks its row.
void TMainWindow::OpenChart() {
  // A window that opens is painted: Qt is not safe against a failed allocation there.
  if (chart_ == nullptr || !chart_->isVisible()) calc::RequireToolkitHeadroom();
  if (chart_ == nullptr) {
    chart_ = new CostChartWindow(this);
    chart_->OnPick([this](std::uint32_t repairs) { SelectRepairs(repairs); });
  }
  ChartFollowsCalculation();
  // Room for the smiths' window beside the main window, while it is still to open.
  chart_->Open(smiths_ != nullptr && smiths_->isVisible() ? QSize() : SmithWindow::kLeastSize);
}

void TMainWindow::SetSmithStore(const QString& path) {
  std::unique_ptr<SmithStore> store = path.isEmpty() ? nullptr : std::make_unique<SmithStore>(path);
  std::vector<calc::SmithRow> rows = store ? store->Load() : std::vector<calc::SmithRow>{};
  if (smiths_ != nullptr) {
    smiths_->SaveNow();
    smiths_->List()->Reset(std::move(rows));
    smiths_->UseStore(store.get());
  } else {
    session_.Smiths() = std::move(rows);
  }
  smithStore_ = std::move(store);
}

// The smiths' window reads the fields here and hands its schedule back here.
void TMainWindow::OpenSmiths() {
  if (smiths_ == nullptr || !smiths_->isVisible()) calc::RequireToolkitHeadroom();
  if (smiths_ == nullptr) {
    SmithWindow::MainForm form;
    form.Item = [this] { return ReadItem(); };
    form.Range = [this] { return ReadRange(); };
    form.Options = [this] { return ReadOptions(); };
    form.HandOver = [this](std::shared_ptr<const calc::SmithSchedule> schedule) {
      return ApplySmithSchedule(std::move(schedule));
    };
    smiths_ = new SmithWindow(this, session_, std::move(form), smithStore_.get());
  }
  smiths_->Open(chart_ != nullptr && chart_->isVisible() ? QSize() : CostChart::kLeastSize);
}

// The hand-over, then the calculation "Считать" makes, so that the table and the chart show
// the answer at once.
std::string TMainWindow::ApplySmithSchedule(std::shared_ptr<const calc::SmithSchedule> schedule) {
  const calc::Outcome handed =
      Run([&] { return session_.HandOver(std::move(schedule), ReadItem(), ReadOptions()); });
  if (handed.Refused()) {
    ChartFollowsCalculation();
    return handed.Message;
  }
  calc::Outcome calculated;
  try {
    calculated = Run([this] { return session_.Calculate(ReadItem(), ReadOptions()); });
  } catch (...) {
    ChartFollowsCalculation();
    throw;
  }
  ChartFollowsCalculation();
  if (calculated.Refused()) ShowMessage(this, QString::fromStdString(calculated.Message));
  window()->raise();
  window()->activateWindow();
  return {};
}

// A walk with no room yet is reported, and the chart then shows none rather than an earlier one.
void TMainWindow::ChartFollowsCalculation() {
  if (chart_ == nullptr) return;
  try {
    chart_->SetWalk(session_.Walk());
  } catch (...) {
    chart_->SetWalk(nullptr);
    throw;
  }
}

}  // namespace ui
