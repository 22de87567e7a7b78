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

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

SmithListReading Rejected(std::string message, std::optional<std::size_t> row = {}) {
  return {std::nullopt, std::move(message), row};
}

// The first repair number from 1 to last that no smith covers, or 0.
std::uint32_t FirstUncovered(const std::vector<Smith>& smiths, std::uint32_t last) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  for (const Smith& smith : smiths) {
    if (smith.From <= smith.To) ranges.emplace_back(smith.From, smith.To);
  }
  std::sort(ranges.begin(), ranges.end());
  std::uint64_t next = 1;  // every repair below it is covered
  for (const auto& [from, to] : ranges) {
    if (from > next) break;
    next = std::max<std::uint64_t>(next, std::uint64_t{to} + 1);
  }
  return next <= last ? static_cast<std::uint32_t>(next) : 0;
}

}  // namespace

SmithRow NewSmithRow(const RangeTexts& range) {
  const std::uint32_t percent =
      IsListedPercent(range.Percent) ? range.Percent : PercentAt(kDefaultPercentIndex);
  return {TextOf(range.Fee), percent, "", ""};
}

std::string NoSmithForRepair(std::uint32_t repair) {
  return "Нет кузнеца для ремонта " + UIntToStr(repair) + "!";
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
    const bool read = ReadUnderGuard([&] {
      smith.Fee = TextBits(row.Fee);
      if (!IsBlank(row.From) || !IsBlank(row.To)) {
        smith.From = TextBits(row.From);
        smith.To = TextBits(row.To);
      }
    });
    if (!read || !IsListedPercent(row.Percent)) return Rejected(messages::kBadNumbers, i);
    if (BadRange(smith.From, smith.To, max)) return Rejected(messages::kBadRange, i);
    // The last repair number is never added: a repair at maximum durability 1 restores nothing.
    smith.To = std::min(smith.To, max - 1);
    problem.Smiths.push_back(smith);
  }

  if (const std::uint32_t repair = FirstUncovered(problem.Smiths, max - 1); repair != 0) {
    return Rejected(NoSmithForRepair(repair));
  }
  return {std::move(problem), {}, {}};
}

}  // namespace calc
