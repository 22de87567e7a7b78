#include "window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

namespace ui {

namespace {

enum class Side { Right, Left, Below, Above };

// The part of the screen on one side of the main window.
QRect RoomOn(Side side, const QRect& main, const QRect& available) {
  QRect room = available;
  switch (side) {
    case Side::Right:
      room.setLeft(main.right() + 1);
      break;
    case Side::Left:
      room.setRight(main.left() - 1);
      break;
    case Side::Below:
      room.setTop(main.bottom() + 1);
      break;
    case Side::Above:
      room.setBottom(main.top() - 1);
      break;
  }
  return room;
}

// A window of `size` against the main window on that side, its top or left edge in line
// with the main window's, then moved as little as needed to lie within the screen.
QRect Against(Side side, QSize size, const QRect& main, const QRect& available) {
  QRect placed(main.topLeft(), size);
  switch (side) {
    case Side::Right:
      placed.moveLeft(main.right() + 1);
      break;
    case Side::Left:
      placed.moveRight(main.left() - 1);
      break;
    case Side::Below:
      placed.moveTop(main.bottom() + 1);
      break;
    case Side::Above:
      placed.moveBottom(main.top() - 1);
      break;
  }
  placed.moveLeft(
      std::clamp(placed.left(), available.left(), available.right() - size.width() + 1));
  placed.moveTop(
      std::clamp(placed.top(), available.top(), available.bottom() - size.height() + 1));
  return placed;
}

qint64 Area(QSize size) { return qint64(std::max(size.width(), 0)) * std::max(size.height(), 0); }

}  // namespace

QRect PlaceBeside(const QRect& mainFrame, const QRect& available, QSize wanted, QSize least) {
  wanted = wanted.boundedTo(available.size());
  least = least.boundedTo(wanted);
  constexpr std::array kSides = {Side::Right, Side::Left, Side::Below, Side::Above};
  std::optional<Side> best;  // the roomiest side that holds the least size
  QSize bestSize;
  Side roomiest = kSides.front();
  qint64 roomiestArea = -1;
  for (const Side side : kSides) {
    const QSize size = wanted.boundedTo(RoomOn(side, mainFrame, available).size());
    if (size == wanted) return Against(side, size, mainFrame, available);
    if (Area(size) > roomiestArea) {
      roomiest = side;
      roomiestArea = Area(size);
    }
    if (size.width() >= least.width() && size.height() >= least.height() &&
        (!best || Area(size) > Area(bestSize))) {
      best = side;
      bestSize = size;
    }
  }
  if (best) return Against(*best, bestSize, mainFrame, available);
  return Against(roomiest, least, mainFrame, available);
}

QSize ShowBeside(QWidget* window, const QWidget* mainWindow, QSize wanted) {
  const QRect main = mainWindow->frameGeometry();
  const QRect inner = mainWindow->geometry();
  const QMargins frame(inner.left() - main.left(), inner.top() - main.top(),
                       main.right() - inner.right(), main.bottom() - inner.bottom());
  const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QRect available = mainWindow->screen()->availableGeometry();
  const QRect placed = PlaceBeside(main, available, wanted + extra,
                                   window->minimumSizeHint().expandedTo(window->minimumSize()) +
                                       extra);
  window->resize(placed.size() - extra);
  // A window's position is its frame's.
  window->move(placed.topLeft());
  window->show();
  return placed.size() - extra;
}

}  // namespace ui
