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

constexpr std::array kSides = {Side::Right, Side::Left, Side::Below, Side::Above};

// The largest rectangles of `room` that meet none of `others`: each one met is cut into what
// lies left, right, above and below it, and a part within another is dropped.
QList<QRect> FreeParts(const QRect& room, const QList<QRect>& others) {
  QList<QRect> parts = {room};
  for (const QRect& other : others) {
    QList<QRect> cut;
    for (const QRect& part : parts) {
      if (!part.intersects(other)) {
        cut << part;
        continue;
      }
      if (other.left() > part.left()) cut << QRect(QPoint(part.left(), part.top()), QPoint(other.left() - 1, part.bottom()));
      if (other.right() < part.right()) cut << QRect(QPoint(other.right() + 1, part.top()), part.bottomRight());
      if (other.top() > part.top()) cut << QRect(part.topLeft(), QPoint(part.right(), other.top() - 1));
      if (other.bottom() < part.bottom()) cut << QRect(QPoint(part.left(), other.bottom() + 1), part.bottomRight());
    }
    parts.clear();
    for (qsizetype i = 0; i < cut.size(); ++i) {
      bool within = false;
      for (qsizetype j = 0; j < cut.size() && !within; ++j) {
        within = j != i && cut[j].contains(cut[i]) && (cut[j] != cut[i] || j < i);
      }
      if (!within) parts << cut[i];
    }
  }
  return parts;
}

qint64 Distance(const QRect& a, const QRect& b) {
  const QPoint d = a.topLeft() - b.topLeft();
  return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

// Whether, with `placed` beside the main window too, some side of it still holds `size`
// clear of every window.
bool LeavesRoom(const QRect& main, const QRect& available, const QRect& placed,
                const QList<QRect>& others, QSize size) {
  QList<QRect> taken = others;
  taken << placed;
  for (const Side side : kSides) {
    for (const QRect& part : FreeParts(RoomOn(side, main, available), taken)) {
      if (part.width() >= size.width() && part.height() >= size.height()) return true;
    }
  }
  return false;
}

// The placement clear of `others`: whole where a free part of a side holds it (the sides in
// turn, on each as near as can be to where it would go with nothing in the way); else
// shrunk, on the side and part with the most room that holds `least`. One that leaves room
// for `keepFree` beside the main window goes before one that does not. None when no part
// holds the least size.
std::optional<QRect> PlaceClear(const QRect& main, const QRect& available, QSize wanted,
                                QSize least, const QList<QRect>& others, QSize keepFree) {
  struct Choice {
    std::optional<QRect> whole;   // on the first side that holds it whole
    std::optional<QRect> shrunk;  // the most room that holds the least size
  };
  Choice roomy;   // leaving room for keepFree
  Choice cramped;
  const auto leavesRoom = [&](const QRect& placed) {
    return keepFree.isEmpty() || LeavesRoom(main, available, placed, others, keepFree);
  };
  for (const Side side : kSides) {
    const QRect room = RoomOn(side, main, available);
    const QRect ideal = Against(side, wanted.boundedTo(room.size()), main, available);
    // On this side, whole, the nearest to the ideal; the first side that has one wins.
    std::optional<QRect> roomyWhole;
    std::optional<QRect> crampedWhole;
    for (const QRect& part : FreeParts(room, others)) {
      const QSize size = wanted.boundedTo(part.size());
      const QRect placed = Against(side, size, main, part);
      const bool roomyPlace = leavesRoom(placed);
      if (size == wanted) {
        std::optional<QRect>& whole = roomyPlace ? roomyWhole : crampedWhole;
        if (!whole || Distance(placed, ideal) < Distance(*whole, ideal)) whole = placed;
      } else if (size.width() >= least.width() && size.height() >= least.height()) {
        Choice& choice = roomyPlace ? roomy : cramped;
        if (!choice.shrunk || Area(size) > Area(choice.shrunk->size())) choice.shrunk = placed;
      }
    }
    if (!roomy.whole) roomy.whole = roomyWhole;
    if (!cramped.whole) cramped.whole = crampedWhole;
  }
  for (const Choice* choice : {&roomy, &cramped}) {
    if (choice->whole) return choice->whole;
    if (choice->shrunk) return choice->shrunk;
  }
  return std::nullopt;
}

}  // namespace

QRect PlaceBeside(const QRect& mainFrame, const QRect& available, QSize wanted, QSize least,
                  const QList<QRect>& others, QSize keepFree) {
  wanted = wanted.boundedTo(available.size());
  least = least.boundedTo(wanted);
  if (!others.isEmpty()) {
    if (const auto placed = PlaceClear(mainFrame, available, wanted, least, others, keepFree)) {
      return *placed;
    }
  }
  if (const auto placed = PlaceClear(mainFrame, available, wanted, least, {}, keepFree)) {
    return *placed;
  }
  Side roomiest = kSides.front();
  qint64 roomiestArea = -1;
  for (const Side side : kSides) {
    const qint64 area = Area(wanted.boundedTo(RoomOn(side, mainFrame, available).size()));
    if (area > roomiestArea) {
      roomiest = side;
      roomiestArea = area;
    }
  }
  return Against(roomiest, least, mainFrame, available);
}

QSize ShowBeside(QWidget* window, const QWidget* mainWindow, QSize wanted, QSize keepFree) {
  QList<QRect> others;
  for (const QWidget* other : mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other != window && other->isWindow() && other->isVisible()) {
      others << other->frameGeometry();
    }
  }
  mainWindow = mainWindow->window();
  const QRect main = mainWindow->frameGeometry();
  const QRect inner = mainWindow->geometry();
  const QMargins frame(inner.left() - main.left(), inner.top() - main.top(),
                       main.right() - inner.right(), main.bottom() - inner.bottom());
  const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QRect available = mainWindow->screen()->availableGeometry();
  const QRect placed = PlaceBeside(main, available, wanted + extra,
                                   window->minimumSizeHint().expandedTo(window->minimumSize()) +
                                       extra,
                                   others, keepFree.isEmpty() ? keepFree : keepFree + extra);
  window->resize(placed.size() - extra);
  // A window's position is its frame's.
  window->move(placed.topLeft());
  window->show();
  return placed.size() - extra;
}

}  // namespace ui
