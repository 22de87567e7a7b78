/*
 * Reads item files from JSON text, writes them, and checks an item whether it came from a file or
 * from the window's fields. Reading first settles size and encoding, then goes over the text
 * twice: ReadEnvelope accepts the format and version, and only then does ReadContent collect the
 * members. Inside those passes a problem is thrown, and ReadItemFile turns it into the text it
 * returns. Rules that tie several values together are left to ItemFileProblem, which MakeItemFile
 * runs as well, so both ways in accept the same items.
 */
#include "item_file.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "convert.h"
#include "item_file_fields.h"
#include "item_file_smiths.h"
#include "json.h"
#include "messages.h"
#include "percents.h"
#include "working_values.h"

namespace calc {

namespace item_file {

// Speaks of the value at ValueAt, so it has to be called before the reader starts on another value
// if the line is to be the right one.
std::string Source::AtLine() const {
  std::size_t line = 1;
  std::size_t column = 1;
  json::PositionOf(Body, ValueAt, &line, &column);
  return " (строка " + UIntToStr(static_cast<std::uint32_t>(line)) + ")";
}

std::string BoundsProblem(const std::string& what, std::int64_t value, std::int64_t low,
                          std::int64_t high) {
  std::string text = what + ": ";
  json::AppendInteger(text, value);
  // A negative value where none is allowed gets the shorter wording: -5 with bounds 0 to 100 is
  // called a negative number, while 200 is answered with both bounds.
  if (value < 0 && low >= 0) return text + " — отрицательное число";
  text += " — вне пределов от ";
  json::AppendInteger(text, low);
  text += " до ";
  json::AppendInteger(text, high);
  return text;
}

// Callers cast the result to 32-bit types without a check of their own, so the bounds they pass
// must fit the type they store into.
std::int64_t Source::Integer(const std::string& what, std::int64_t low, std::int64_t high) {
  if (Start() != json::Reader::Kind::Number) RefuseHere(what, "ожидалось целое число");
  const json::Number number = In.Number();
  if (!number.Integer) RefuseHere(what, "ожидалось целое число");
  // An integer for which the reader gives no value is quoted by its own text, since there is no
  // number to format; the wording follows BoundsProblem.
  if (!number.Value) {
    const bool negative = number.Text.front() == '-';
    RefuseHere(what, std::string(number.Text) +
                         (negative && low >= 0 ? " — отрицательное число"
                                               : " — вне пределов от " + std::to_string(low) +
                                                     " до " + std::to_string(high)));
  }
  const std::int64_t value = *number.Value;
  if (value < low || value > high) Refuse(BoundsProblem(what, value, low, high) + AtLine());
  return value;
}

bool Source::Flag(const std::string& what) {
  if (Start() != json::Reader::Kind::Boolean) RefuseHere(what, "ожидалось true или false");
  return In.Boolean();
}

std::string Source::String(const std::string& what) {
  if (Start() != json::Reader::Kind::String) RefuseHere(what, "ожидалась строка");
  return In.String();
}

}  // namespace item_file

namespace {

using item_file::Quoted;
using item_file::Refusal;
using item_file::Refuse;
using item_file::Require;
using item_file::Source;

constexpr std::string_view kFormat = "tolvenar-item";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string Number(std::uint32_t value) { return UIntToStr(value); }

// "с 36 по 39" or, for one repair, "36".
std::string Repairs(std::uint32_t from, std::uint32_t to) {
  return from == to ? Number(from) : "с " + Number(from) + " по " + Number(to);
}

// The number is the range's place in the schedule counted from 1, not a repair number.
std::string RangeName(std::size_t number) {
  return Quoted("schedule") + ", интервал " + Number(static_cast<std::uint32_t>(number));
}

std::string NoSmithFor(std::uint32_t from, std::uint32_t to) {
  return std::string(from == to ? "нет кузнеца для ремонта " : "нет кузнеца для ремонтов ") +
         Repairs(from, to);
}

// The problems of the name: too long, or with a character that cannot show on one line.
std::string NameProblem(std::string_view name) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "Меч" is 6
    // bytes but 3 characters.
    if ((c & 0xC0) != 0x80) ++characters;
    // U+0080 to U+009F are control characters too, and UTF-8 writes them as C2 followed by 80 to
    // 9F.
    const bool c1 = c == 0xC2 && i + 1 < name.size() &&
                    static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(name[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F || c1) return Quoted("name") + ": в названии управляющий символ";
  }
  if (characters > kItemNameLimit) {
    return Quoted("name") + ": длиннее " + Number(static_cast<std::uint32_t>(kItemNameLimit)) +
           " знаков";
  }
  return {};
}

// The problem of one range alone, or the empty text.
std::string RangeProblem(const RepairRange& range, std::size_t number, std::uint32_t max) {
  const std::string what = RangeName(number) + ": ";
  if (range.From == 0 || range.To == 0) return what + "ремонта 0 нет";
  if (range.From > range.To) {
    return what + "ремонты с " + Number(range.From) + " по " + Number(range.To) +
           " — пустой интервал";
  }
  // Has to come before the next test: with a maximum of 0 the unsigned max - 1 would wrap to 2^32
  // - 1 and let any range through. An item with a maximum of 80 has repairs 1 to 79.
  if (max <= 1) return what + "у предмета с максимальной прочностью 1 ремонтов нет";
  if (range.To > max - 1) {
    return what + "ремонт " + Number(range.To) + " — после последнего ремонта предмета, " +
           Number(max - 1);
  }
  if (!IsListedPercent(range.Percent)) {
    return what + "процент " + Number(range.Percent) + " не из списка 10, 20, … 90";
  }
  return {};
}

std::string ScheduleProblem(std::span<const RepairRange> ranges, std::uint32_t max,
                            bool wholeSchedule) {
  // Ranges are checked one by one first, so the code below can count on 1 <= From <= To <= max - 1
  // for all of them.
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (std::string problem = RangeProblem(ranges[i], i + 1, max); !problem.empty()) {
      return problem;
    }
  }
  // In the order of their repairs, whatever the order of the adds.
  std::vector<std::size_t> order(ranges.size());
  // Positions are sorted instead of the ranges, so that a message can still name a range by its
  // place in the schedule.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return ranges[a].From < ranges[b].From;
  });
  std::uint32_t next = 1;  // the first repair number after the ranges so far
  for (std::size_t k = 0; k < order.size(); ++k) {
    const RepairRange& range = ranges[order[k]];
    // Looking at the previous range is enough, as those before it have already proved disjoint.
    // After 1 to 20 the next free repair is 21, so a range 15 to 30 overlaps.
    if (k > 0 && range.From < next) {
      // The pair is named in schedule order, whichever of the two starts first.
      const std::size_t a = std::min(order[k - 1], order[k]);
      const std::size_t b = std::max(order[k - 1], order[k]);
      return Quoted("schedule") + ", интервалы " + Number(static_cast<std::uint32_t>(a + 1)) +
             " и " + Number(static_cast<std::uint32_t>(b + 1)) + ": ремонты " +
             Repairs(ranges[a].From, ranges[a].To) + " и " + Repairs(ranges[b].From, ranges[b].To) +
             " перекрываются";
    }
    // With 1 to 10 followed by 15 to 79, next is 11 and repairs 11 to 14 are reported as having no
    // smith.
    if (wholeSchedule && range.From > next) return NoSmithFor(next, range.From - 1);
    // Cannot overflow, since To is at most max - 1.
    next = range.To + 1;
  }
  // An empty schedule passes even when a whole one is asked for. Otherwise the last range must
  // reach repair max - 1.
  if (wholeSchedule && !ranges.empty() && next <= max - 1) return NoSmithFor(next, max - 1);
  return {};
}

