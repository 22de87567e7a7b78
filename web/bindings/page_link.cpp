/*
 * Writes the page's state as a text fragment and rebuilds a PageCore from one. A fragment is
 * key=value pairs joined by "&"; inside a value "," separates rows and "." separates fields, and
 * Encode escapes these characters in field texts so that Split can cut before anything is decoded.
 * Opening has two stages: ReadLink checks the form of the whole fragment without touching a core,
 * then OpenLink replays the result through the steps the page itself uses, so the session applies
 * its own checks. A failure in either stage yields a fresh core and one message.
 */
#include "page_link.h"

#include <array>
#include <optional>
#include <utility>

#include "calc/convert.h"
#include "calc/percents.h"

namespace web {

using Field = PageForm::Field;

namespace {

// Compared as exact text when a link is read, so changing it makes links written with the old
// value count as damaged.
constexpr std::string_view kVersion = "1";

// The item's fields in the order of `i`, and the smith's of `e` around its percent.
constexpr Field kItemFields[] = {
    Field::CurrentDurability, Field::MaxDurability, Field::Cost, Field::SellingPrice,
    Field::NewMaxDurability,
};

// The dot is left out although URLs allow it bare, because it separates fields here; Encode writes
// it as %2E.
bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Works byte by byte: "1.5" becomes "1%2E5", and a two-byte UTF-8 character becomes two escapes.
std::string Encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (IsUnreserved(c)) {
      out += c;
      continue;
    }
    // char may be signed; without the cast a byte from 0x80 up would shift to a negative index
    // into kHex.
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

// Well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // 0xC0 and 0xC1 are not accepted as lead bytes, since they could start only overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07u;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads its
    // following bytes.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Indexed by length, the smallest code that needs that many bytes; entries 0 and 1 are
    // fillers. E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// The text of a field: percent-decoded UTF-8 that a one-line field can hold as it is, with
// no line break in it.
std::optional<std::string> DecodeField(std::string_view encoded) {
  std::string text;
  text.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (IsUnreserved(c)) {
      text += c;
      continue;
    }
    // Any other bare character, such as a space or "+", refuses the field, as does a "%" with
    // fewer than two characters after it.
    if (c != '%' || encoded.size() - i < 3) return std::nullopt;
    const int high = HexValue(encoded[i + 1]);
    const int low = HexValue(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\r' || byte == '\n') return std::nullopt;
    text += byte;
    // Skips the two hex digits; the loop's own step passes the "%".
    i += 2;
  }
  // Checked on the whole text, because one character may be spread over several escapes.
  if (!IsUtf8(text)) return std::nullopt;
  return text;
}

// Keeps empty parts: "a..b" gives three and an empty text gives one, so callers can check the
// number of fields by the number of parts. The parts are views into the text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The index in the percent list of a percent written as its number ("60"), if it is one.
std::optional<int> PercentIndexOf(std::string_view number) {
  // The link leaves out the percent sign, which would need escaping, so it is put back for the
  // lookup. A result of 0 means no such percent.
  const std::uint32_t percent = calc::PercentOfText(std::string(number) + '%');
  if (percent == 0) return std::nullopt;
  return calc::IndexOfPercent(percent);
}

// A percent of the list as the link writes it: its number ("60").
std::string PercentNumber(std::uint32_t percent) { return calc::UIntToStr(percent); }

// A fee as a field holds it, so that it converts back to the same 32 bits: a fee of 2^31 or
// more as its negative text.
std::string FeeText(std::uint32_t fee) { return calc::IntToStr(static_cast<std::int32_t>(fee)); }

// A number of the schedule as the link writes it: decimal digits, maybe after a "-".
bool IsNumberToken(std::string_view token) {
  // Eleven characters fit a sign and ten digits, as in "-2147483648". The value itself is not
  // checked for range here.
  if (token.empty() || token.size() > 11) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const char c = token[i];
    if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0 && token.size() > 1)) return false;
  }
  return true;
}

// The numbers stay as text because OpenLink puts them into form fields. ReadLink fills the members
// by position, so their order matters.
struct LinkRange {
  std::string from, to, fee;
  int percentIndex = 0;
};

struct LinkSmith {
  std::string fee;
  int percentIndex = 0;
  std::string from, to;
};

// What a fragment says, read and checked for form alone.
struct LinkState {
  std::array<std::string, 5> item;
  // ReadLink requires the "o" and "e" keys, so the defaults of the two flags and of percentIndex
  // do not reach its caller; an absent "s" or "k" does leave its default in place.
  bool selling = true;
  bool minimumSearch = true;
  std::string fee, from, to;
  int percentIndex = 5;
  bool started = false;
  std::vector<LinkRange> schedule;
  std::vector<LinkSmith> smiths;
};

