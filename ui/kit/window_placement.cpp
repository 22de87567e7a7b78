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

// The side's placement clear of `others`: whole where a free part of the side holds it, as
// near as can be to where it would go with nothing in the way; else shrunk, on the side and
// part with the most room that holds `least`. None when no part holds that much.
std::optional<QRect> PlaceClear(const QRect& main, const QRect& available, QSize wanted,
                                QSize least, const QList<QRect>& others) {
  std::optional<QRect> best;  // shrunk, the most room that holds the least size
  for (const Side side : kSides) {
    const QRect ideal = Against(side, wanted.boundedTo(RoomOn(side, main, available).size()), main, available);
    std::optional<QRect> whole;
    for (const QRect& part : FreeParts(RoomOn(side, main, available), others)) {
      const QSize size = wanted.boundedTo(part.size());
      const QRect placed = Against(side, size, main, part);
      if (size == wanted) {
        if (!whole || Distance(placed, ideal) < Distance(*whole, ideal)) whole = placed;
      } else if (size.width() >= least.width() && size.height() >= least.height() &&
                 (!best || Area(size) > Area(best->size()))) {
        best = placed;
      }
    }
    if (whole) return whole;
  }
  return best;
}

}  // namespace

QRect PlaceBeside(const QRect& mainFrame, const QRect& available, QSize wanted, QSize least,
                  const QList<QRect>& others) {
  wanted = wanted.boundedTo(available.size());
  least = least.boundedTo(wanted);
  if (!others.isEmpty()) {
    if (const auto placed = PlaceClear(mainFrame, available, wanted, least, others)) return *placed;
  }
  if (const auto placed = PlaceClear(mainFrame, available, wanted, least, {})) return *placed;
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

QSize ShowBeside(QWidget* window, const QWidget* mainWindow, QSize wanted) {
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
                                   others);
  window->resize(placed.size() - extra);
  // A window's position is its frame's.
  window->move(placed.topLeft());
  window->show();
  return placed.size() - extra;
}

}  // namespace ui
