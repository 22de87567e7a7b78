#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "item.h"
#include "item_fields.h"

namespace calc {

// The list of smiths a player knows, as the smith-choosing window holds it, and its reading
// into a search problem. The search itself is in smith_search.h.
//
// Use: ReadSmithList(item, withResale, rows); when it gives a message, show it (Row names the
// row it is about, if any) and stop; else pass Problem to FindCheapestSchedule. The session
// (session.h) does both for a front end.

// One row of the list, as the user entered it: a plain value, which a file may keep. Written
// {fee, percent, from, to, name}, the name last, so that a row without one reads as before.
struct SmithRow {
  SmithRow() = default;
  SmithRow(std::string fee, std::uint32_t percent, std::string from = {}, std::string to = {},
           std::string name = {})
      : Fee(std::move(fee)),
        Percent(percent),
        From(std::move(from)),
        To(std::move(to)),
        Name(std::move(name)) {}

  std::string Fee;            // "За ремонт", converted as the main window's fee
  std::uint32_t Percent = 0;  // "%Ремонта": 10, 20, ... 90; any other value counts as bad numbers
  // "Ремонты с" and "по": the repair numbers for which this smith is available. Both blank
  // (empty or spaces only): every repair. One blank alone does not convert, as an empty field
  // does not when repairs are added: bad numbers.
  std::string From;
  std::string To;
  // "Имя": how the player calls the smith, any text; blank, the smith is called by its row
  // number.
  std::string Name;

  bool operator==(const SmithRow&) const = default;
};

// The list's columns, in the order the smiths' window shows them.
enum class SmithColumn : std::uint8_t { Name, Fee, Percent, From, To };
inline constexpr int kSmithColumns = 5;

// The column's title: "Имя", "За ремонт", "%Ремонта", "Ремонты с", "по".
const char* SmithColumnTitle(SmithColumn column);

// How the verdict calls the smith of a row (0-based): its name in quotes when it has one
// ("«Иван»"), else its row number as the list shows it ("№ 2", a no-break space after the
// sign). After "кузнец", "кузнеца" or "кузнецов", which takes no case ending from either.
std::string SmithCalled(const SmithRow& row, std::size_t index);

// One smith of the list as the search takes it. From > To: available for no repair.
struct Smith {
  std::size_t Row = 0;  // index in the list
  std::uint32_t Fee = 0;
  std::uint32_t Percent = 0;
  std::uint32_t From = 0;
  std::uint32_t To = 0;  // at most MaxDurability - 1, lowered as adding lowers it
};

// A list that passed every check: the item, whether its resale counts ("Учесть продажу"), and
// its smiths, in list order.
struct SmithProblem {
  calc::Item Item;
  bool WithResale = false;
  std::vector<Smith> Smiths;
};

struct SmithListReading {
  std::optional<SmithProblem> Problem;  // set exactly when Message is empty
  std::string Message;                  // the message box's text when a check rejected
  std::optional<std::size_t> Row;       // the row the message is about, if one
  std::optional<SmithColumn> Column;    // and the cell of it, when one cell is at fault
};

// Reads the item from the main window's item fields with the conversions and checks adding
// repairs uses, then the list. The checks run in this order, and the first that rejects gives
// its message:
//  1. the item: a field that does not convert, "Возможно, неправильно указаны числа!"; a current
//     durability above the maximum or a maximum above the new item's maximum, "Стартовая
//     прочность больше максимальной!"; an item above the supported maximum durability throws
//     RangeError, as adding does;
//  2. an empty list: "Не указано ни одного кузнеца!";
//  3. each row from the top: a fee, "с" or "по" that does not convert or a percent that is not
//     one of the list's, "Возможно, неправильно указаны числа!" followed by the cell
//     (BadNumbersInCell), checked in that order; a range adding would refuse
//     (1 <= с <= по <= maximum durability), "Неправильно указаны границы интервала ремонтов!".
//     A "по" equal to the maximum durability is lowered to one below it;
//  4. coverage: the first repair number N from 1 to the maximum durability - 1 that no row
//     covers, "Нет кузнеца для ремонта N!".
SmithListReading ReadSmithList(const ItemTexts& item, bool withResale,
                               std::span<const SmithRow> rows);

// A new row of the list as "Добавить" makes it: the fee and the percent the main form shows (a
// percent the list does not offer gives its default one), for every repair. OutOfMemoryError
// for a fee text the form could not get.
SmithRow NewSmithRow(const RangeTexts& range);

// "Нет кузнеца для ремонта N!"
std::string NoSmithForRepair(std::uint32_t repair);

// "Возможно, неправильно указаны числа! Строка 2, столбец «За ремонт».": the main window's
// message, then the cell that does not convert (the row 0-based, shown as the list numbers it).
std::string BadNumbersInCell(std::size_t row, SmithColumn column);

// Whether a character typed into a cell of the fee or a repair number could still be part of
// a text that converts (convert.h: spaces, a sign, decimal and hexadecimal digits, "$", "x").
// A cell refuses any other as it is typed; "Подобрать" judges the whole text.
bool MayBeInNumber(char32_t c);

}  // namespace calc