std::optional<std::vector<LinkSmith>> ReadSmiths(std::string_view text) {
  std::vector<LinkSmith> smiths;
  if (text.empty()) return smiths;
  for (const std::string_view row : Split(text, ',')) {
    const std::vector<std::string_view> parts = Split(row, '.');
    if (parts.size() != 4) return std::nullopt;
    const std::optional<std::string> fee = DecodeField(parts[0]);
    const std::optional<int> percent = PercentIndexOf(parts[1]);
    const std::optional<std::string> from = DecodeField(parts[2]);
    const std::optional<std::string> to = DecodeField(parts[3]);
    if (!fee || !percent || !from || !to) return std::nullopt;
    smiths.push_back({*fee, *percent, *from, *to});
  }
  return smiths;
}

std::optional<LinkState> ReadLink(std::string_view fragment) {
  LinkState state;
  // Runs parallel to kKeys, and the switch below uses the same positions, so a new key needs a
  // place in all three.
  bool seen[6] = {};
  constexpr std::string_view kKeys[] = {"v", "i", "o", "e", "s", "k"};
  for (const std::string_view pair : Split(fragment, '&')) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    std::size_t which = std::size(kKeys);
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
      if (key == kKeys[k]) which = k;
    }
    // The pairs may come in any order, but an unknown or repeated key refuses the fragment.
    if (which == std::size(kKeys) || seen[which]) return std::nullopt;
    seen[which] = true;
    switch (which) {
      case 0:
        if (value != kVersion) return std::nullopt;
        break;
      case 1: {
        const std::vector<std::string_view> parts = Split(value, '.');
        if (parts.size() != state.item.size()) return std::nullopt;
        for (std::size_t f = 0; f < parts.size(); ++f) {
          std::optional<std::string> text = DecodeField(parts[f]);
          if (!text) return std::nullopt;
          state.item[f] = std::move(*text);
        }
        break;
      }
      case 2:
        if (value.size() != 2 || (value[0] != '0' && value[0] != '1') ||
            (value[1] != '0' && value[1] != '1')) {
          return std::nullopt;
        }
        state.selling = value[0] == '1';
        state.minimumSearch = value[1] == '1';
        break;
      case 3: {
        const std::vector<std::string_view> parts = Split(value, '.');
        if (parts.size() != 4) return std::nullopt;
        std::optional<std::string> fee = DecodeField(parts[0]);
        const std::optional<int> percent = PercentIndexOf(parts[1]);
        std::optional<std::string> from = DecodeField(parts[2]);
        std::optional<std::string> to = DecodeField(parts[3]);
        if (!fee || !percent || !from || !to) return std::nullopt;
        state.fee = std::move(*fee);
        state.percentIndex = *percent;
        state.from = std::move(*from);
        state.to = std::move(*to);
        break;
      }
      case 4:
        // An empty "s" still means a started schedule, unlike a missing one, so the flag is set
        // before the value is looked at.
        state.started = true;
        if (value.empty()) break;
        for (const std::string_view range : Split(value, ',')) {
          const std::vector<std::string_view> parts = Split(range, '.');
          if (parts.size() != 4 || !IsNumberToken(parts[0]) || !IsNumberToken(parts[1]) ||
              !IsNumberToken(parts[2])) {
            return std::nullopt;
          }
          // The percent comes last in a schedule range, but second in "e" and "k".
          const std::optional<int> percent = PercentIndexOf(parts[3]);
          if (!percent) return std::nullopt;
          state.schedule.push_back(
              {std::string(parts[0]), std::string(parts[1]), std::string(parts[2]), *percent});
        }
        break;
      case 5: {
        std::optional<std::vector<LinkSmith>> smiths = ReadSmiths(value);
        if (!smiths) return std::nullopt;
        state.smiths = std::move(*smiths);
        break;
      }
    }
  }
  // The version, item, options and entry fields are required; the schedule and the smiths are
  // optional.
  if (!seen[0] || !seen[1] || !seen[2] || !seen[3]) return std::nullopt;
  return state;
}

// Builds a new core, so nothing that a partly replayed link had set remains.
OpenedLink Refused(std::string text) {
  return {std::make_unique<PageCore>(), {Box{false, std::move(text)}}};
}

std::vector<calc::SmithRow> SmithRowsOf(const std::vector<LinkSmith>& smiths) {
  std::vector<calc::SmithRow> rows;
  for (const LinkSmith& smith : smiths) {
    rows.push_back({smith.fee, calc::PercentAt(smith.percentIndex), smith.from, smith.to});
  }
  return rows;
}

}  // namespace

