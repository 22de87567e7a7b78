#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "item.h"
#include "item_fields.h"
#include "schedule.h"
#include "smith_list.h"

namespace calc {

// An item kept in a file: JSON with a format version, UTF-8, one range a line, so that players
// can read it, diff it and share it in a message (docs/items.md has the format). Opening it
// re-makes the window as the user would type and add it; this is only the text.

inline constexpr int kItemFileVersion = 1;
// No item file the program writes comes near this (a million ranges take under 75 MB); a
// larger file is refused before it is read.
inline constexpr std::size_t kItemFileLimit = std::size_t{80} << 20;
// The longest name, in characters.
inline constexpr std::size_t kItemNameLimit = 200;

// What an item file holds.
struct ItemFile {
  std::string Name;  // may be empty
  calc::Item Item;
  calc::Options Options;
  // The schedule as the adds make it, in the order they are added: none, or every repair
  // number from 1 to the maximum durability - 1 exactly once.
  std::vector<RepairRange> Ranges;
  // The list of "Подбор кузнецов", when the user saved it with the item.
  std::optional<std::vector<SmithRow>> Smiths;
};

// The file's text, in the layout docs/items.md shows. The file must pass ItemFileProblem.
std::string WriteItemFile(const ItemFile& file);

// A file read: the item, or what is wrong with the text (in Russian, in lower case, with the
// line where it helps), which a front end shows after the file's name.
struct ItemFileReading {
  std::optional<ItemFile> File;
  std::string Problem;
};
ItemFileReading ReadItemFile(std::string_view text);
// The problem of a file above kItemFileLimit, for a front end that sees its size before it
// reads it.
std::string TooLargeProblem();

// What keeps an item from being written to a file or opened from one, or the empty text: its
// values out of what the window's adds accept, a range outside the item, ranges that overlap,
// repair numbers no range covers (`wholeSchedule`: unless there are no ranges at all).
std::string ItemFileProblem(const ItemFile& file, bool wholeSchedule = true);

// The item of the main window's fields, boxes and schedule, to be saved or compared: the
// fields read as adding repairs reads them ("Возможно, неправильно указаны числа!" when one
// does not convert), then ItemFileProblem.
struct ItemFileMaking {
  std::optional<ItemFile> File;
  std::string Problem;
};
ItemFileMaking MakeItemFile(const ItemTexts& texts, const Options& options,
                            std::span<const RepairRange> ranges, std::string name,
                            bool wholeSchedule = true);

// The texts the item's fields show when it is opened, and those of one range before its add:
// each converts back to the same bits (a value of 2^31 or more as its negative text).
ItemTexts TextsOf(const Item& item);
RangeTexts TextsOf(const RepairRange& range);

// "Без названия" for a name that is empty.
std::string ShownName(const std::string& name);

}  // namespace calc
