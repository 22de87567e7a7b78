#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "calc/item_file.h"

// An item file for the tests of the format and of the comparison: the stored window's item
// with a schedule of two smiths, and its text as docs/items.md shows it.

inline calc::ItemFile DefaultItemFile() {
  calc::ItemFile file;
  file.Name = "Меч";
  file.Item = {80, 80, 29440, 19136, 80};
  file.Options = {true, true};
  file.Ranges = {{1, 40, 11776, 60}, {41, 79, 9000, 50}};
  return file;
}

inline constexpr std::string_view kDefaultText =
    "{\n"
    "  \"format\": \"tolvenar-item\",\n"
    "  \"version\": 1,\n"
    "  \"name\": \"Меч\",\n"
    "  \"item\": {\n"
    "    \"current_durability\": 80,\n"
    "    \"max_durability\": 80,\n"
    "    \"cost\": 29440,\n"
    "    \"selling_price\": 19136,\n"
    "    \"new_max_durability\": 80\n"
    "  },\n"
    "  \"options\": {\n"
    "    \"with_resale\": true,\n"
    "    \"minimum_search\": true\n"
    "  },\n"
    "  \"schedule\": [\n"
    "    {\"from\": 1, \"to\": 40, \"fee\": 11776, \"percent\": 60},\n"
    "    {\"from\": 41, \"to\": 79, \"fee\": 9000, \"percent\": 50}\n"
    "  ]\n"
    "}\n";

// Every field of the two files alike.
inline void ExpectSameFile(const calc::ItemFile& actual, const calc::ItemFile& expected) {
  EXPECT_EQ(actual.Name, expected.Name);
  EXPECT_EQ(actual.Item, expected.Item);
  EXPECT_EQ(actual.Options, expected.Options);
  EXPECT_EQ(actual.Ranges, expected.Ranges);
  ASSERT_EQ(actual.Smiths.has_value(), expected.Smiths.has_value());
  if (!actual.Smiths) return;
  ASSERT_EQ(actual.Smiths->size(), expected.Smiths->size());
  for (std::size_t i = 0; i < actual.Smiths->size(); ++i) {
    const calc::SmithRow& a = (*actual.Smiths)[i];
    const calc::SmithRow& e = (*expected.Smiths)[i];
    EXPECT_EQ(a.Fee, e.Fee) << "row " << i;
    EXPECT_EQ(a.Percent, e.Percent) << "row " << i;
    EXPECT_EQ(a.From, e.From) << "row " << i;
    EXPECT_EQ(a.To, e.To) << "row " << i;
    EXPECT_EQ(a.Name, e.Name) << "row " << i;
  }
}
