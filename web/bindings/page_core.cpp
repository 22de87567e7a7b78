/*
 * Carries the page's steps to the calculation session and turns their outcomes and exceptions into
 * boxes. Steps that can write form fields go through Run, which copies the session's writes into
 * the form; the walk and the smith search use Guarded alone. The smith list is edited in place in
 * the session, with rows addressed by index. An empty result means that the step was neither
 * refused nor failed.
 */
#include "page_core.h"

#include <exception>
#include <new>
#include <utility>

#include "calc/errors.h"
#include "calc/percents.h"

namespace web {

// As the desktop window's guard: an error ends the step where it arose and is reported with
// its own text; what the step changed before stays.
template <typename Step>
Boxes PageCore::Guarded(Step&& step) {
  Boxes boxes;
  std::string report;
  try {
    calc::Outcome outcome = step();
    // HandOver and OpenLink take an empty list as success, so an outcome that is not refused must
    // add no box.
    if (outcome.Refused()) boxes.push_back({false, std::move(outcome.Message)});
    return boxes;
  } catch (const calc::Error& error) {
    report = error.Text();
  } catch (const std::bad_alloc&) {
    report = "Out of memory";
  } catch (const std::exception& error) {
    report = error.what();
  } catch (...) {
    report = "Unknown error";
  }
  boxes.push_back({true, calc::ErrorReportText(std::move(report))});
  return boxes;
}

template <typename Operation>
Boxes PageCore::Run(Operation&& operation) {
  return Guarded([&] {
    calc::Outcome outcome;
    try {
      outcome = operation();
    } catch (...) {
      // The session may have written fields before it threw, so the form takes them first; the
      // rethrow then reaches Guarded, which makes the report.
      form_.Show(session_.Writes());
      throw;
    }
    form_.Show(session_.Writes());
    return outcome;
  });
}

Boxes PageCore::ToggleResale() {
  return Run([this] {
    session_.ToggleResale(form_.WithResale);
    return calc::Outcome{};
  });
}

Boxes PageCore::AddRange() {
  return Run([this] { return session_.AddRange(form_.Item(), form_.Range()); });
}

Boxes PageCore::Calculate() {
  // Reset up front because a throwing Calculate skips the assignment below and would leave the row
  // of an earlier refusal.
  missingRow_.reset();
  return Run([this] {
    calc::Outcome outcome = session_.Calculate(form_.Item(), form_.Options());
    missingRow_ = outcome.Row;
    return outcome;
  });
}

Boxes PageCore::Clear() {
  return Run([this] {
    session_.Clear();
    return calc::Outcome{};
  });
}

std::vector<calc::RepairRange> PageCore::ScheduleRanges() const {
  std::vector<calc::RepairRange> ranges;
  if (!session_.ScheduleStarted()) return ranges;
  for (const calc::RepairRange& range : session_.Repairs().Ranges()) {
    calc::AppendRepairs(ranges, range);
  }
  return ranges;
}

Boxes PageCore::FollowWalk(std::shared_ptr<const calc::CostWalk>* walk) {
  *walk = nullptr;
  // If Walk() throws, the assignment is not reached and the caller keeps the null set above.
  return Guarded([this, walk] {
    *walk = session_.Walk();
    return calc::Outcome{};
  });
}

std::size_t PageCore::AddSmith() {
  std::vector<calc::SmithRow>& smiths = session_.Smiths();
  smiths.push_back(calc::NewSmithRow(form_.Range()));
  return smiths.size() - 1;
}

void PageCore::RemoveSmith(std::size_t row) {
  std::vector<calc::SmithRow>& smiths = session_.Smiths();
  // Later rows move up by one, so indices the caller holds past this row have to be adjusted.
  if (row < smiths.size()) smiths.erase(smiths.begin() + static_cast<std::ptrdiff_t>(row));
}

void PageCore::SetSmithText(std::size_t row, SmithField field, std::string text) {
  std::vector<calc::SmithRow>& smiths = session_.Smiths();
  if (row >= smiths.size()) return;
  calc::SmithRow& smith = smiths[row];
  (field == SmithField::Fee ? smith.Fee : field == SmithField::From ? smith.From : smith.To) =
      std::move(text);
}

int PageCore::SmithPercentIndex(std::size_t row) const {
  return row < Smiths().size() ? calc::IndexOfPercent(Smiths()[row].Percent) : -1;
}

void PageCore::SetSmithPercentIndex(std::size_t row, int index) {
  std::vector<calc::SmithRow>& smiths = session_.Smiths();
  // PercentAt runs before any check of the index, so an index outside the list is turned away by
  // the IsListedPercent test on its result.
  const std::uint32_t percent = calc::PercentAt(index);
  if (row < smiths.size() && calc::IsListedPercent(percent)) smiths[row].Percent = percent;
}

Boxes PageCore::FindCheapestSmiths(std::optional<std::size_t>* row) {
  row->reset();
  return Guarded([this, row] {
    calc::Outcome outcome = session_.FindCheapestSmiths(form_.Item(), form_.Options());
    *row = outcome.Row;
    return outcome;
  });
}

// The hand-over, then "Считать", as the desktop window does, so that the table shows the
// answer at once; a refused hand-over calculates nothing.
Boxes PageCore::HandOver() {
  if (session_.Found() == nullptr) return {};
  Boxes handed =
      Run([this] { return session_.HandOver(session_.Found(), form_.Item(), form_.Options()); });
  // Both a refusal and an error report stop here, before Calculate.
  if (!handed.empty()) return handed;
  return Calculate();
}

}  // namespace web
