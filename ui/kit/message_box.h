#pragma once

#include <QString>
#include <cstddef>

class QWidget;

namespace ui {

// A modal box captioned with the application title, no icon, one "OK" that Enter and Esc
// also press; returns once it is closed.
void ShowMessage(QWidget* parent, const QString& text);

// The default error report: the same box with a stop icon and the error's text, closed by
// a full stop unless it already ends in "." or a character below it. Never throws: a box that
// cannot be shown even with the reserve below is written to standard error instead.
void ShowErrorReport(QWidget* parent, const QString& text) noexcept;

// The room a box needs, held so that a box can show when memory has run short: every handler
// of a shown window (RunGuarded) takes it as it starts, before its step takes memory, every box
// gives it back as it opens, and the handler gives it back as it ends. Only while a handler
// runs: Qt paints between handlers, and a painting short of room crashes inside Qt (the
// window's first one needs more than a box). Address space only: the pages are never touched.
// TakeBoxReserve does nothing while it is held, and fails quietly when there is no room for it.
void TakeBoxReserve() noexcept;
bool HoldsBoxReserve() noexcept;

// Marks one handler running: the reserve it takes is given back as the outermost handler ends,
// so that a handler run inside a box's own loop leaves it to the one outside.
class BoxReserveWhileHandling {
 public:
  BoxReserveWhileHandling() noexcept;
  ~BoxReserveWhileHandling();
  BoxReserveWhileHandling(const BoxReserveWhileHandling&) = delete;
  BoxReserveWhileHandling& operator=(const BoxReserveWhileHandling&) = delete;
};
inline constexpr std::size_t kBoxReserveBytes = std::size_t{8} << 20;

QString ErrorReportText(const QString& text);

}  // namespace ui
