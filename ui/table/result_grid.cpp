#include "result_grid.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "calc/memory_room.h"
#include "ui/kit/cut_text_tip.h"
#include "ui/kit/handler_guard.h"

namespace ui {
namespace {

// Cell text stands 2 px right of the cell's left edge and 2 px below its top, clipped.
constexpr int kTextInset = 2;
constexpr int kCellTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

void DrawCellText(QPainter* painter, const QRect& cell, const QString& text) {
  painter->save();
  painter->setClipRect(cell);
  painter->drawText(cell.adjusted(kTextInset, kTextInset, 0, 0), kCellTextFlags, text);
  painter->restore();
}

// Whether DrawCellText shows all of the text: drawn unclipped where it stands in the cell,
// it inks no pixel outside the cell. It is drawn, not measured, because the glyphs land on
// whole pixels where the font's boxes, added up in fractions, can be a pixel off.
bool CellTextFits(const QFont& font, const QRect& cell, const QString& text, qreal scale) {
  if (text.isEmpty()) return true;
  const QFontMetricsF metrics(font);
  // Room on every side for ink that leaves the cell.
  const int margin = int(std::ceil(metrics.maxWidth())) + kTextInset;
  const QRect inCell(QPoint(margin, margin), cell.size());
  const int advance = int(std::ceil(metrics.horizontalAdvance(text)));
  const QSize size(std::max(cell.width(), advance) + 2 * margin,
                   std::max(cell.height(), int(std::ceil(metrics.height()))) + 2 * margin);
  QImage image(size * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(inCell.topLeft(), size).adjusted(kTextInset, kTextInset, 0, 0),
                   kCellTextFlags, text);
  painter.end();
  const QRect kept(inCell.topLeft() * scale, inCell.size() * scale);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] != 0xffffffffu && !kept.contains(x, y)) return false;
    }
  }
  return true;
}

// The pointer's rest over a cut cell shows its whole text; over any other, no tip.
bool ShowCellTip(QHelpEvent* event, QWidget* area, const QFont& font, const QRect& cell,
                 const QString& text) {
  RunGuarded(area->window(), [&] {
    if (cell.isValid() && !CellTextFits(font, cell, text, area->devicePixelRatioF())) {
      ShowCutTextTip(event->globalPos(), text, area, cell);
      event->accept();
    } else {
      QToolTip::hideText();
      event->ignore();
    }
  });
  return true;
}

class CellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip) {
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QRect cell = index.isValid() ? option.rect : QRect();
    return ShowCellTip(event, view->viewport(), option.font, cell,
                       index.data(Qt::DisplayRole).toString());
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    if (selected) painter->fillRect(option.rect, palette.brush(QPalette::Highlight));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    DrawCellText(painter, option.rect, index.data(Qt::DisplayRole).toString());
    // The current cell of a focused grid gets a dotted focus rectangle, so that a keyboard user
    // sees where the focus is.
    if (option.state & QStyle::State_HasFocus) {
      painter->save();
      painter->setPen(QPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1,
                           Qt::DotLine));
      painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
      painter->restore();
    }
  }
};

// The fixed header row: button-face cells with grid lines, drawn like the body's cells.
class HeaderRow final : public QHeaderView {
 public:
  explicit HeaderRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

  // The row's height is fixed, which is all the table view asks this for: Qt's own answer
  // would measure every title in a bold font that nothing else uses.
  QSize sizeHint() const override { return {length(), ResultGridView::kRowHeight}; }

