#include "file_dialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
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

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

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

// A picture held by the application for the run, and let go with it, while its pixmaps can
// still be freed.
class KeptPicture final : public QObject {
 public:
  KeptPicture(QObject* application, QIcon icon) : QObject(application), icon_(std::move(icon)) {}
  const QIcon& Icon() const { return icon_; }

 private:
  QIcon icon_;
};

// The file system model as it is, but with sizes and dates in the application's locale (set
// to Russian), not the system's.
class RussianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // The model gives its names' column header a blank picture (the room of the names' icons)
  // made anew at each paint, and Qt files each one's drawing under a name it keeps for the
  // run: the same picture for every paint of every dialog instead.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    QVariant given = QIdentityProxyModel::headerData(section, orientation, role);
    if (role != Qt::DecorationRole || given.typeId() != QMetaType::QImage) return given;
    static QPointer<KeptPicture> blank;
    if (blank == nullptr) {
      const QIcon picture(QPixmap::fromImage(given.value<QImage>()));
      blank = new KeptPicture(QCoreApplication::instance(), picture);
    }
    return blank->Icon();
  }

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

namespace {

// The longest name the folder takes, as Qt's own dialog reads it; -1 where that is not known.
int LongestName(const QString& folder) {
#ifdef Q_OS_WIN
  DWORD longest = 0;
  const std::wstring drive = QDir::toNativeSeparators(folder).left(3).toStdWString();
  if (!GetVolumeInformationW(drive.c_str(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0)) {
    return -1;
  }
  return static_cast<int>(longest);
#else
  return static_cast<int>(::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX));
#endif
}

// Qt's own dialog greys its Save button out, and stays open without a word, when a new file's
// name is longer than its folder takes; this one takes the name, so that the save says why it
// cannot be written.
class SaveDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    if (!NewNameTooLong()) {
      QFileDialog::accept();
      return;
    }
    // As QFileDialog::accept() tells of the choice, without its test of the name's length.
    const QString file = selectedFiles().first();
    Q_EMIT filesSelected({file});
    Q_EMIT fileSelected(file);
    Q_EMIT urlsSelected({QUrl::fromLocalFile(file)});
    Q_EMIT urlSelected(QUrl::fromLocalFile(file));
    QDialog::accept();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    const auto* buttons = findChild<QDialogButtonBox*>();
    QPushButton* save = buttons != nullptr ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (save != nullptr && save != save_) {
      save_ = save;
      save_->installEventFilter(this);
    }
    QFileDialog::showEvent(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == save_ && event->type() == QEvent::EnabledChange && !save_->isEnabled() &&
        NewNameTooLong()) {
      save_->setEnabled(true);
    }
    return QFileDialog::eventFilter(watched, event);
  }

 private:
  // Qt's own test: a name that is not there yet, longer than the folder's longest.
  bool NewNameTooLong() const {
    const QStringList files = selectedFiles();
    if (fileMode() != AnyFile || files.size() != 1) return false;
    const QFileInfo info(files.first());
    if (info.exists() || info.isDir() || info.fileName().isEmpty()) return false;
    const int longest = LongestName(info.path());
    return longest >= 0 && info.fileName().size() > longest;
  }

  QPointer<QPushButton> save_;
};

// The folder of the last file chosen in the run; empty before the first.
QString& LastFolder() {
  static QString folder;
  return folder;
}

// The user's documents at first, then the folder of the last file chosen in the run, as long
// as it is there; the home folder where there are no documents.
QString StartFolder() {
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The native dialog where the platform has one; Qt's own one, labelled in Russian, elsewhere.
// Centred over the main window, as a dialog with a parent is.
QString Ask(QWidget* parent, const FileDialogTexts& texts, bool save, int* filter) {
  SaveDialog dialog(parent, texts.title);
  dialog.setObjectName(texts.objectName);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(texts.filter);
  dialog.setDefaultSuffix(texts.suffix);
  dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
  dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
  dialog.setLabelText(QFileDialog::FileType, u"Тип файла:"_s);
  dialog.setLabelText(QFileDialog::Accept, save ? u"Сохранить"_s : u"Открыть"_s);
  dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
  dialog.setDirectory(StartFolder());
  if (!texts.name.isEmpty()) dialog.selectFile(texts.name);
  ShowFileColumnsInRussian(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  if (filter != nullptr) {
    *filter = static_cast<int>(std::max<qsizetype>(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
  }
  const QString chosen = dialog.selectedFiles().value(0);
  if (!chosen.isEmpty()) LastFolder() = QFileInfo(chosen).absolutePath();
  return chosen;
}

}  // namespace

QString AskFileToSave(QWidget* parent, const FileDialogTexts& texts, int* filter) {
  return Ask(parent, texts, true, filter);
}

QString AskFileToOpen(QWidget* parent, const FileDialogTexts& texts) {
  return Ask(parent, texts, false, nullptr);
}

}  // namespace ui
