// What the smiths' window says of a schedule found: the verdict, line by line, through the
// session as the window gets it.
#include "calc/smith_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/smith_list.h"

namespace {

using calc::SmithRow;
using Lines = std::vector<std::string>;

// One search input with the complete verdict expected for it. The order of the smiths matters: one
// without a name is called by its place in the list, counted from 1, as №2 and №3 are in
// OneRepairThenSell.
struct VerdictCase {
  // Also becomes the suffix of the generated test's name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  calc::ItemTexts item;
  bool resale;
  std::vector<SmithRow> smiths;
  Lines lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VerdictCase; a failure then prints the case's name instead of its raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class SmithVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(SmithVerdictTest, SaysWhatToDo) {
  const VerdictCase& c = GetParam();
  calc::Session session;
  // The list goes in before the search, which takes the item and options as arguments but the
  // smiths from the session.
  session.Smiths() = c.smiths;
  ASSERT_EQ(session.FindCheapestSmiths(c.item, calc::Options{c.resale, false}), calc::Outcome{});
  ASSERT_NE(session.Verdict(), nullptr);
  EXPECT_EQ(session.Verdict()->Lines(), c.lines);
}

// A maximum durability of 80 allows 79 repairs, hence the ranges ending at 79 below.
const calc::ItemTexts kDefaults;  // 80 / 80, 29440, 19136, 80

// The figures can be checked by hand: money spent, less resale if counted, divided by uses,
// fraction dropped, plus 1. NamedSmiths spends 29440 + 14 * 5000 = 99440 over 383 uses: 259 + 1 =
// 260. OneRepairThenSell has 3244 - 1339 = 1905 over 12 uses: 158 + 1 = 159. In TwoSmithsInTurn an
// eleventh repair gives 77440 / 323, again 240: the advice stops at the fewest repairs on a tie,
// while the last line names the later state.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmithVerdictTest,
    testing::Values(
        // Named smiths, the advice up to the stop only, the rest's smiths said apart.
        VerdictCase{"NamedSmiths", kDefaults, false,
                    {{"11776", 60, "", "", "Иван"}, {"5000", 30, "", "", "Петр"},
                     {"20000", 90, "", ""}},
                    {"Дешевле всего: 260 за бой после 14 ремонтов",
                     "Боев к этому времени: 383",
                     "Потрачено: 99\u00A0440 — предмет 29\u00A0440 и ремонты 70\u00A0000",
                     "Чините 14 раз: ремонты 1–14 у кузнеца «Петр», дальше не чините.",
                     "Ремонты 15–79 в расписании для главного окна — у кузнецов «Петр» и «Иван»: "
                     "они нужны только расчету, чинить дальше невыгодно.",
                     "С поиском минимума расчет покажет 260 после 16 ремонтов."}},
        // With resale, selling at once is cheapest: no repair, said plainly.
        VerdictCase{"SellAtOnce", kDefaults, true, {{"11776", 60, "", ""}},
                    {"Дешевле всего: 129 за бой без ремонтов",
                     "Боев к этому времени: 80",
                     "Потрачено: 29\u00A0440 — цена предмета",
                     "Продать его тогда можно за 19\u00A0136",
                     "Не чините: дешевле всего продать предмет сразу.",
                     "Ремонты 1–79 в расписании для главного окна — у кузнеца №\u00A01: они "
                     "нужны только расчету, чинить невыгодно.",
                     "С поиском минимума расчет покажет то же."}},
        // One repair, then sell; the rest's three smiths named.
        VerdictCase{"OneRepairThenSell", {"8", "8", "2944", "1913", "10"}, true,
                    {{"300", 50, "1", "3", "Иван"}, {"800", 90, "2", "7"}, {"100", 20, "4", "8"}},
                    {"Дешевле всего: 159 за бой после 1 ремонта",
                     "Боев к этому времени: 12",
                     "Потрачено: 3\u00A0244 — предмет 2\u00A0944 и ремонты 300",
                     "Продать его тогда можно за 1\u00A0339",
                     "Чините 1 раз: ремонт 1 у кузнеца «Иван», затем продайте.",
                     "Ремонты 2–7 в расписании для главного окна — у кузнецов «Иван», №\u00A03 и "
                     "№\u00A02: они нужны только расчету, чинить дальше невыгодно.",
                     "С поиском минимума расчет покажет то же."}},
        // A cheaper smith for the first repairs only: the advice names both in turn.
        VerdictCase{"TwoSmithsInTurn", kDefaults, false,
                    {{"5000", 30, "", "", "Петр"}, {"4000", 30, "1", "7", "Иван"}},
                    {"Дешевле всего: 240 за бой после 10 ремонтов",
                     "Боев к этому времени: 302",
                     "Потрачено: 72\u00A0440 — предмет 29\u00A0440 и ремонты 43\u00A0000",
                     "Чините 10 раз: ремонты 1–7 у кузнеца «Иван», 8–10 у кузнеца «Петр», дальше "
                     "не чините.",
                     "Ремонты 11–79 в расписании для главного окна — у кузнеца «Петр»: они нужны "
                     "только расчету, чинить дальше невыгодно.",
                     "С поиском минимума расчет покажет 240 после 11 ремонтов."}}),
    [](const testing::TestParamInfo<VerdictCase>& p) { return std::string(p.param.name); });