// The envelope: the format's name and version, checked before anything else, wherever in the
// object they stand, so that a newer file is told as such and not by what it holds.
void ReadEnvelope(std::string_view text) {
  Source source(text);
  if (source.Start() != json::Reader::Kind::Object) {
    std::size_t line = 1;
    std::size_t column = 1;
    json::PositionOf(text, source.ValueAt, &line, &column);
    // The whole text is still checked as JSON first.
    source.In.Skip();
    source.In.End();
    Refuse("это не файл предмета: ожидался объект JSON (строка " + Number(static_cast<std::uint32_t>(line)) +
           ", столбец " + Number(static_cast<std::uint32_t>(column)) + ")");
  }
  std::optional<std::string> format;
  std::optional<std::int64_t> version;
  std::string versionLine;
  source.Object({}, [&](const std::string& key) {
    if (key == "format") {
      format = source.String(Quoted("format"));
    } else if (key == "version") {
      // The full 64-bit range is let through here, so that a very large version gets the answer
      // about a newer program and not one about bounds.
      version = source.Integer(Quoted("version"), std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max());
      // Kept now because ValueAt moves on with the members that follow, while the version is
      // judged after the whole object is read.
      versionLine = source.AtLine();
    } else {
      // False marks a key as not taken here; the item, options and schedule of an ordinary file go
      // this way in this pass.
      return false;
    }
    return true;
  });
  // Text after the object is a syntax error and is raised before the format or version is judged.
  source.In.End();
  if (!format) Refuse("это не файл предмета: нет " + Quoted("format"));
  if (*format != kFormat) {
    Refuse("это не файл предмета: " + Quoted("format") + " — " + Quoted(*format) + ", а не " +
           Quoted(kFormat));
  }
  Require(version.has_value(), {}, "version");
  // Versions from 1 to kItemFileVersion pass these two tests.
  if (*version > kItemFileVersion) {
    std::string newer = "файл формата версии ";
    json::AppendInteger(newer, *version);
    Refuse(newer + ", а эта программа читает только версию " + Number(kItemFileVersion) +
           ": нужна программа новее");
  }
  if (*version < 1) {
    std::string older = Quoted("version") + ": ";
    json::AppendInteger(older, *version);
    Refuse(older + " — нет такой версии формата" + versionLine);
  }
}