MadeLink MakeLink(const PageCore& core) {
  const PageForm& form = core.Form();
  std::string fragment = "v=" + std::string(kVersion) + "&i=";
  for (std::size_t f = 0; f < std::size(kItemFields); ++f) {
    if (f > 0) fragment += '.';
    fragment += Encode(form.Text(kItemFields[f]));
  }
  fragment += "&o=";
  fragment += form.WithResale ? '1' : '0';
  fragment += form.MinimumSearch ? '1' : '0';
  // An index outside the list falls back to the default percent, since ReadLink would refuse a
  // number that is not listed.
  const std::uint32_t percent = calc::PercentAt(form.PercentIndex);
  fragment += "&e=" + Encode(form.Text(Field::Fee)) + '.' +
              PercentNumber(calc::IsListedPercent(percent)
                                ? percent
                                : calc::PercentAt(calc::kDefaultPercentIndex)) +
              '.' + Encode(form.Text(Field::From)) + '.' + Encode(form.Text(Field::To));

  // Built before the schedule because its length counts towards the limit that decides whether the
  // schedule fits.
  std::string smiths;
  if (!core.Smiths().empty()) smiths = "&k=" + SmithListText(core.Smiths());

  MadeLink link;
  if (core.Session().ScheduleStarted()) {
    std::string schedule = "&s=";
    bool first = true;
    for (const calc::RepairRange& range : core.ScheduleRanges()) {
      if (!first) schedule += ',';
      first = false;
      schedule += calc::UIntToStr(range.From) + '.' + calc::UIntToStr(range.To) + '.' +
                  FeeText(range.Fee) + '.' + PercentNumber(range.Percent);
      // Once over the limit more ranges cannot help. The same sum fails the test after the loop,
      // so a schedule goes in whole or not at all.
      if (fragment.size() + schedule.size() + smiths.size() > kMaxLinkLength) break;
    }
    if (fragment.size() + schedule.size() + smiths.size() <= kMaxLinkLength) {
      fragment += schedule;
    } else {
      link.scheduleLeftOut = true;
    }
  }
  link.fragment = fragment + smiths;
  return link;
}

OpenedLink OpenLink(std::string_view fragment) {
  // Tested before any parsing, which bounds the work; a fragment of exactly kMaxLinkLength is
  // still read.
  if (fragment.size() > kMaxLinkLength) return Refused(kLinkTooLong);
  const std::optional<LinkState> state = ReadLink(fragment);
  if (!state) return Refused(kLinkDamaged);

  OpenedLink opened{std::make_unique<PageCore>(), {}};
  PageCore& core = *opened.core;
  PageForm& form = core.Form();
  // The first box of a step refuses the link; the page then starts from the defaults.
  const auto refuses = [](const Boxes& boxes) { return !boxes.empty(); };
  for (std::size_t f = 0; f < std::size(kItemFields); ++f) {
    form.SetText(kItemFields[f], state->item[f]);
  }
  form.MinimumSearch = state->minimumSearch;
  if (!state->selling) {
    // Set before the step, because ToggleResale passes the form's flag to the session.
    form.WithResale = false;
    const Boxes boxes = core.ToggleResale();
    if (refuses(boxes)) return Refused(kLinkRefused + boxes.front().text);
  }
  if (state->started) {
    std::vector<LinkRange> schedule = state->schedule;
    // A schedule started without a repair added, as for an item of maximum durability 1: the
    // one range that adds nothing.
    if (schedule.empty()) {
      // item[1] is the maximum durability, by the order of kItemFields; it serves as both from and
      // to.
      schedule.push_back({state->item[1], state->item[1], state->fee, state->percentIndex});
    }
    for (const LinkRange& range : schedule) {
      form.SetText(Field::Fee, range.fee);
      form.PercentIndex = range.percentIndex;
      form.SetText(Field::From, range.from);
      form.SetText(Field::To, range.to);
      // Each range is added through the form as if typed in, so the item fields must already be
      // set. The first refusal or error abandons the link.
      const Boxes boxes = core.AddRange();
      if (refuses(boxes)) return Refused(kLinkRefused + boxes.front().text);
    }
  }
  // Set after the replay, which overwrites these same four fields for each range and may have the
  // session write into them too.
  form.SetText(Field::Fee, state->fee);
  form.PercentIndex = state->percentIndex;
  form.SetText(Field::From, state->from);
  form.SetText(Field::To, state->to);
  core.SetSmiths(SmithRowsOf(state->smiths));
  return opened;
}

// Writes the row format that ReadSmiths parses, both for the "k" value and for SmithListOfText.
std::string SmithListText(const std::vector<calc::SmithRow>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const calc::SmithRow& row = rows[i];
    if (i > 0) text += ',';
    text += Encode(row.Fee) + '.' + PercentNumber(row.Percent) + '.' + Encode(row.From) + '.' +
            Encode(row.To);
  }
  return text;
}

std::vector<calc::SmithRow> SmithListOfText(std::string_view text) {
  // A text that is too long or malformed gives an empty list, which the caller cannot tell from an
  // empty text.
  if (text.size() > kMaxLinkLength) return {};
  const std::optional<std::vector<LinkSmith>> smiths = ReadSmiths(text);
  return smiths ? SmithRowsOf(*smiths) : std::vector<calc::SmithRow>{};
}

}  // namespace web
