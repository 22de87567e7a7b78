/*
 * Turns the smiths' list, kept as texts, into a problem the schedule search can take, or into a
 * refusal with a message and, where one row is at fault, its row and column. ReadSmithList checks
 * the item first, then the rows from the top, stopping at the first fault, and last whether the
 * rows together cover the repairs. The other functions make new rows and the wording that names a
 * row, column or repair to the user.
 */
#include "smith_list.h"

#include <algorithm>

#include "convert.h"
#include "item_fields.h"
#include "messages.h"
#include "percents.h"
#include "schedule.h"
#include "working_values.h"

namespace calc {
namespace {

// True for an empty text too; a tab does not count as blank here, though it does in SmithCalled.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

SmithListReading Rejected(std::string message, std::optional<std::size_t> row = {},
                          std::optional<SmithColumn> column = {}) {
  return {std::nullopt, std::move(message), row, column};
}

SmithListReading BadCell(std::size_t row, SmithColumn column) {
  return Rejected(BadNumbersInCell(row, column), row, column);
}

// The first repair number from 1 to last that no smith covers, or 0.
std::uint32_t FirstUncovered(const std::vector<Smith>& smiths, std::uint32_t last) {
  // Sweeps the ranges by rising start. With 1-3, 3-5 and 8-9 and last 9, next goes 1, 4, 6; 8 lies
  // above 6, so 6 is returned.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  for (const Smith& smith : smiths) {
    // A range lowered to nothing, such as 1-0 at maximum durability 1, covers no repair and must
    // not take part.
    if (smith.From <= smith.To) ranges.emplace_back(smith.From, smith.To);
  }
  std::sort(ranges.begin(), ranges.end());
  std::uint64_t next = 1;  // every repair below it is covered
  for (const auto& [from, to] : ranges) {
    if (from > next) break;
    // The maximum keeps a range nested in an earlier one from moving next back; 64 bits keep to +
    // 1 from wrapping to 0.
    next = std::max<std::uint64_t>(next, std::uint64_t{to} + 1);
  }
  return next <= last ? static_cast<std::uint32_t>(next) : 0;
}

}  // namespace

// Both range texts stay empty, which ReadSmithList takes as every repair of the item.
SmithRow NewSmithRow(const RangeTexts& range) {
  const std::uint32_t percent =
      IsListedPercent(range.Percent) ? range.Percent : PercentAt(kDefaultPercentIndex);
  return {TextOf(range.Fee), percent, "", "", ""};
}

std::string NoSmithForRepair(std::uint32_t repair) {
  return "Нет кузнеца для ремонта " + UIntToStr(repair) + "!";
}

const char* SmithColumnTitle(SmithColumn column) {
  switch (column) {
    case SmithColumn::Name: return "Имя";
    case SmithColumn::Fee: return "За ремонт";
    case SmithColumn::Percent: return "%Ремонта";
    case SmithColumn::From: return "Ремонты с";
    case SmithColumn::To: return "по";
  }
  return "";
}

std::string SmithCalled(const SmithRow& row, std::size_t index) {
  const bool named = std::any_of(row.Name.begin(), row.Name.end(),
                                 [](char c) { return c != ' ' && c != '\t'; });
  if (named) return "«" + row.Name + "»";
  return "№\u00A0" + std::to_string(index + 1);
}

std::string BadNumbersInCell(std::size_t row, SmithColumn column) {
  return std::string(messages::kBadNumbers) + " Строка " + std::to_string(row + 1) +
         ", столбец «" + SmithColumnTitle(column) + "».";
}

// Judges one character alone, so a text made only of accepted ones can still fail to convert.
bool MayBeInNumber(char32_t c) {
  if (c >= '0' && c <= '9') return true;
  if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) return true;
  return c == ' ' || c == '+' || c == '-' || c == '$' || c == 'x' || c == 'X';
}

SmithListReading ReadSmithList(const ItemTexts& item, bool withResale,
                               std::span<const SmithRow> rows) {
  WorkingValues v;
  if (!ReadUnderGuard([&] { ReadItemFields(item, v); })) {
    return Rejected(messages::kBadNumbers);
  }
  if (CurrentAboveMax(v) || MaxAboveNew(v)) return Rejected(messages::kStartAboveMax);
  // The add fails here when it sizes the schedule; so does Schedule::Resize.
  if (v.StartMaxDurability > kMaxSupportedDurability) throw RangeError();
  const std::uint32_t max = v.StartMaxDurability;
  SmithProblem problem;
  problem.Item = ItemOf(v);
  problem.WithResale = withResale;

  if (rows.empty()) return Rejected(messages::kNoSmiths);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SmithRow& row = rows[i];
    Smith smith{i, 0, row.Percent, 1, max};
    if (!ReadUnderGuard([&] { smith.Fee = TextBits(row.Fee); })) {
      return BadCell(i, SmithColumn::Fee);
    }
    if (!IsListedPercent(row.Percent)) return BadCell(i, SmithColumn::Percent);
    // Only when both are blank does the full range 1 to max stand; with one filled, both go
    // through the conversion.
    if (!IsBlank(row.From) || !IsBlank(row.To)) {
      if (!ReadUnderGuard([&] { smith.From = TextBits(row.From); })) {
        return BadCell(i, SmithColumn::From);
      }
      if (!ReadUnderGuard([&] { smith.To = TextBits(row.To); })) {
        return BadCell(i, SmithColumn::To);
      }
    }
    if (BadRange(smith.From, smith.To, max)) return Rejected(messages::kBadRange, i);
    // The last repair number is never added: a repair at maximum durability 1 restores nothing.
    smith.To = std::min(smith.To, max - 1);
    problem.Smiths.push_back(smith);
  }

  // No row is passed, as a gap belongs to the list as a whole.
  if (const std::uint32_t repair = FirstUncovered(problem.Smiths, max - 1); repair != 0) {
    return Rejected(NoSmithForRepair(repair));
  }
  return {std::move(problem), {}, {}, {}};
}

}  // namespace calc