// The start state's cost of one use wraps and no later state fits 32 bits: no answer, and no
// advice that rests on wrapped sums.
TEST(SmithVerdict, NoStateThatCountsGivesNoAdvice) {
  calc::Session session;
  session.Smiths() = {{"1", 90, "", ""}};
  // 2147483647 / 1 + 1 is 2^31, one past the 32-bit maximum, and the first repair's fee of 1 takes
  // the money spent there too.
  const calc::ItemTexts item{"1", "4", "2147483647", "0", "4"};
  // Having no answer is not an error: the search still returns the default outcome and leaves a
  // verdict to read.
  ASSERT_EQ(session.FindCheapestSmiths(item, calc::Options{false, false}), calc::Outcome{});
  ASSERT_NE(session.Verdict(), nullptr);
  ASSERT_TRUE(session.Found()->StartWraps);
  const Lines lines = session.Verdict()->Lines();
  ASSERT_FALSE(lines.empty());
  // With a start position of 0, rfind can match only at the beginning, so this checks the prefix.
  EXPECT_EQ(lines.front().rfind("Ответа нет:", 0), 0u) << lines.front();
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("Чините"), std::string::npos) << line;
    EXPECT_EQ(line.find("Дешевле всего"), std::string::npos) << line;
  }
}

// Reasons are bit flags. One flag takes the singular verb, several the plural.
TEST(SmithVerdict, StaleLineSaysWhy) {
  EXPECT_EQ(calc::StaleLine(calc::kFresh), "");
  EXPECT_EQ(calc::StaleLine(calc::kItemChanged),
            "Ответ устарел: изменился предмет в главном окне. Нажмите «Подобрать» снова.");
  EXPECT_EQ(calc::StaleLine(calc::kListChanged),
            "Ответ устарел: изменился список кузнецов. Нажмите «Подобрать» снова.");
  // Several reasons are listed as item, resale, list, with "и" before the last.
  EXPECT_EQ(calc::StaleLine(calc::kItemChanged | calc::kResaleChanged | calc::kListChanged),
            "Ответ устарел: изменились предмет в главном окне, «Учесть продажу» и список "
            "кузнецов. Нажмите «Подобрать» снова.");
}

// The session knows what changed since the search: the item's texts, the resale box, the list.
TEST(SmithVerdict, SessionTellsAStaleAnswer) {
  calc::Session session;
  session.Smiths() = {{"11776", 60, "", ""}};
  calc::ItemTexts item;
  const calc::Options options{false, false};
  ASSERT_EQ(session.FindCheapestSmiths(item, options), calc::Outcome{});
  EXPECT_EQ(session.FoundStaleness(item, options), calc::kFresh);
  item.Cost = "30000";
  EXPECT_EQ(session.FoundStaleness(item, options), calc::kItemChanged);
  // The cost still differs here, so both flags are expected together.
  EXPECT_EQ(session.FoundStaleness(item, calc::Options{true, false}),
            calc::kItemChanged | calc::kResaleChanged);
  // Putting the old text back clears the item flag: staleness compares current input with what was
  // searched, not whether an edit ever happened.
  item.Cost = calc::ItemTexts{}.Cost;
  // A name changes no cost, yet it counts as a list change, since the verdict's lines quote it.
  session.Smiths()[0].Name = "Иван";
  EXPECT_EQ(session.FoundStaleness(item, options), calc::kListChanged);
}

}  // namespace
