/*
 * Converts the rows of the smiths' list between the texts a window shows and the "smiths" array of
 * an item file. When writing, ValuesOf turns a row's texts into SmithValues, from which
 * SmithRowsProblem takes its refusal and AppendSmithRows its output. When reading, ReadSmithRows
 * fills the same struct from JSON and RowOf makes texts of it. Both directions share
 * PercentProblem and RangeProblem, so they accept the same percents and ranges. SmithRowsProblem
 * has to pass before AppendSmithRows, which cannot report a bad row.
 */
#include "item_file_smiths.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "convert.h"
#include "item_fields.h"
#include "item_file_fields.h"
#include "percents.h"

namespace calc::item_file {
namespace {

// A row's values, as the file holds them.
struct SmithValues {
  std::uint32_t Fee = 0;
  std::uint32_t Percent = 0;
  // Set together with To or not at all: RowOf and AppendSmithRows test From alone and then
  // dereference both.
  std::optional<std::uint32_t> From;  // with To: for those repairs only
  std::optional<std::uint32_t> To;
  std::string Name;  // "Имя", any text; empty for none
};

// Only spaces count, so a tab makes a text non-blank; an empty text is blank.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string RowName(std::size_t number) { return "кузнец " + UIntToStr(static_cast<std::uint32_t>(number)) + " списка"; }

// Both ends belong to the range: 3 to 3 is one repair and passes, 5 to 3 is refused. Nothing here
// compares the ends with the item's durability.
std::string RangeProblem(std::uint32_t from, std::uint32_t to) {
  if (from == 0 || to == 0) return "ремонта 0 нет";
  if (from > to) return "ремонты с " + UIntToStr(from) + " по " + UIntToStr(to) + " — пустой интервал";
  return {};
}

std::string PercentProblem(std::uint32_t percent) {
  if (IsListedPercent(percent)) return {};
  return "процент " + UIntToStr(percent) + " не из списка 10, 20, … 90";
}

// The values of a row's texts, or its problem.
std::optional<SmithValues> ValuesOf(const SmithRow& row, std::string* problem) {
  SmithValues values;
  values.Percent = row.Percent;
  values.Name = row.Name;
  if (!ReadUnderGuard([&] { values.Fee = TextBits(row.Fee); })) {
    *problem = "«За ремонт» не число";
    return std::nullopt;
  }
  if (const std::string bad = PercentProblem(row.Percent); !bad.empty()) {
    *problem = bad;
    return std::nullopt;
  }
  const bool noFrom = IsBlank(row.From);
  const bool noTo = IsBlank(row.To);
  // Both blank means every repair, which the values express by leaving From and To unset.
  if (noFrom && noTo) return values;
  if (noFrom != noTo) {
    *problem = "указан только один конец интервала «Ремонты с» и «по»";
    return std::nullopt;
  }
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  if (!ReadUnderGuard([&] {
        from = TextBits(row.From);
        to = TextBits(row.To);
      })) {
    *problem = "«Ремонты с» или «по» не число";
    return std::nullopt;
  }
  if (std::string bad = RangeProblem(from, to); !bad.empty()) {
    *problem = std::move(bad);
    return std::nullopt;
  }
  values.From = from;
  values.To = to;
  return values;
}

// The texts the smiths' window shows for a row's values: each converts back to its bits.
SmithRow RowOf(const SmithValues& values) {
  // The bits are shown as a signed number: 4294967295 becomes "-1", while values below 2^31 look
  // the same either way.
  const auto text = [](std::uint32_t bits) { return IntToStr(static_cast<std::int32_t>(bits)); };
  SmithRow row;
  row.Fee = text(values.Fee);
  row.Percent = values.Percent;
  if (values.From) {
    row.From = text(*values.From);
    row.To = text(*values.To);
  }
  row.Name = values.Name;
  return row;
}

}  // namespace

std::string SmithRowsProblem(std::span<const SmithRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string problem;
    if (!ValuesOf(rows[i], &problem)) return RowName(i + 1) + ": " + problem;
  }
  return {};
}

void AppendSmithRows(std::string& out, std::span<const SmithRow> rows) {
  if (rows.empty()) {
    out += "[]";
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string problem;
    // The problem text is dropped here, and a row that does not convert would be written with
    // default values.
    const SmithValues values = ValuesOf(rows[i], &problem).value_or(SmithValues{});
    out += "    {\"fee\": ";
    // The unsigned value is widened, so a fee shown as "-1" is written as 4294967295, which the
    // reader's bounds of 0 to UINT32_MAX admit.
    json::AppendInteger(out, values.Fee);
    out += ", \"percent\": ";
    json::AppendInteger(out, values.Percent);
    if (values.From) {
      out += ", \"from\": ";
      json::AppendInteger(out, *values.From);
      out += ", \"to\": ";
      json::AppendInteger(out, *values.To);
    }
    if (!values.Name.empty()) {
      out += ", \"name\": ";
      json::AppendString(out, values.Name);
    }
    out += i + 1 < rows.size() ? "},\n" : "}\n";
  }
  out += "  ]";
}

std::vector<SmithRow> ReadSmithRows(Source& source) {
  std::vector<SmithRow> rows;
  source.Array(Quoted("smiths"), [&](std::size_t number) {
    const std::string row = Quoted("smiths") + ", " + RowName(number);
    const auto key = [&](const char* name) { return row + ", " + Quoted(name); };
    SmithValues values;
    // Zero is a legal fee, so the value cannot tell whether the key was present; these flags do.
    bool fee = false;
    bool percent = false;
    source.Object(row, [&](const std::string& name) {
      if (name == "fee") {
        values.Fee = static_cast<std::uint32_t>(source.Integer(key("fee"), 0, UINT32_MAX));
        fee = true;
      } else if (name == "percent") {
        const std::string what = key("percent");
        const auto value = static_cast<std::uint32_t>(source.Integer(what, 0, UINT32_MAX));
        // Checked while the percent is still the value read last, so that RefuseHere adds its
        // line.
        if (const std::string bad = PercentProblem(value); !bad.empty()) source.RefuseHere(what, bad);
        values.Percent = value;
        percent = true;
      } else if (name == "from") {
        values.From = static_cast<std::uint32_t>(source.Integer(key("from"), 0, UINT32_MAX));
      } else if (name == "to") {
        values.To = static_cast<std::uint32_t>(source.Integer(key("to"), 0, UINT32_MAX));
      } else if (name == "name") {
        values.Name = source.String(key("name"));
      } else {
        // Makes Object pass over the value, so a row with an unknown key still opens.
        return false;
      }
      return true;
    });
    Require(fee, row, "fee");
    Require(percent, row, "percent");
    // Checked only after the whole object, because "from" and "to" may come in either order.
    if (values.From.has_value() != values.To.has_value()) {
      Refuse(row + ": " + (values.From ? "нет «to»" : "нет «from»"));
    }
    if (values.From) {
      if (std::string bad = RangeProblem(*values.From, *values.To); !bad.empty()) {
        Refuse(row + ": " + bad);
      }
    }
    rows.push_back(RowOf(values));
  });
  return rows;
}

}  // namespace calc::item_file
