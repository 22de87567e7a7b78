// The program's own side of the paired comparison with the floor: the program's start-up
// (application set-up, icon, main window shown and painted in its frame under the menu bar), then with "full" the run at the
// supported maximum through the window's own controls: every repair added in one range at
// 60 %, minimum search off, calculated and painted.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "app_icon.h"
#include "calc/schedule.h"
#include "calc/session.h"
#include "program_settings.h"
#include "show_painted.h"
#include "ui/window/main_frame.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
  if (argc != 2 || (!full && std::strcmp(argv[1], "startup") != 0)) {
    std::fprintf(stderr, "usage: peer-ours startup|full\n");
    return 2;
  }
  const std::unique_ptr<QApplication> app = app::MakeApplication(argc, argv);
  QGuiApplication::setWindowIcon(app::ApplicationIcon());
  calc::Session session;
  ui::MainFrame frame(session);
  bench::ShowPainted(frame);
  if (!full) return 0;

  ui::TMainWindow& window = frame.Client();
  const QString max = QString::number(calc::kMaxSupportedDurability);
  for (const char16_t* name : {u"StartCurrentDurabilityEnter", u"StartMaxDurabilityEnter",
                               u"NewMaxDurabilityEnter", u"RepairsToEnter"}) {
    window.findChild<QLineEdit*>(QString::fromUtf16(name))->setText(max);
  }
  window.findChild<QCheckBox*>(QStringLiteral("UseMinimumSearch"))->click();
  window.findChild<QPushButton*>(QStringLiteral("AddRepairs"))->click();
  QCoreApplication::processEvents();
  window.findChild<QPushButton*>(QStringLiteral("StartCalculation"))->click();
  QCoreApplication::processEvents();
  return window.Table().RowCount() == static_cast<int>(calc::kMaxSupportedDurability) + 1
             ? 0
             : 1;
}
