#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json.h"

// What the item file's reader and the reader of its smiths' list share: reading one member's
// value as a number, a flag or a text within its bounds, and the messages that say why not.
// Only item_file.cpp and item_file_smiths.cpp include it.
namespace calc::item_file {

// A file refused: the problem's whole text.
struct Refusal {
  std::string Text;
};
[[noreturn]] inline void Refuse(std::string text) { throw Refusal{std::move(text)}; }

// "«KEY»"
inline std::string Quoted(std::string_view key) { return "«" + std::string(key) + "»"; }

// The text being read and the reader over it.
struct Source {
  std::string_view Body;
  json::Reader In;

  // Where the value read last (or being read) starts.
  std::size_t ValueAt = 0;

  explicit Source(std::string_view text) : Body(text), In(text) {}

  // The kind of the next value, which becomes the one read last.
  json::Reader::Kind Start() {
    const json::Reader::Kind kind = In.Next();
    ValueAt = In.Offset();
    return kind;
  }
  // " (строка N)" of the value read last.
  std::string AtLine() const;
  [[noreturn]] void RefuseHere(const std::string& what, const std::string& problem) const {
    Refuse(what + ": " + problem + AtLine());
  }

  // The next value as a whole number from `low` to `high`: "ожидалось целое число" for
  // another value, "отрицательное число" below a `low` of 0 or more, else the bounds.
  std::int64_t Integer(const std::string& what, std::int64_t low, std::int64_t high);
  bool Flag(const std::string& what);
  std::string String(const std::string& what);
  // The members of an object, each key handed to `member`, which reads its value and returns
  // true, or returns false for a key it does not know, whose value is passed over. A key
  // given twice is refused.
  template <typename Member>
  void Object(const std::string& what, Member&& member);
  // The elements of an array, each handed to `element` with its number from 1.
  template <typename Element>
  void Array(const std::string& what, Element&& element);
};

// "WHAT: V — вне пределов от LOW до HIGH", or "отрицательное число" for a count below zero.
std::string BoundsProblem(const std::string& what, std::int64_t value, std::int64_t low,
                          std::int64_t high);

template <typename Member>
void Source::Object(const std::string& what, Member&& member) {
  if (Start() != json::Reader::Kind::Object) RefuseHere(what, "ожидался объект");
  In.BeginObject();
  std::set<std::string> seen;
  std::string key;
  while (In.Member(&key)) {
    if (!seen.insert(key).second) {
      ValueAt = In.Offset();
      Refuse((what.empty() ? "" : what + ": ") + Quoted(key) + " указан второй раз" + AtLine());
    }
    if (!member(key)) In.Skip();
  }
}

template <typename Element>
void Source::Array(const std::string& what, Element&& element) {
  if (Start() != json::Reader::Kind::Array) RefuseHere(what, "ожидался список");
  In.BeginArray();
  std::size_t number = 0;
  while (In.Element()) element(++number);
}

// "нет «KEY»" after WHERE when a required member is missing.
inline void Require(bool present, const std::string& where, std::string_view key) {
  if (!present) Refuse((where.empty() ? "" : where + ": ") + "нет " + Quoted(key));
}

}  // namespace calc::item_file