Item ReadItem(Source& source) {
  Item item;
  // A member left out would look like one given as 0, so presence is tracked apart from the
  // values.
  bool seen[5] = {};
  const std::string where = Quoted("item");
  const auto what = [](const char* key) { return Quoted(std::string("item.") + key); };
  source.Object(where, [&](const std::string& key) {
    if (key == "current_durability") {
      item.CurrentDurability = static_cast<std::uint32_t>(source.Integer(what("current_durability"), 0, UINT32_MAX));
      seen[0] = true;
    } else if (key == "max_durability") {
      // The bounds concern this value alone. How it compares with the current and the new
      // durability is for ItemFileProblem, as the members may come in any order.
      item.MaxDurability = static_cast<std::uint32_t>(
          source.Integer(what("max_durability"), 1, kMaxSupportedDurability));
      seen[1] = true;
    } else if (key == "cost") {
      item.Cost = static_cast<std::int32_t>(source.Integer(what("cost"), INT32_MIN, INT32_MAX));
      seen[2] = true;
    } else if (key == "selling_price") {
      item.SellingPrice =
          static_cast<std::int32_t>(source.Integer(what("selling_price"), INT32_MIN, INT32_MAX));
      seen[3] = true;
    } else if (key == "new_max_durability") {
      item.NewMaxDurability =
          static_cast<std::uint32_t>(source.Integer(what("new_max_durability"), 0, UINT32_MAX));
      seen[4] = true;
    } else {
      return false;
    }
    return true;
  });
  // Listed in the order of the indexes in `seen`; a new member needs its place in both.
  const char* const keys[] = {"current_durability", "max_durability", "cost", "selling_price",
                              "new_max_durability"};
  for (int i = 0; i < 5; ++i) Require(seen[i], where, keys[i]);
  return item;
}

