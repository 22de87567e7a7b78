#pragma once

#include <QWidget>

namespace calc {
class Session;
}

namespace ui {

class MainMenu;
class TMainWindow;

// The main window as the desktop shows it: the menu bar above the client area, the stored
// window TMainWindow, which keeps its size and every control its pixels. The frame is the
// client area with the menu bar's height added, and stands at the stored position.
//
// Where a scale other than 1 would put part of it off its screen, it first shows wholly on
// the screen instead; at scale 1 it keeps the stored position whatever the screen. Closed, it
// closes the windows of its own with it.
class MainFrame final : public QWidget {
 public:
  // Over the session app/ makes, which outlives the frame.
  explicit MainFrame(calc::Session& session);

  TMainWindow& Client() const { return *client_; }
  MainMenu& Menu() const { return *menu_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void KeepOnScreen();

  TMainWindow* client_;
  MainMenu* menu_;
  bool placed_ = false;
};

}  // namespace ui