 protected:
  // Right of the last column the header row is blank like the body, not a header cell.
  void paintEvent(QPaintEvent* event) override {
    QHeaderView::paintEvent(event);
    if (count() == 0) return;
    const int end = sectionViewportPosition(count() - 1) + sectionSize(count() - 1);
    if (end >= viewport()->width()) return;
    QPainter painter(viewport());
    painter.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()),
                     palette().brush(QPalette::Base));
  }

  bool viewportEvent(QEvent* event) override {
    if (event->type() != QEvent::ToolTip || model() == nullptr) {
      return QHeaderView::viewportEvent(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const int section = logicalIndexAt(help->pos());
    if (section < 0) return ShowCellTip(help, viewport(), font(), QRect(), QString());
    // The section as paintSection draws it, its grid lines left out.
    const QRect cell(sectionViewportPosition(section), 0, sectionSize(section) - 1,
                     viewport()->height() - 1);
    return ShowCellTip(help, viewport(), font(), cell,
                       model()->headerData(section, orientation()).toString());
  }

  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    painter->save();
    painter->fillRect(rect, palette().brush(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setFont(font());
    const QString text = model() != nullptr
                             ? model()->headerData(section, orientation()).toString()
                             : QString();
    DrawCellText(painter, rect.adjusted(0, 0, -1, -1), text);
    painter->restore();
  }
};

}  // namespace

ResultGridView::ResultGridView(QWidget* parent) : QTableView(parent) {
  setHorizontalHeader(new HeaderRow(this));
  QHeaderView* columns = horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Fixed);
  columns->setDefaultSectionSize(kColumnWidth);
  columns->setMinimumSectionSize(1);
  columns->setSectionsClickable(false);
  columns->setSectionsMovable(false);
  columns->setHighlightSections(false);
  columns->setStretchLastSection(false);
  columns->setFixedHeight(kRowHeight);

  // Uniform fixed rows: the view never measures a row, which keeps a million rows cheap.
  QHeaderView* rows = verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(kRowHeight);
  rows->hide();

  setItemDelegate(new CellDelegate(this));
  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::StyledPanel);
  setBackgroundRole(QPalette::Base);
}

void ResultGridView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  // The current cell is also the one selected; when its row is hidden the view moves it to
  // the last row left, and the selection follows it there.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) {
              selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
            }
          });
  // A click below the last row or right of the last column would clear the selection and
  // leave the current cell unmarked; the grid always shows its one current cell.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current)) {
      selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    }
  });
  if (model != nullptr && model->rowCount() > 0) setCurrentIndex(model->index(0, 0));
}

// Scrolling by whole rows, Qt "centres" a row by keeping all of it above the middle, most of a
// row too high; the grid puts the row's own middle within half a row of the view's.
void ResultGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (hint != PositionAtCenter || !index.isValid()) return;
  const int rowsAbove = viewport()->height() / (2 * rowHeight(index.row()));
  verticalScrollBar()->setValue(verticalHeader()->visualIndex(index.row()) - rowsAbove);
}

void ResultGridView::updateGeometries() {
  QTableView::updateGeometries();
  KeepTopRowWhole();
}

void ResultGridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  KeepTopRowWhole();
}

// Scrolled to the end, Qt lines the last row up with the bottom edge and cuts the top row;
// the grid scrolls by whole rows instead, leaving blank space below the last one.
void ResultGridView::KeepTopRowWhole() {
  const QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() <= 0 || bar->value() != bar->maximum()) return;
  QHeaderView* rows = verticalHeader();
  const int top = rows->sectionPosition(rows->logicalIndex(bar->value()));
  if (rows->offset() == top) return;
  rows->setOffset(top);
  viewport()->update();
}

void ResultGridView::contextMenuEvent(QContextMenuEvent* event) {
  if (menu_ == nullptr) return;
  event->accept();
  RunGuarded(window(), [&] {
    // The menu is a window of its own, painted as it opens: Qt is not safe against a failed
    // allocation there.
    calc::RequireToolkitHeadroom();
    // From the keyboard the menu opens at the current cell, as the pointer may be anywhere.
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse) {
      const QRect cell = visualRect(currentIndex());
      const QPoint local = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
      at = viewport()->mapToGlobal(local);
    }
    menu_->popup(at);
  });
}

}  // namespace ui