Options ReadOptions(Source& source) {
  Options options;
  // Both options default to true, so without these flags a missing member would silently count as
  // true.
  bool resale = false;
  bool minimum = false;
  const std::string where = Quoted("options");
  source.Object(where, [&](const std::string& key) {
    if (key == "with_resale") {
      options.WithResale = source.Flag(Quoted("options.with_resale"));
      resale = true;
    } else if (key == "minimum_search") {
      options.MinimumSearch = source.Flag(Quoted("options.minimum_search"));
      minimum = true;
    } else {
      return false;
    }
    return true;
  });
  Require(resale, where, "with_resale");
  Require(minimum, where, "minimum_search");
  return options;
}

// Ranges are kept in the order of the file. Overlaps, and repairs beyond the item's last, are
// found later, because the item may stand after the schedule.
std::vector<RepairRange> ReadSchedule(Source& source) {
  std::vector<RepairRange> ranges;
  source.Array(Quoted("schedule"), [&](std::size_t number) {
    const std::string where = RangeName(number);
    const auto what = [&](const char* key) { return where + ", " + Quoted(key); };
    RepairRange range;
    bool seen[4] = {};
    source.Object(where, [&](const std::string& key) {
      if (key == "from") {
        range.From = static_cast<std::uint32_t>(source.Integer(what("from"), 1, UINT32_MAX));
        seen[0] = true;
      } else if (key == "to") {
        range.To = static_cast<std::uint32_t>(source.Integer(what("to"), 1, UINT32_MAX));
        seen[1] = true;
      } else if (key == "fee") {
        range.Fee = static_cast<std::uint32_t>(source.Integer(what("fee"), 0, UINT32_MAX));
        seen[2] = true;
      } else if (key == "percent") {
        range.Percent = static_cast<std::uint32_t>(source.Integer(what("percent"), 0, UINT32_MAX));
        // RangeProblem tests the percent again for schedules that do not come from a file; testing
        // it here lets the message carry the line.
        if (!IsListedPercent(range.Percent)) {
          source.RefuseHere(what("percent"),
                            "процент " + Number(range.Percent) + " не из списка 10, 20, … 90");
        }
        seen[3] = true;
      } else {
        return false;
      }
      return true;
    });
    const char* const keys[] = {"from", "to", "fee", "percent"};
    for (int i = 0; i < 4; ++i) Require(seen[i], where, keys[i]);
    ranges.push_back(range);
  });
  return ranges;
}

// Begins again from the start of the text that ReadEnvelope has already read to its end as JSON.
// The name and the smiths may be missing; the other three members may not.
ItemFile ReadContent(std::string_view text) {
  Source source(text);
  ItemFile file;
  bool item = false;
  bool options = false;
  bool schedule = false;
  source.Object({}, [&](const std::string& key) {
    if (key == "format" || key == "version") return false;  // read with the envelope
    if (key == "name") {
      file.Name = source.String(Quoted("name"));
      if (const std::string problem = NameProblem(file.Name); !problem.empty()) {
        // The line is added while ValueAt still belongs to the name.
        Refuse(problem + source.AtLine());
      }
    } else if (key == "item") {
      file.Item = ReadItem(source);
      item = true;
    } else if (key == "options") {
      file.Options = ReadOptions(source);
      options = true;
    } else if (key == "schedule") {
      file.Ranges = ReadSchedule(source);
      schedule = true;
    } else if (key == "smiths") {
      // Stays unset when the file has no such key, which WriteItemFile keeps apart from a list
      // that is present.
      file.Smiths = item_file::ReadSmithRows(source);
    } else {
      return false;
    }
    return true;
  });
  Require(item, {}, "item");
  Require(options, {}, "options");
  Require(schedule, {}, "schedule");
  return file;
}

