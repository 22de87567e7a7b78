// The runner's picture of the save dialog, opened from the grid's menu as a user opens it.
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "driver.h"
#include "grid_menu_chooser.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

namespace scenario {

void Driver::Do(const SaveDialogScreenshot& screenshot) {
  bool shown = false;
  bool written = false;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, &look, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    look.stop();
    dialog->setViewMode(QFileDialog::Detail);
    const auto* view = dialog->findChild<QAbstractItemView*>(u"treeView"_s);
    // The folder is read in the background: wait for its entries.
    shown = QTest::qWaitForWindowExposed(dialog) && view != nullptr &&
            QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; });
    QTest::qWait(200);  // the sizes and dates come in after the names
    written = shown && dialog->grab().save(screenshot.file);
    dialog->reject();
  });
  look.start();
  if (!ChooseGridMenuItem(window_, u"Сохранить как CSV…"_s)) {
    out_ << "refused: no menu item Сохранить как CSV…\n";
  } else if (!shown) {
    out_ << "screenshot-save: the dialog was not shown\n";
  } else if (!written) {
    out_ << "screenshot-save: cannot write " << screenshot.file << '\n';
  }
}

}  // namespace scenario
