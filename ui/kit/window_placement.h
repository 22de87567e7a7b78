#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Where a window of its own goes beside the main window: on the side (right, left, below,
// above) that holds its wanted size whole, else on the one that holds the most of it, shrunk
// to that room but never below `least`; always wholly within `available`. The windows of its
// own already open (`others`) are kept clear of as the main window is: only where no side
// has room clear of them may it cover them, never the main window. A place that leaves room
// beside the main window for `keepFree`, the least size of a window of its own still to open,
// goes before one that does not. Where no side has even the least room, the least size goes
// on the roomiest side, as close as the screen lets it, over the main window as little as it
// can. All rectangles are frames, title bars and borders included.
QRect PlaceBeside(const QRect& mainFrame, const QRect& available, QSize wanted, QSize least,
                  const QList<QRect>& others = {}, QSize keepFree = {});

// Shows `window` beside `mainWindow`'s top-level window as PlaceBeside places it, clear of the
// other windows of its own `mainWindow` has open and leaving room for one of `keepFree`
// (without its frame) where it can; `wanted` and the result are sizes without the frame. The
// window's frame, not known before the window manager has drawn it, is taken to be as wide
// as the main window's.
QSize ShowBeside(QWidget* window, const QWidget* mainWindow, QSize wanted, QSize keepFree = {});

}  // namespace ui
