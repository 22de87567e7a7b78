// The runner's picture of the save dialog, opened from the grid's menu as a user opens it.
#include <QFileDialog>

#include "driver.h"
#include "file_dialog_looker.h"
#include "grid_menu_chooser.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;

namespace scenario {

using test_support::ChooseGridMenuItem;

void Driver::Do(const SaveDialogScreenshot& screenshot) {
  bool shown = false;
  bool written = false;
  const test_support::FileDialogLooker looker([&](QFileDialog& dialog) {
    shown = test_support::ShowDetails(dialog);
    written = shown && dialog.grab().save(screenshot.file);
  });
  if (!ChooseGridMenuItem(window_, u"Сохранить как CSV…"_s)) {
    out_ << "refused: no menu item Сохранить как CSV…\n";
  } else if (!shown) {
    out_ << "screenshot-save: the dialog was not shown\n";
  } else if (!written) {
    out_ << "screenshot-save: cannot write " << screenshot.file << '\n';
  }
}

}  // namespace scenario
