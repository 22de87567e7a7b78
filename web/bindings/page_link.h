#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/smith_list.h"
#include "page_core.h"

namespace web {

// The page's state in a link's fragment, so that a player can send it: the item's fields and
// both check boxes, the smith's fields and percent, the schedule added so far and the smiths'
// list. Opening a link starts from the defaults and does what the player did: types the
// item, ticks the boxes and adds each range of the schedule through the session's own add,
// so that the core accepts the link's figures as it accepts typed ones.
//
//   v=1&i=80.80.29440.19136.80&o=11&e=11776.60.1.79&s=1.40.11776.60,41.79.5000.30&k=5000.30..
//
// i: the five item fields; o: "Учесть продажу" and "Искать минимум" ticked (1) or not (0);
// e: the fee, the percent, "Ремонты с" and "по"; s, only once a schedule is started: each range
// of added repairs with the same terms, first and last repair, fee and percent; k: each smith's
// fee, percent, "Ремонты с" and "по". A field's text is percent-encoded in UTF-8 (every byte
// but letters, digits, "-", "_" and "~"); numbers of the schedule are plain decimal.

// The longest fragment a link may have; a longer one is refused unread.
inline constexpr std::size_t kMaxLinkLength = 400'000;

struct MadeLink {
  std::string fragment;        // without the "#"
  bool scheduleLeftOut = false;  // the schedule made it too long, so it is not in it
};

// The fragment of the core's present state.
MadeLink MakeLink(const PageCore& core);

// The page's state made from a fragment (without "#"). A fragment that is damaged, too long
// or made by another version, or whose figures the core refuses, gives the defaults and the
// box that says why.
struct OpenedLink {
  std::unique_ptr<PageCore> core;
  Boxes boxes;
};
OpenedLink OpenLink(std::string_view fragment);

// The smiths' list as the browser's storage keeps it (the same form as k of a link), and read
// back from there: a text that is damaged gives an empty list, without a word.
std::string SmithListText(const std::vector<calc::SmithRow>& rows);
std::vector<calc::SmithRow> SmithListOfText(std::string_view text);

// What a refused link says.
inline constexpr const char* kLinkDamaged =
    "Ссылку не удалось прочитать: она повреждена или сделана другой версией страницы. "
    "Расчет начат заново.";
inline constexpr const char* kLinkTooLong =
    "Ссылка слишком длинная, ее не читали. Расчет начат заново.";
// Followed by the core's own message about the link's figures.
inline constexpr const char* kLinkRefused = "Ссылку не приняли, расчет начат заново: ";
// Said when a link is asked for and the schedule did not fit in it.
inline constexpr const char* kLinkWithoutSchedule =
    "Расписание слишком длинное для ссылки: в ней только предмет, поля и кузнецы.";

}  // namespace web
