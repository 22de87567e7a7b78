#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "calc/smith_list.h"
#include "calc/smith_search.h"
#include "page_port.h"

namespace web {

// A box the page shows once a step has returned: a message, or the default error report
// with its text as the report words it.
struct Box {
  bool error = false;
  std::string text;
};
using Boxes = std::vector<Box>;

// Everything the page asks of the core, and the only place that calls the main window's
// handlers and the smiths' functions of calc/: the in-memory window (PagePort), the
// calculator over it, the smiths' list and the schedule found for it. Every step runs as the
// desktop window runs a handler: an error it does not catch ends it and becomes the error
// report, and the boxes it opened come back in order.
class PageCore {
 public:
  PageCore();

  PagePort& Port() { return port_; }
  const PagePort& Port() const { return port_; }

  // The main window's handlers.
  Boxes UseSellingLabelClick();
  Boxes AddRepairsClick();
  Boxes StartCalculationClick();
  Boxes ClearResultClick();
  // The row the grid moves to after "Указаны параметры не для всех ремонтов!".
  std::optional<std::int32_t> MissingRepairRow() const { return calc_.MissingRepairRow(); }

  const calc::ResultTable& Table() const { return calc_.Table(); }
  // The visible rows, the column titles' row included, and one cell's text, any row, appended
  // to `out` (the grid asks for the rows in view this way, with no string a cell).
  std::int32_t RowCount() const { return Table().RowCount(); }
  void AppendCell(std::int32_t col, std::int32_t row, std::string& out) const {
    Table().AppendCell(col, row, out);
  }
  // The visible rows as the clipboard or a CSV file takes them.
  std::string TableAsTabSeparated() const;
  std::string TableAsCsv() const;
  // The schedule as its added repairs read: neighbours with the same terms in one range, in
  // order; none when no schedule is started or none of its repairs is added.
  std::vector<calc::SmithRange> ScheduleRanges() const;
  bool ScheduleStarted() const { return port_.IsEnabled(calc::Control::StartCalculation); }

  // The whole walk of the last calculation that succeeded, for the chart, finished now if it
  // is still to do; null for none. Finishing it may fail for want of memory: then `walk` is
  // null and the boxes say so.
  Boxes FollowWalk(std::shared_ptr<const calc::CostWalk>* walk);

  // The smiths' list as the player entered it. "Добавить" appends a row with the fee and
  // the percent the main window shows, for every repair, and gives its index. A row's percent
  // is an index of the percent list; an index out of the list, or a row that is not there,
  // changes nothing.
  const std::vector<calc::SmithRow>& Smiths() const { return smiths_; }
  void SetSmiths(std::vector<calc::SmithRow> rows) { smiths_ = std::move(rows); }
  std::size_t AddSmith();
  void RemoveSmith(std::size_t row);
  enum class SmithField { Fee, From, To };
  void SetSmithText(std::size_t row, SmithField field, std::string text);
  int SmithPercentIndex(std::size_t row) const;
  void SetSmithPercentIndex(std::size_t row, int index);
  // "Подобрать": the list read and checked, then the cheapest schedule. A refusal leaves
  // nothing found and names the row it is about, if one.
  Boxes FindSchedule(std::optional<std::size_t>* row);
  const calc::SmithSchedule* Found() const { return found_ ? &*found_ : nullptr; }
  // The lines that show what was found; only with a schedule found.
  std::string FoundLowestLabel() const;
  std::string FoundUsesLabel() const;
  std::string FoundBoundLabel() const;  // empty when the search was not bounded
  std::string FoundMinimumSearchNote() const;
  // "Перенести в расписание", enabled once a schedule is found; a refusal's message when the
  // item changed since the search.
  bool CanApplySchedule() const { return found_.has_value(); }
  Boxes ApplySchedule();

 private:
  template <typename Step>
  Boxes Guarded(Step&& step);

  PagePort port_;
  calc::Calculator calc_;
  std::vector<calc::SmithRow> smiths_;
  std::optional<calc::SmithSchedule> found_;
};

// "10%" ... "90%": the percent list's items, index 0 to 8, and the text of a percent.
std::vector<std::string> PercentItems();
std::string PercentText(std::uint32_t percent);
// The decimal text of a number of the core, as its tables show it.
std::string NumberText(std::uint32_t value);
// A fee as a field holds it so that it converts back to the same 32 bits: a fee of 2^31 or
// more as its negative text.
std::string FeeText(std::uint32_t fee);

}  // namespace web
