#include "file_dialog.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>
#include <initializer_list>

namespace ui {

using namespace Qt::StringLiterals;

namespace {

enum Column { kName, kSize, kType, kDate };

// Qt's Russian data has no names for the binary units and one form of "bytes" for every
// number ("5 байты"): the binary sizes take the short Russian names ("292,97 кБ"), and a few
// bytes the unit's short name.
QString SizeText(qint64 bytes) {
  const QLocale locale;
  if (bytes < 1024) return u"%1 Б"_s.arg(locale.toString(bytes));
  return locale.formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
}

// The file system model as it is, but with sizes and dates in the application's locale (set
// to Russian), not the system's.
class RussianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    if (index.column() == kSize) {
      return files->isDir(file) ? QString() : SizeText(files->size(file));
    }
    if (index.column() == kDate) {
      return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Widens the dialog, when it first shows, by what its detail view lacks to show all of
// `columns` pixels, as far as the screen allows. Only its size: the dialog is placed after
// it shows, centred over its parent, and a move here would keep it from being placed.
class WidenOnShow : public QObject {
 public:
  WidenOnShow(int columns, QAbstractScrollArea* view, QWidget* page, QWidget* dialog)
      : QObject(dialog), columns_(columns), view_(view), page_(page) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = static_cast<QWidget*>(watched);
    const int needed = columns_ + 2 * view_->frameWidth() +
                       view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    const QRect screen = dialog->screen()->availableGeometry();
    const int width =
        std::min(dialog->width() + std::max(0, needed - page_->width()), screen.width());
    dialog->resize(width, dialog->height());
    deleteLater();
    dialog->removeEventFilter(this);
    return false;
  }

 private:
  int columns_;
  QAbstractScrollArea* view_;
  QWidget* page_;
};

}  // namespace

void ShowFileColumnsInRussian(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(u"treeView"_s);
  auto* pages = dialog.findChild<QStackedWidget*>(u"stackedWidget"_s);
  if (view == nullptr || pages == nullptr) return;  // a native dialog
  dialog.setProxyModel(new RussianFileColumns(&dialog));

  // Each column as wide as the longest text it is likely to show, as Qt sizes them but for
  // the Russian texts, and the cell's margins added as the view adds them; the new model
  // has reset the header.
  const QLocale locale;
  const QString widest[] = {
      u"wwwwwwwwwwwwwwwwwwwwwwwwww"_s,
      SizeText(Q_INT64_C(1023) << 30),
      QMimeDatabase().mimeTypeForName(u"text/csv"_s).comment(),
      locale.toString(QDateTime(QDate(1981, 10, 29), QTime(22, 22)), QLocale::ShortFormat),
  };
  QStyleOptionViewItem cell;
  cell.initFrom(view);
  cell.features = QStyleOptionViewItem::HasDisplay;
  QHeaderView* header = view->header();
  int columns = 0;
  for (const int column : {kName, kSize, kType, kDate}) {
    cell.text = widest[column];
    const int text = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, {}, view).width();
    header->resizeSection(column, std::max(header->sectionSizeHint(column), text));
    columns += header->sectionSize(column);
  }

  // The dialog wide enough to show every column, once its layout is known.
  dialog.installEventFilter(new WidenOnShow(columns, view, pages, &dialog));
}

}  // namespace ui
