#include "page_core.h"

#include <exception>
#include <new>

#include "calc/convert.h"
#include "calc/errors.h"
#include "calc/result_table.h"
#include "calc/smith_verdict.h"
#include "calc/table_export.h"
#include "calc/walk_labels.h"

namespace web {

using calc::Control;

PageCore::PageCore() { calc_.FormCreate(port_); }

// As the desktop window's guard: an error ends the step where it arose and is reported with
// its own text; what the step changed before stays.
template <typename Step>
Boxes PageCore::Guarded(Step&& step) {
  std::string report;
  bool failed = true;
  try {
    step();
    failed = false;
  } catch (const calc::Error& error) {
    report = error.Text();
  } catch (const std::bad_alloc&) {
    report = "Out of memory";
  } catch (const std::exception& error) {
    report = error.what();
  } catch (...) {
    report = "Unknown error";
  }
  Boxes boxes;
  for (std::string& text : port_.TakeMessages()) boxes.push_back({false, std::move(text)});
  if (failed) boxes.push_back({true, calc::ErrorReportText(std::move(report))});
  return boxes;
}

Boxes PageCore::UseSellingLabelClick() {
  return Guarded([this] { calc_.UseSellingLabelClick(port_); });
}

Boxes PageCore::AddRepairsClick() {
  return Guarded([this] { calc_.AddRepairsClick(port_); });
}

Boxes PageCore::StartCalculationClick() {
  return Guarded([this] { calc_.StartCalculationClick(port_); });
}

Boxes PageCore::ClearResultClick() {
  return Guarded([this] { calc_.ClearResultClick(port_); });
}

std::string PageCore::TableAsTabSeparated() const { return calc::TableAsTabSeparated(Table()); }

std::string PageCore::TableAsCsv() const { return calc::TableAsCsv(Table()); }

std::vector<calc::SmithRange> PageCore::ScheduleRanges() const {
  std::vector<calc::SmithRange> ranges;
  if (!ScheduleStarted()) return ranges;
  const calc::Schedule& repairs = calc_.Repairs();
  const calc::ResultTable& table = Table();
  // Repair n is added when row n + 1 holds its number; the last entry is never added.
  for (std::int32_t n = 1; n < repairs.Length(); ++n) {
    if (table.IsCellEmpty(0, n + 1)) continue;
    const calc::RepairStep& step = repairs[static_cast<std::size_t>(n - 1)];
    const auto repair = static_cast<std::uint32_t>(n);
    if (!ranges.empty() && ranges.back().To + 1 == repair && ranges.back().Fee == step.Fee &&
        ranges.back().Percent == step.Percent) {
      ranges.back().To = repair;
    } else {
      ranges.push_back({repair, repair, step.Fee, step.Percent});
    }
  }
  return ranges;
}

Boxes PageCore::FollowWalk(std::shared_ptr<const calc::CostWalk>* walk) {
  *walk = nullptr;
  return Guarded([this, walk] { *walk = calc_.Walk(); });
}

std::size_t PageCore::AddSmith() {
  const int index = port_.SelectedIndex(Control::RepairPercentEnter);
  const auto percent = static_cast<std::uint32_t>(index >= 0 && index < 9 ? index + 1 : 6) * 10;
  smiths_.push_back({port_.Text(Control::SmithFeeEnter), percent, "", ""});
  return smiths_.size() - 1;
}

void PageCore::RemoveSmith(std::size_t row) {
  if (row < smiths_.size()) smiths_.erase(smiths_.begin() + static_cast<std::ptrdiff_t>(row));
}

void PageCore::SetSmithText(std::size_t row, SmithField field, std::string text) {
  if (row >= smiths_.size()) return;
  calc::SmithRow& smith = smiths_[row];
  (field == SmithField::Fee ? smith.Fee : field == SmithField::From ? smith.From : smith.To) =
      std::move(text);
}

int PageCore::SmithPercentIndex(std::size_t row) const {
  return row < smiths_.size() ? static_cast<int>(smiths_[row].Percent / 10) - 1 : -1;
}

void PageCore::SetSmithPercentIndex(std::size_t row, int index) {
  if (row < smiths_.size() && index >= 0 && index < 9) {
    smiths_[row].Percent = static_cast<std::uint32_t>(index + 1) * 10;
  }
}

Boxes PageCore::FindSchedule(std::optional<std::size_t>* row) {
  found_.reset();
  row->reset();
  return Guarded([this, row] {
    calc::SmithListReading reading = calc::ReadSmithList(port_, smiths_);
    if (!reading.Problem) {
      port_.ShowMessage(reading.Message);
      *row = reading.Row;
      return;
    }
    found_ = calc::FindCheapestSchedule(*reading.Problem);
  });
}

std::string PageCore::FoundLowestLabel() const {
  return found_ ? calc::LowestLabel(found_->Lowest) : std::string();
}

std::string PageCore::FoundUsesLabel() const {
  return found_ ? calc::UsesByThenLabel(*found_) : std::string();
}

std::string PageCore::FoundBoundLabel() const {
  return found_ ? calc::SearchBoundLabel(*found_) : std::string();
}

std::string PageCore::FoundMinimumSearchNote() const {
  return found_ ? calc::MinimumSearchNote(*found_) : std::string();
}

Boxes PageCore::ApplySchedule() {
  return Guarded([this] {
    if (!found_) return;
    const std::string refusal = calc_.ApplySmithSchedule(port_, *found_);
    if (!refusal.empty()) port_.ShowMessage(refusal);
  });
}

std::vector<std::string> PercentItems() {
  std::vector<std::string> items;
  for (std::uint32_t percent = 10; percent <= 90; percent += 10) {
    items.push_back(PercentText(percent));
  }
  return items;
}

std::string PercentText(std::uint32_t percent) {
  char text[calc::ResultTable::kMaxNumberChars];
  const char* end = calc::ResultTable::FormatNumber(calc::ResultTable::Form::Percent, percent, text);
  return std::string(text, static_cast<std::size_t>(end - text));
}

std::string NumberText(std::uint32_t value) { return calc::UIntToStr(value); }

std::string FeeText(std::uint32_t fee) { return calc::IntToStr(static_cast<std::int32_t>(fee)); }

}  // namespace web
