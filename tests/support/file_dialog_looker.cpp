/*
 * Polls with single-shot timers for a modal file dialog, hands it to the callback and rejects it.
 * The looker has to exist before the action that opens the dialog, because the dialog's own event
 * loop then runs the timer. A second helper brings Qt's dialog to a state worth looking at.
 */
#include "file_dialog_looker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <utility>

namespace test_support {

FileDialogLooker::FileDialogLooker(std::function<void(QFileDialog&)> look)
    : look_(std::move(look)) {
  Arm();
}

void FileDialogLooker::Arm() {
  QTimer::singleShot(10, &context_, [this] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // No modal window, or one of another kind, gives null: look again in 10 ms.
    if (dialog == nullptr) {
      Arm();
      return;
    }
    look_(*dialog);
    // Ends the dialog's event loop, so the action that opened it can return.
    dialog->reject();
  });
}

bool ShowDetails(QFileDialog& dialog) {
  dialog.setViewMode(QFileDialog::Detail);
  const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  const auto* files = dialog.findChild<QFileSystemModel*>();
  if (view == nullptr || files == nullptr || !QTest::qWaitForWindowExposed(&dialog)) return false;
  // The folder is read in the background: as many rows as the dialog's filters let through,
  // and the last column, the date, filled in each.
  QDir folder(files->rootPath());
  folder.setNameFilters(files->nameFilters());
  folder.setFilter(files->filter());
  // Counted at once from the disk; an empty folder gives 0 and needs no dates.
  const int entries = static_cast<int>(folder.count());
  return QTest::qWaitFor([view, entries] {
    const QAbstractItemModel* model = view->model();
    if (model->rowCount(view->rootIndex()) != entries) return false;
    const int date = model->columnCount(view->rootIndex()) - 1;
    for (int row = 0; row < entries; ++row) {
      if (model->index(row, date, view->rootIndex()).data().toString().isEmpty()) return false;
    }
    return true;
  });
}

}  // namespace test_support