std::string SyntaxProblem(const json::SyntaxError& error) {
  const std::string where = " (строка " + Number(static_cast<std::uint32_t>(error.Line)) +
                            ", столбец " + Number(static_cast<std::uint32_t>(error.Column)) + ")";
  // A text that simply stops gets its own wording, since a file cut short is a different trouble
  // from one that was never JSON.
  if (error.Truncated) return "файл обрывается" + where;
  return "это не JSON: " + error.What + where;
}

void AppendMember(std::string& out, const char* key, std::int64_t value, bool last = false) {
  out += "    \"";
  out += key;
  out += "\": ";
  json::AppendInteger(out, value);
  // JSON allows no comma after the last member, so the caller has to mark it.
  out += last ? "\n" : ",\n";
}

}  // namespace

// Gives the first problem found, or the empty text. The maximum durability is tested first because
// the schedule's checks compute with max - 1.
std::string ItemFileProblem(const ItemFile& file, bool wholeSchedule) {
  const Item& item = file.Item;
  if (item.MaxDurability < 1 || item.MaxDurability > kMaxSupportedDurability) {
    return item_file::BoundsProblem(Quoted("item.max_durability"), item.MaxDurability, 1,
                                    kMaxSupportedDurability);
  }
  if (item.CurrentDurability > item.MaxDurability) {
    return "текущая прочность " + Number(item.CurrentDurability) + " больше максимальной " +
           Number(item.MaxDurability);
  }
  if (item.MaxDurability > item.NewMaxDurability) {
    return "максимальная прочность " + Number(item.MaxDurability) +
           " больше максимальной прочности нового предмета " + Number(item.NewMaxDurability);
  }
  if (std::string problem = NameProblem(file.Name); !problem.empty()) return problem;
  if (std::string problem = ScheduleProblem(file.Ranges, item.MaxDurability, wholeSchedule);
      !problem.empty()) {
    return problem;
  }
  if (file.Smiths) return item_file::SmithRowsProblem(*file.Smiths);
  return {};
}

// Checks nothing itself: whether the result can be read back depends on the file having passed
// ItemFileProblem.
std::string WriteItemFile(const ItemFile& file) {
  std::string out;
  // An estimate to spare reallocations; a longer text still grows the string as usual.
  out.reserve(512 + file.Ranges.size() * 72 + (file.Smiths ? file.Smiths->size() * 72 : 0));
  out += "{\n  \"format\": ";
  json::AppendString(out, kFormat);
  out += ",\n  \"version\": ";
  json::AppendInteger(out, kItemFileVersion);
  out += ",\n  \"name\": ";
  json::AppendString(out, file.Name);
  out += ",\n  \"item\": {\n";
  const Item& item = file.Item;
  // The numbers are widened to 64 bits on the way, so an unsigned 4294967295 is written as that
  // and not as -1.
  AppendMember(out, "current_durability", item.CurrentDurability);
  AppendMember(out, "max_durability", item.MaxDurability);
  AppendMember(out, "cost", item.Cost);
  AppendMember(out, "selling_price", item.SellingPrice);
  AppendMember(out, "new_max_durability", item.NewMaxDurability, true);
  out += "  },\n  \"options\": {\n    \"with_resale\": ";
  out += file.Options.WithResale ? "true" : "false";
  out += ",\n    \"minimum_search\": ";
  out += file.Options.MinimumSearch ? "true" : "false";
  out += "\n  },\n  \"schedule\": ";
  if (file.Ranges.empty()) {
    out += "[]";
  } else {
    out += "[\n";
    for (std::size_t i = 0; i < file.Ranges.size(); ++i) {
      const RepairRange& range = file.Ranges[i];
      out += "    {\"from\": ";
      json::AppendInteger(out, range.From);
      out += ", \"to\": ";
      json::AppendInteger(out, range.To);
      out += ", \"fee\": ";
      json::AppendInteger(out, range.Fee);
      out += ", \"percent\": ";
      json::AppendInteger(out, range.Percent);
      out += i + 1 < file.Ranges.size() ? "},\n" : "}\n";
    }
    out += "  ]";
  }
  // Without a list the key is left out altogether, and reading the file back gives no list again.
  if (file.Smiths) {
    out += ",\n  \"smiths\": ";
    item_file::AppendSmithRows(out, *file.Smiths);
  }
  out += "\n}\n";
  return out;
}

