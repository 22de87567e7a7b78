#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/cost_walk.h"
#include "calc/schedule.h"
#include "calc/session.h"
#include "calc/smith_list.h"
#include "calc/smith_search.h"
#include "page_form.h"

namespace web {

// A box the page shows once a step has returned: a message, or the default error report
// with its text as the report words it.
struct Box {
  bool error = false;
  std::string text;
};
using Boxes = std::vector<Box>;

// Everything the page asks of the core, and the only place that calls the session's
// operations: the page's form (PageForm) and the session over it. Each step runs as a handler
// of the desktop window does: it passes what the form holds to one operation of the session,
// then writes into the form the fields the session wrote, also when the operation ended in an
// error; an error the step does not catch ends it and becomes the error report. The boxes
// come back in order: the Outcome's message, then the report.
class PageCore {
 public:
  PageForm& Form() { return form_; }
  const PageForm& Form() const { return form_; }
  const calc::Session& Session() const { return session_; }

  // The main form's operations, each as its handler in the desktop window runs it.
  Boxes ToggleResale();  // "Учесть продажу" clicked, its new state in the form
  Boxes AddRange();
  Boxes Calculate();
  Boxes Clear();
  // The table row the last "Считать" refused for, the first repair number missing.
  std::optional<std::size_t> MissingRepairRow() const { return missingRow_; }

  // The schedule as its added repairs read: neighbours with the same terms in one range, in
  // order; none when no schedule is started or none of its repairs is added.
  std::vector<calc::RepairRange> ScheduleRanges() const;

  // The whole walk of the last calculation that succeeded, for the chart, finished now if it
  // is still to do; null for none. Finishing it may fail for want of memory: then `walk` is
  // null and the boxes say so.
  Boxes FollowWalk(std::shared_ptr<const calc::CostWalk>* walk);

  // The smiths' list, the session's, as the player entered it. "Добавить" appends the row
  // the form's fee and percent make and gives its index. A row's percent is an index of the
  // percent list; an index out of the list, or a row that is not there, changes nothing.
  const std::vector<calc::SmithRow>& Smiths() const { return session_.Smiths(); }
  void SetSmiths(std::vector<calc::SmithRow> rows) { session_.Smiths() = std::move(rows); }
  std::size_t AddSmith();
  void RemoveSmith(std::size_t row);
  enum class SmithField { Fee, From, To };
  void SetSmithText(std::size_t row, SmithField field, std::string text);
  int SmithPercentIndex(std::size_t row) const;
  void SetSmithPercentIndex(std::size_t row, int index);
  // "Подобрать": the list read and checked for the form's item, then the cheapest schedule.
  // A refusal leaves nothing found and names the row it is about, if one.
  Boxes FindCheapestSmiths(std::optional<std::size_t>* row);
  const calc::SmithSchedule* Found() const { return session_.Found().get(); }
  // "Перенести в расписание", enabled once a schedule is found, then "Считать"; a refusal's
  // message when the item changed since the search.
  Boxes HandOver();

 private:
  // Runs one step of the session and its message under the guard.
  template <typename Step>
  Boxes Guarded(Step&& step);
  // One operation of the main form: its fields written, also when it throws.
  template <typename Operation>
  Boxes Run(Operation&& operation);

  PageForm form_;
  calc::Session session_;
  std::optional<std::size_t> missingRow_;
};

}  // namespace web
