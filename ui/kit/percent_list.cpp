/*
 * Keeps a combo box's items in text order and, when it opens, puts its own row drawing and popup
 * position in place of the style's. The delegate must be set before the base class opens the
 * popup, which is sized from the row heights; the move comes after, as the base class places the
 * popup itself.
 */
#include "percent_list.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

namespace ui {
namespace {

class OwnerDrawnItem final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), PercentList::kItemHeight);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
      // A 1 px pen draws one pixel beyond the rectangle's width and height, hence the -1.
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }
};

}  // namespace

PercentList::PercentList(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(9);
  setEditable(false);
}

// Text order, not numeric: "10" goes before "5". An equal text goes after those already there.
void PercentList::AddItem(const QString& text) {
  int at = 0;
  while (at < count() && itemText(at).compare(text, Qt::CaseInsensitive) <= 0) ++at;
  insertItem(at, text);
}

void PercentList::showPopup() {
  // Set on the first opening: setting it makes the list's popup with its view, scroll bars
  // and a menu, which start-up need not wait for.
  if (dynamic_cast<OwnerDrawnItem*>(itemDelegate()) == nullptr) {
    setItemDelegate(new OwnerDrawnItem(this));
  }
  QComboBox::showPopup();
  QWidget* popup = view()->window();
  // An empty list opens no popup, so there is nothing to move.
  if (popup == window() || !popup->isVisible()) return;
  QRect list = popup->geometry();
  const QRect control(mapToGlobal(QPoint(0, 0)), size());
  list.moveTopLeft(QPoint(control.left(), control.bottom() + 1));
  if (const QScreen* at = screen()) {
    const QRect room = at->availableGeometry();
    // With a control at 700 to 719 and a screen ending at 799, a list 117 px high would reach 836,
    // so it goes to 583 to 699. Where neither side has room, it stays below.
    if (list.bottom() > room.bottom() && control.top() - list.height() >= room.top()) {
      list.moveBottom(control.top() - 1);
    }
  }
  popup->setGeometry(list);
}

}  // namespace ui