std::string TooLargeProblem() {
  // Shifting by 20 turns bytes into megabytes.
  return "файл больше " + Number(static_cast<std::uint32_t>(kItemFileLimit >> 20)) +
         " МБ: это не файл предмета";
}

ItemFileReading ReadItemFile(std::string_view text) {
  const auto refused = [](std::string problem) { return ItemFileReading{std::nullopt, std::move(problem)}; };
  // The size is tested first, before anything scans the text.
  if (text.size() > kItemFileLimit) return refused(TooLargeProblem());
  // Lines and columns in later messages are counted from after the mark.
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  // The two marks of UTF-16, low byte first and high byte first. Neither is valid UTF-8, so the
  // test below would refuse them too, but without naming the cause.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    return refused("текст в UTF-16, а не в UTF-8");
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return refused("файл пуст");
  if (const std::optional<std::size_t> bad = json::FirstInvalidUtf8(text)) {
    std::size_t line = 1;
    std::size_t column = 1;
    json::PositionOf(text, *bad, &line, &column);
    return refused("текст не в UTF-8 (строка " + Number(static_cast<std::uint32_t>(line)) +
                   ", столбец " + Number(static_cast<std::uint32_t>(column)) + ")");
  }
  // Just these two kinds of error become a refusal; anything else, such as std::bad_alloc, goes on
  // to the caller.
  try {
    ReadEnvelope(text);
    ItemFile file = ReadContent(text);
    if (std::string problem = ItemFileProblem(file); !problem.empty()) return refused(std::move(problem));
    return {std::move(file), {}};
  } catch (const json::SyntaxError& error) {
    return refused(SyntaxProblem(error));
  } catch (const Refusal& refusal) {
    return refused(refusal.Text);
  }
}

ItemFileMaking MakeItemFile(const ItemTexts& texts, const Options& options,
                            std::span<const RepairRange> ranges, std::string name,
                            bool wholeSchedule) {
  WorkingValues v;
  // No fee is passed, so the smith's fields play no part. A text that does not convert and a
  // shortage of memory end in the same message.
  if (!ReadUnderGuard([&] { ReadItemFields(texts, v); })) {
    return {std::nullopt, messages::kBadNumbers};
  }
  ItemFile file;
  file.Name = std::move(name);
  file.Item = ItemOf(v);
  file.Options = options;
  file.Ranges.assign(ranges.begin(), ranges.end());
  std::string problem = ItemFileProblem(file, wholeSchedule);
  if (!problem.empty()) return {std::nullopt, std::move(problem)};
  return {std::move(file), {}};
}

ItemTexts TextsOf(const Item& item) {
  // The bits are written as a signed number so that TextBits gets the same value back: 4294967295
  // becomes "-1" and reads as 4294967295 again.
  const auto bits = [](std::uint32_t value) { return IntToStr(static_cast<std::int32_t>(value)); };
  return {bits(item.CurrentDurability), bits(item.MaxDurability), IntToStr(item.Cost),
          IntToStr(item.SellingPrice), bits(item.NewMaxDurability)};
}

RangeTexts TextsOf(const RepairRange& range) {
  // The fee goes through the same signed form, while the repair numbers are written unsigned.
  return {IntToStr(static_cast<std::int32_t>(range.Fee)), range.Percent, UIntToStr(range.From),
          UIntToStr(range.To)};
}

// For display only: the stored name stays empty, and WriteItemFile writes it so.
std::string ShownName(const std::string& name) { return name.empty() ? "Без названия" : name; }

}  // namespace calc
