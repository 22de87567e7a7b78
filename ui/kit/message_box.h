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

// The room a box needs, held from start-up on so that a box can show when memory has run
// short: every box gives it back as it opens, and every handler (RunGuarded) takes it again
// as it starts. Address space only: the pages are never touched. TakeBoxReserve does nothing
// while it is held, and fails quietly when there is no room for it (the next handler tries
// again).
void TakeBoxReserve() noexcept;
bool HoldsBoxReserve() noexcept;
inline constexpr std::size_t kBoxReserveBytes = std::size_t{8} << 20;

QString ErrorReportText(const QString& text);

}  // namespace ui
