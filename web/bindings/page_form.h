#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "calc/item.h"
#include "calc/item_fields.h"
#include "calc/percents.h"
#include "calc/session.h"

namespace web {

// What the page itself holds of the main form, as the desktop window's controls hold it: the
// texts of its eight fields, its two check boxes and the percent chosen. It starts as the
// stored window does. Everything else it shows (the enabled states, the totals, the table)
// is the session's.
class PageForm {
 public:
  // The fields, in the order the add reads them.
  enum class Field : std::uint8_t {
    CurrentDurability,
    MaxDurability,
    Cost,
    SellingPrice,
    Fee,
    NewMaxDurability,
    From,
    To,
    Count,  // not a field: how many there are, so it stays last
  };

  PageForm();

  const std::string& Text(Field field) const { return texts_[Index(field)]; }
  void SetText(Field field, std::string text) { texts_[Index(field)] = std::move(text); }
  bool WithResale = calc::Options{}.WithResale;
  bool MinimumSearch = calc::Options{}.MinimumSearch;
  // The percent list's index: 0 for "10%" ... 8 for "90%".
  int PercentIndex = calc::IndexOfPercent(calc::RangeTexts{}.Percent);

  // What the fields hold, as the session's operations take it.
  calc::ItemTexts Item() const;
  calc::RangeTexts Range() const;
  calc::Options Options() const { return {WithResale, MinimumSearch}; }

  // The fields an operation of the session wrote, written here as the window writes them.
  void Show(const calc::FormWrites& writes);

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

  std::array<std::string, static_cast<std::size_t>(Field::Count)> texts_;
};

inline PageForm::PageForm() {
  const calc::ItemTexts item;
  const calc::RangeTexts range;
  SetText(Field::CurrentDurability, *item.CurrentDurability);
  SetText(Field::MaxDurability, *item.MaxDurability);
  SetText(Field::Cost, *item.Cost);
  SetText(Field::SellingPrice, *item.SellingPrice);
  SetText(Field::Fee, *range.Fee);
  SetText(Field::NewMaxDurability, *item.NewMaxDurability);
  SetText(Field::From, *range.From);
  SetText(Field::To, *range.To);
}

inline calc::ItemTexts PageForm::Item() const {
  return {Text(Field::CurrentDurability), Text(Field::MaxDurability), Text(Field::Cost),
          Text(Field::SellingPrice), Text(Field::NewMaxDurability)};
}

inline calc::RangeTexts PageForm::Range() const {
  return {Text(Field::Fee), calc::PercentAt(PercentIndex), Text(Field::From), Text(Field::To)};
}

inline void PageForm::Show(const calc::FormWrites& writes) {
  if (writes.Fee) SetText(Field::Fee, *writes.Fee);
  if (writes.Percent) PercentIndex = calc::IndexOfPercent(*writes.Percent);
  if (writes.From) SetText(Field::From, *writes.From);
  if (writes.To) SetText(Field::To, *writes.To);
}

}  // namespace web
