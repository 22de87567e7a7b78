/*
 * Checks how an item and its smiths' schedule are saved as JSON text and read back: the exact
 * layout written, the freedom allowed in reading, the message for each refused text in a table,
 * and the making of a file from the window's texts. The table of good files serves three tests:
 * the round trip writes, reads and rewrites its rows, the opening test adds their ranges to a
 * Session, and the fuzz test damages their texts. A row added there must therefore suit all three.
 * Reading and making answer alike, with either a file or a problem text.
 */
#include "calc/item_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/json.h"
#include "calc/session.h"
#include "item_file_input.h"

namespace {

using calc::ItemFile;
using calc::RepairRange;
using calc::SmithRow;

// ---- Round trips: a file written and read back is the same item, and writes the same text.

struct RoundTripCase {
  const char* name;
  ItemFile file;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Sets Smiths even when rows is empty: a list with no rows is not the same as std::nullopt, and
// ExpectSameFile tells the two apart.
ItemFile WithSmiths(ItemFile file, std::vector<SmithRow> rows) {
  file.Smiths = std::move(rows);
  return file;
}

// The ranges of a row, if it has any, must cover repairs 1 to MaxDurability - 1, or the file's own
// checks refuse it. Their order is free: the extremes have a maximum of 90 and give repairs 1 to
// 89 as 50-89, 1 and 2-49. That order must survive the round trip, as the ranges are compared
// unsorted.
const RoundTripCase kRoundTrips[] = {
    {"defaults", DefaultItemFile()},
    {"no schedule, no name, both boxes clear",
     {"", {80, 80, 29440, 19136, 80}, {false, false}, {}, std::nullopt}},
    {"ranges in the order added, the 32-bit extremes",
     {"Крайности", {0, 90, INT32_MIN, INT32_MAX, UINT32_MAX}, {true, false},
      {{50, 89, UINT32_MAX, 90}, {1, 1, 0, 10}, {2, 49, 2147483648u, 30}}, std::nullopt}},
    {"a name that needs escapes",
     {"Меч \"Зари\" \\ 🗡 / <b>", {1, 2, 5, 6, 2}, {true, true}, {{1, 1, 7, 60}}, std::nullopt}},
    {"maximum durability 1: no repairs", {"Игла", {1, 1, 10, 0, 1}, {false, true}, {}, std::nullopt}},
    {"with the smiths' list",
     WithSmiths(DefaultItemFile(), {{"11776", 60, "", ""}, {"-1", 90, "1", "40"}, {"0", 10, "2", "2"}})},
    {"with the smiths' names",
     WithSmiths(DefaultItemFile(), {{"11776", 60, "", "", "Иван"}, {"9000", 50, "41", "79", "\"Кузня\"\tу моста"}})},
    {"with an empty smiths' list", WithSmiths(DefaultItemFile(), {})},
};

class ItemFileRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ItemFileRoundTrip, ReadsBackTheSameItem) {
  const ItemFile& file = GetParam().file;
  ASSERT_EQ(calc::ItemFileProblem(file), "");
  const std::string text = calc::WriteItemFile(file);
  const calc::ItemFileReading reading = calc::ReadItemFile(text);
  ASSERT_EQ(reading.Problem, "");
  ASSERT_TRUE(reading.File);
  ExpectSameFile(*reading.File, file);
  // Also guards a field that is written but that ExpectSameFile does not compare: if reading lost
  // it, the second text would differ from the first.
  EXPECT_EQ(calc::WriteItemFile(*reading.File), text);
}

INSTANTIATE_TEST_SUITE_P(Files, ItemFileRoundTrip, testing::ValuesIn(kRoundTrips));

// The text is the one docs/items.md shows: one member or range a line, UTF-8 as it is.
TEST(ItemFileText, IsTheDocumentedLayout) {
  ItemFile file = DefaultItemFile();
  file.Smiths = std::vector<SmithRow>{{"11776", 60, "", ""}, {"9000", 50, "41", "79", "Иван"}};
  // The documented text ends in "  ]\n}\n", so inserting before its last 3 characters puts the new
  // member right after the schedule's bracket. The first smith's From, To and Name are empty and
  // their keys are left out; the fee, held as text, is written as a bare number.
  EXPECT_EQ(calc::WriteItemFile(file), std::string(kDefaultText).insert(
                                           kDefaultText.size() - 3,
                                           ",\n  \"smiths\": [\n"
                                           "    {\"fee\": 11776, \"percent\": 60},\n"
                                           "    {\"fee\": 9000, \"percent\": 50, \"from\": 41, \"to\": 79, \"name\": \"Иван\"}\n"
                                           "  ]"));
  EXPECT_EQ(calc::WriteItemFile(DefaultItemFile()), kDefaultText);
}

// What a file holds in another layout, order, with keys a later program may add, a byte-order
// mark and CR LF line ends, reads as the same item.
TEST(ItemFileText, ReadsAnyLayoutOfTheSameValues) {
  const std::string text =
      "\xEF\xBB\xBF{\"schedule\":[{\"percent\":50,\"fee\":9000,\"to\":79,\"from\":41,\"note\":[1,{}]},"
      "{\"from\":1,\"to\":40,\"fee\":11776,\"percent\":60}],\r\n"
      "\"options\":{\"minimum_search\":true,\"with_resale\":true,\"colour\":null},"
      "\"item\":{\"new_max_durability\":80,\"selling_price\":19136,\"cost\":29440,"
      "\"max_durability\":80,\"current_durability\":80},\"version\":1,\"name\":\"\\u041c\\u0435\\u0447\","
      "\"format\":\"tolvenar-item\",\"written_by\":\"Tolvenar 3\"}\r\n";
  const calc::ItemFileReading reading = calc::ReadItemFile(text);
  ASSERT_EQ(reading.Problem, "");
  ItemFile expected = DefaultItemFile();
  // The text lists repairs 41 to 79 first, and reading keeps the file's order of ranges.
  std::swap(expected.Ranges[0], expected.Ranges[1]);
  ExpectSameFile(*reading.File, expected);
}

// The largest schedule the program can hold, every repair at another smith than the last,
// with the longest numbers, stays well below the limit and reads back.
TEST(ItemFileText, LargestScheduleFitsTheLimit) {
  ItemFile file;
  file.Item = {calc::kMaxSupportedDurability, calc::kMaxSupportedDurability, INT32_MIN, INT32_MIN,
               UINT32_MAX};
  file.Options = {true, true};
  file.Name = std::string(calc::kItemNameLimit, 'W');
  // Repairs end at the maximum less 1. The fee alternates between 4294967294 for odd n and
  // 4294967295 for even n, so no two neighbouring ranges could be joined, while both fees keep the
  // full ten digits.
  for (std::uint32_t n = 1; n < calc::kMaxSupportedDurability; ++n) {
    file.Ranges.push_back({n, n, UINT32_MAX - (n % 2), 90});
  }
  const std::string text = calc::WriteItemFile(file);
  // A range with six-digit repair numbers takes a line of 70 bytes, and 900000 of the lines are
  // such; the whole text comes to about 73 million bytes. Longer keys or a wider layout would eat
  // into the tenth kept free here.
  EXPECT_LT(text.size(), calc::kItemFileLimit * 9 / 10);
  const calc::ItemFileReading reading = calc::ReadItemFile(text);
  ASSERT_EQ(reading.Problem, "");
  EXPECT_EQ(reading.File->Ranges.size(), file.Ranges.size());
  EXPECT_EQ(reading.File->Ranges.back(), file.Ranges.back());
}

// ---- Bad files: each refused with exactly this message.

struct BadFileCase {
  const char* name;
  // A std::string and not a character pointer, since the UTF-16 case holds zero bytes. It is built
  // with an explicit length of 6; a pointer alone would end at the first zero.
  std::string text;
  // Compared whole, with its line and column. Columns count characters, not bytes: in the case
  // that is not UTF-8 the two-byte «М» is at column 12 and the bad byte after it at 13. A leading
  // byte-order mark is not counted: the CSV table's first letter is at column 1.
  std::string problem;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// The documented text with one piece replaced.
std::string Changed(std::string_view from, std::string_view to) {
  std::string text(kDefaultText);
  // The first match is the one replaced, so a piece must carry enough around it to be the one
  // meant: "max_durability" with its opening quote cannot match inside new_max_durability.
  const std::size_t at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "no " << from;
  return text.replace(at, from.size(), to);
}

// Nested(2) is "[[]]": the brackets close properly, so depth alone can be the reason to refuse.
// The case of 100 fails at column 75; its first bracket is at column 12, so that is the 64th, and
// the file's own object makes it level 65.
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// The rows also fix which check wins. Size goes before content: 100 MB of spaces is too big, not
// empty. The version goes before the item's values, even when it is told last. A message on a
// single value under the item, options, schedule or smiths ends with its line; one on a missing
// member, or on values that disagree, has none. In the case without repairs the second replacement
// may use an offset from kDefaultText, because the current durability stands before the piece
// already changed.
const BadFileCase kBadFiles[] = {
    // Not a file of an item at all.
    {"empty", "", "файл пуст"},
    {"blank", " \r\n\t", "файл пуст"},
    {"a CSV table", "\xEF\xBB\xBFРемонт;Боев;Цена\r\n0;80;369\r\n",
     "это не JSON: неожиданный символ «Р» (строка 1, столбец 1)"},
    {"a JSON list", "[1, 2]\n", "это не файл предмета: ожидался объект JSON (строка 1, столбец 1)"},
    {"another program's JSON", "{\"name\": \"x\"}", "это не файл предмета: нет «format»"},
    {"another format", Changed("\"tolvenar-item\"", "\"tolvenar-smiths\""),
     "это не файл предмета: «format» — «tolvenar-smiths», а не «tolvenar-item»"},
    {"UTF-16", std::string("\xFF\xFE{\0\"\0", 6), "текст в UTF-16, а не в UTF-8"},
    {"not UTF-8", Changed("\"Меч\"", "\"\xD0\x9C\xC0\xAF\""), "текст не в UTF-8 (строка 4, столбец 13)"},
    {"100 MB of text", std::string(100'000'000, ' '), "файл больше 80 МБ: это не файл предмета"},
    // Versions.
    {"a newer version", Changed("\"version\": 1", "\"version\": 2"),
     "файл формата версии 2, а эта программа читает только версию 1: нужна программа новее"},
    {"a newer version that holds other things",
     "{\"format\": \"tolvenar-item\", \"version\": 7, \"item\": \"Меч\", \"schedule\": {\"1-79\": 11776}}",
     "файл формата версии 7, а эта программа читает только версию 1: нужна программа новее"},
    {"a newer version told last", "{\"item\": \"Меч\", \"format\": \"tolvenar-item\", \"version\": 7}",
     "файл формата версии 7, а эта программа читает только версию 1: нужна программа новее"},
    {"version 0", Changed("\"version\": 1", "\"version\": 0"),
     "«version»: 0 — нет такой версии формата (строка 3)"},
    {"a version that is no number", Changed("\"version\": 1", "\"version\": \"1\""),
     "«version»: ожидалось целое число (строка 3)"},
    {"a version that is no whole number", Changed("\"version\": 1", "\"version\": 1.0"),
     "«version»: ожидалось целое число (строка 3)"},
    {"no version", Changed("  \"version\": 1,\n", ""), "нет «version»"},
    // Truncated, and other broken JSON.
    {"truncated in a number", std::string(kDefaultText.substr(0, kDefaultText.find("29440") + 3)),
     "файл обрывается (строка 8, столбец 16)"},
    {"truncated in a string", std::string(kDefaultText.substr(0, kDefaultText.find("Меч") + 4)),
     "файл обрывается (строка 4, столбец 14)"},
    {"truncated in a literal", std::string(kDefaultText.substr(0, kDefaultText.find("true") + 2)),
     "файл обрывается (строка 13, столбец 22)"},
    {"the last brace missing", std::string(kDefaultText.substr(0, kDefaultText.size() - 2)),
     "файл обрывается (строка 20, столбец 1)"},
    {"text after the end", std::string(kDefaultText) + "x",
     "это не JSON: лишний текст после конца (строка 21, столбец 1)"},
    {"a comma after the last range", Changed("\"percent\": 50}", "\"percent\": 50},"),
     "это не JSON: неожиданный символ «]» (строка 19, столбец 3)"},
    {"no colon", Changed("\"cost\": ", "\"cost\" "),
     "это не JSON: ожидалось «:» (строка 8, столбец 12)"},
    {"a key without quotes", Changed("\"cost\"", "cost"),
     "это не JSON: ожидалось имя в кавычках (строка 8, столбец 5)"},
    {"a lone surrogate", Changed("\"Меч\"", "\"\\ud800x\""),
     "это не JSON: неверная escape-последовательность (строка 4, столбец 12)"},
    {"a tab in a string", Changed("\"Меч\"", "\"М\tч\""),
     "это не JSON: управляющий символ U+0009 в строке (строка 4, столбец 13)"},
    {"a number with a leading zero", Changed("29440", "029440"),
     "это не JSON: ожидалась «,» или «}» (строка 8, столбец 14)"},
    {"nested too deep", Changed("\"name\"", "\"extra\": " + Nested(100) + ", \"name\""),
     "это не JSON: слишком глубокая вложенность (строка 4, столбец 75)"},
    // Values.
    {"a maximum durability above the supported", Changed("\"max_durability\": 80", "\"max_durability\": 2000000"),
     "«item.max_durability»: 2000000 — вне пределов от 1 до 1048559 (строка 7)"},
    {"a maximum durability of 0", Changed("\"max_durability\": 80", "\"max_durability\": 0"),
     "«item.max_durability»: 0 — вне пределов от 1 до 1048559 (строка 7)"},
    {"a cost beyond 32 bits", Changed("29440", "3000000000"),
     "«item.cost»: 3000000000 — вне пределов от -2147483648 до 2147483647 (строка 8)"},
    {"a cost beyond 64 bits", Changed("29440", "123456789012345678901234"),
     "«item.cost»: 123456789012345678901234 — вне пределов от -2147483648 до 2147483647 (строка 8)"},
    {"a cost with a fraction", Changed("29440", "29440.5"), "«item.cost»: ожидалось целое число (строка 8)"},
    {"a negative current durability", Changed("\"current_durability\": 80", "\"current_durability\": -5"),
     "«item.current_durability»: -5 — отрицательное число (строка 6)"},
    {"a negative count beyond 64 bits", Changed("\"current_durability\": 80", "\"current_durability\": -99999999999999999999"),
     "«item.current_durability»: -99999999999999999999 — отрицательное число (строка 6)"},
    {"a negative fee", Changed("\"fee\": 9000", "\"fee\": -9000"),
     "«schedule», интервал 2, «fee»: -9000 — отрицательное число (строка 18)"},
    {"a negative repair number", Changed("\"from\": 41", "\"from\": -41"),
     "«schedule», интервал 2, «from»: -41 — отрицательное число (строка 18)"},
    {"repair 0", Changed("\"from\": 1,", "\"from\": 0,"),
     "«schedule», интервал 1, «from»: 0 — вне пределов от 1 до 4294967295 (строка 17)"},
    {"a percent not in the list", Changed("\"percent\": 50", "\"percent\": 65"),
     "«schedule», интервал 2, «percent»: процент 65 не из списка 10, 20, … 90 (строка 18)"},
    {"a current durability above the maximum", Changed("\"current_durability\": 80", "\"current_durability\": 90"),
     "текущая прочность 90 больше максимальной 80"},
    {"a maximum above the new item's", Changed("\"new_max_durability\": 80", "\"new_max_durability\": 70"),
     "максимальная прочность 80 больше максимальной прочности нового предмета 70"},
    {"resale as a word", Changed("\"with_resale\": true", "\"with_resale\": \"да\""),
     "«options.with_resale»: ожидалось true или false (строка 13)"},
    {"the name a number", Changed("\"Меч\"", "7"), "«name»: ожидалась строка (строка 4)"},
    {"a name too long", Changed("\"Меч\"", "\"" + std::string(201, 'x') + "\""),
     "«name»: длиннее 200 знаков (строка 4)"},
    {"a name of two lines", Changed("\"Меч\"", "\"Меч\\nЗари\""),
     "«name»: в названии управляющий символ (строка 4)"},
    // Members.
    {"a member missing", Changed("    \"cost\": 29440,\n", ""), "«item»: нет «cost»"},
    {"no schedule", Changed("\"schedule\"", "\"plan\""), "нет «schedule»"},
    {"a member twice", Changed("\"cost\": 29440,", "\"cost\": 29440, \"cost\": 1,"),
     "«item»: «cost» указан второй раз (строка 8)"},
    {"the item a list", Changed("\"item\": {", "\"item\": [1], \"unused\": {"),
     "«item»: ожидался объект (строка 5)"},
    {"the schedule an object", Changed("\"schedule\": [", "\"schedule\": {\"a\": 1}, \"unused\": ["),
     "«schedule»: ожидался список (строка 16)"},
    {"a range a number", Changed("{\"from\": 1, \"to\": 40, \"fee\": 11776, \"percent\": 60}", "40"),
     "«schedule», интервал 1: ожидался объект (строка 17)"},
    {"a range without its fee", Changed("\"fee\": 9000, ", ""), "«schedule», интервал 2: нет «fee»"},
    // The schedule.
    {"overlapping ranges", Changed("\"from\": 41", "\"from\": 35"),
     "«schedule», интервалы 1 и 2: ремонты с 1 по 40 и с 35 по 79 перекрываются"},
    {"the same range twice", Changed("\"from\": 41, \"to\": 79, \"fee\": 9000", "\"from\": 1, \"to\": 40, \"fee\": 9000"),
     "«schedule», интервалы 1 и 2: ремонты с 1 по 40 и с 1 по 40 перекрываются"},
    {"repairs missing between ranges", Changed("\"from\": 41", "\"from\": 45"),
     "нет кузнеца для ремонтов с 41 по 44"},
    {"the last repair missing", Changed("\"to\": 79", "\"to\": 78"), "нет кузнеца для ремонта 79"},
    {"the first repair missing", Changed("\"from\": 1,", "\"from\": 2,"), "нет кузнеца для ремонта 1"},
    {"a range past the last repair", Changed("\"to\": 79", "\"to\": 80"),
     "«schedule», интервал 2: ремонт 80 — после последнего ремонта предмета, 79"},
    {"an empty range", Changed("\"to\": 79", "\"to\": 30"),
     "«schedule», интервал 2: ремонты с 41 по 30 — пустой интервал"},
    {"a range for an item without repairs",
     Changed("\"max_durability\": 80", "\"max_durability\": 1").replace(kDefaultText.find("\"current_durability\": 80") + 22, 2, "1"),
     "«schedule», интервал 1: у предмета с максимальной прочностью 1 ремонтов нет"},
    // The smiths' list.
    {"a smith's percent not in the list",
     Changed("\n  ]\n}", "\n  ],\n  \"smiths\": [\n    {\"fee\": 1, \"percent\": 65}\n  ]\n}"),
     "«smiths», кузнец 1 списка, «percent»: процент 65 не из списка 10, 20, … 90 (строка 21)"},
    {"a smith with one end of a range",
     Changed("\n  ]\n}", "\n  ],\n  \"smiths\": [{\"fee\": 1, \"percent\": 60}, {\"fee\": 1, \"percent\": 60, \"from\": 3}]\n}"),
     "«smiths», кузнец 2 списка: нет «to»"},
    {"a smith with an empty range",
     Changed("\n  ]\n}", "\n  ],\n  \"smiths\": [{\"fee\": 1, \"percent\": 60, \"from\": 3, \"to\": 2}]\n}"),
     "«smiths», кузнец 1 списка: ремонты с 3 по 2 — пустой интервал"},
};

class ItemFileBad : public testing::TestWithParam<BadFileCase> {};

TEST_P(ItemFileBad, IsRefusedWithItsMessage) {
  const calc::ItemFileReading reading = calc::ReadItemFile(GetParam().text);
  EXPECT_FALSE(reading.File);
  EXPECT_EQ(reading.Problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Files, ItemFileBad, testing::ValuesIn(kBadFiles));

// ---- The window's item, to be saved: the add's reading of the fields, then the file's checks.

struct MakingCase {
  const char* name;
  // An empty {} keeps the texts ItemTexts starts with; their maximum durability is 80, since
  // repairs 1 to 79 make a whole schedule for them. A field is std::nullopt when its text could
  // not be got.
  calc::ItemTexts texts;
  std::vector<RepairRange> ranges;
  // When false, a schedule that leaves repairs without a smith is accepted. An empty schedule
  // passes even when this is true, as the row before any add shows.
  bool wholeSchedule = true;
  std::string problem;
};

void PrintTo(const MakingCase& c, std::ostream* os) { *os << c.name; }

// The texts are converted more loosely than the numbers of a file: "$50" and "0x50" both mean 80,
// and a negative text in an unsigned field wraps in 32 bits. So "-1" as the new item's maximum is
// 4294967295 and passes, while "-5" as the current durability is 4294967291 and is refused for
// exceeding the maximum, not for its sign as in a file. The messages name no line, as there is no
// text to point into.
const MakingCase kMakings[] = {
    {"the defaults before any add", {}, {}, true, ""},
    {"the defaults added", {}, {{1, 79, 11776, 60}}, true, ""},
    {"hexadecimal and negative texts", {"$50", "0x50", "-1", "-29440", "-1"}, {}, true, ""},
    {"a field that does not convert", {"80", "80", "29 440", "19136", "80"}, {}, true,
     "Возможно, неправильно указаны числа!"},
    {"a field it could not get", {"80", std::nullopt, "29440", "19136", "80"}, {}, true,
     "Возможно, неправильно указаны числа!"},
    {"a schedule still missing repairs", {}, {{1, 40, 11776, 60}}, true, "нет кузнеца для ремонтов с 41 по 79"},
    {"the same, for a comparison", {}, {{1, 40, 11776, 60}}, false, ""},
    {"a maximum durability above the supported", {"80", "2000000", "1", "1", "2000000"}, {}, true,
     "«item.max_durability»: 2000000 — вне пределов от 1 до 1048559"},
    {"a negative current durability", {"-5", "80", "1", "1", "80"}, {}, true,
     "текущая прочность 4294967291 больше максимальной 80"},
};

class ItemFileMaking : public testing::TestWithParam<MakingCase> {};

TEST_P(ItemFileMaking, ChecksTheWindowsItem) {
  const MakingCase& c = GetParam();
  const calc::ItemFileMaking made =
      calc::MakeItemFile(c.texts, {true, true}, c.ranges, "Меч", c.wholeSchedule);
  EXPECT_EQ(made.Problem, c.problem);
  EXPECT_EQ(made.File.has_value(), c.problem.empty());
  if (!made.File) return;
  // Its fields' texts convert back to the same item.
  const calc::ItemFileMaking again =
      calc::MakeItemFile(calc::TextsOf(made.File->Item), {true, true}, c.ranges, "Меч", c.wholeSchedule);
  ASSERT_TRUE(again.File);
  // Items are compared, not texts: an item holds the value 80 but not whether it was typed as "80"
  // or "$50".
  EXPECT_EQ(again.File->Item, made.File->Item);
}

INSTANTIATE_TEST_SUITE_P(Texts, ItemFileMaking, testing::ValuesIn(kMakings));

// Opening re-makes the window through the adds: a Clear, the fields' texts, one AddRange per
// range in the file's order. The session then holds the item's schedule and table rows, as it
// did when the file was saved.
TEST(ItemFileOpening, AddsMakeTheSameSchedule) {
  for (const RoundTripCase& c : kRoundTrips) {
    // This is a plain loop over the table, so the trace is what tells which row failed.
    SCOPED_TRACE(c.name);
    const ItemFile& file = c.file;
    calc::Session session;
    session.Clear();
    const calc::ItemTexts texts = calc::TextsOf(file.Item);
    // AddRange has to take ranges in any order: the extremes begin with repairs 50 to 89 while 1
    // to 49 still have no smith.
    for (const RepairRange& range : file.Ranges) {
      const calc::Outcome outcome = session.AddRange(texts, calc::TextsOf(range));
      ASSERT_EQ(outcome.Message, "");
    }
    // Puts the session's own ranges through the checks made on saving, so that an item just opened
    // is known to be one that can be saved again.
    const calc::ItemFileMaking made = calc::MakeItemFile(
        texts, file.Options, session.Repairs().Ranges(), file.Name, !file.Ranges.empty());
    ASSERT_EQ(made.Problem, "");
    calc::Schedule expected(static_cast<std::int32_t>(file.Item.MaxDurability), file.Ranges);
    // Without ranges there was no add, so the session never received the item's texts and has no
    // schedule to compare with the expected one.
    if (!file.Ranges.empty()) {
      EXPECT_EQ(session.Repairs(), expected);
    }
    EXPECT_EQ(session.ItemLocked(), !file.Ranges.empty());
  }
}

// ---- The reader under random damage: whatever the text, it answers, and what it accepts
// is an item that passes its checks and writes back to a text that reads the same.

std::string Mutated(std::string text, std::mt19937& random) {
  // Pieces that reach the reader's edges: half of a surrogate pair, a lone lead byte beside a
  // complete two-byte character, a number with an exponent or past 32 bits, and members that can
  // repeat a key.
  static const char* const kPieces[] = {"{", "}", "[", "]", ",", ":", "\"", "-", "0", "1e5",
                                        "\\u", "\\ud83d", "null", "true", "\n", "9999999999",
                                        "\xD0", "\xC3\xA9", " ", "\"fee\": 1", "\"from\": 2"};
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int step = 0; step < steps; ++step) {
    // May equal the length, the place after the last byte, so that a piece can be appended. The
    // cases below must allow for it: a byte change does nothing there, and erase() accepts the
    // position and removes nothing.
    const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 6) {
      case 0:  // a byte changed
        if (!text.empty() && at < text.size()) text[at] = static_cast<char>(random());
        break;
      case 1:  // a piece of JSON put in
        text.insert(at, kPieces[random() % std::size(kPieces)]);
        break;
      case 2:  // some bytes gone
        text.erase(at, 1 + random() % 8);
        break;
      case 3:  // cut short
        // The position is at most the length, so this can only shorten. A cut at 0 leaves an empty
        // text, which the later steps and the reader must accept.
        text.resize(at);
        break;
      case 4:  // a run repeated
        text.insert(at, text.substr(random() % (text.size() + 1), random() % 40));
        break;
      default:  // a digit changed, so that values move rather than break
        // Changes the first digit at or after the position, if there is one: a fee of 11776 may
        // become 41776. The digit drawn can equal the old one, which leaves the text as it was.
        for (std::size_t i = at; i < text.size(); ++i) {
          if (text[i] >= '0' && text[i] <= '9') {
            text[i] = static_cast<char>('0' + random() % 10);
            break;
          }
        }
    }
  }
  return text;
}

TEST(ItemFileFuzz, DamagedTextsAreReadOrRefused) {
  std::vector<std::string> seeds;
  for (const RoundTripCase& c : kRoundTrips) seeds.push_back(calc::WriteItemFile(c.file));
  int accepted = 0;
  for (std::uint32_t seed = 1; seed <= 30000; ++seed) {
    // A new generator for each text, so the seed printed on a failure is enough to make that text
    // again without the ones before it.
    std::mt19937 random(seed);
    const std::string text = Mutated(seeds[seed % seeds.size()], random);
    const calc::ItemFileReading reading = calc::ReadItemFile(text);
    ASSERT_EQ(reading.File.has_value(), reading.Problem.empty()) << "seed " << seed;
    // Messages quote pieces of the text, such as an unexpected character or the value of «format»,
    // so damaged bytes could find their way into them.
    if (!reading.File) {
      // A message a box can show: UTF-8, on one line.
      ASSERT_FALSE(calc::json::FirstInvalidUtf8(reading.Problem)) << "seed " << seed;
      ASSERT_EQ(reading.Problem.find('\n'), std::string::npos) << "seed " << seed;
      continue;
    }
    ++accepted;
    // Reading must have applied the item's own checks, such as no gaps or overlaps between ranges,
    // and not only those of the JSON form.
    ASSERT_EQ(calc::ItemFileProblem(*reading.File), "") << "seed " << seed;
    const calc::ItemFileReading again = calc::ReadItemFile(calc::WriteItemFile(*reading.File));
    ASSERT_TRUE(again.File) << "seed " << seed << ": " << again.Problem;
    // Compared by field, since the damaged text may differ in spacing or extra keys from the one
    // written.
    ExpectSameFile(*again.File, *reading.File);
  }
  // Damage that leaves a file readable is part of what is tried.
  EXPECT_GT(accepted, 100);
}

}  // namespace
