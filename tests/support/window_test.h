#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "seen_box.h"
#include "ui/window/main_frame.h"
#include "ui/window/main_window.h"

class QLineEdit;
class QTableView;

namespace test_support {

// The base of the main window's tests: every test function gets a new window, shown and
// active, and does to it what a user does. A box that opens is a failure at once unless
// the test closes it (ClickThrough, a BoxCloser); see TOLVENAR_UI_TEST_MAIN. The window is
// the stored one on its own, or, for a test made `framed`, the program's: the frame with
// its menu bar around it.
class WindowTest : public QObject {
  Q_OBJECT

 public:
  explicit WindowTest(bool framed = false) : framed_(framed) {}

 protected:
  // The stored window: the frame's client area in a framed test.
  ui::TMainWindow& Window() const { return frame_ ? frame_->Client() : *window_; }
  // The frame of a framed test.
  ui::MainFrame& Frame() const { return *frame_; }
  // The control with this object name; there must be one.
  QWidget* Find(const QString& name) const { return Find<QWidget>(name); }
  template <typename T>
  T* Find(const QString& name) const {
    T* widget = Window().findChild<T*>(name);
    if (widget == nullptr) qFatal("the window has no control %s", qPrintable(name));
    return widget;
  }
  QLineEdit* Edit(const QString& name) const;
  QTableView* Grid() const;

  // Types the text key by key over the edit's whole text.
  void Type(const QString& name, const QString& text) const;
  // Clicks the control; any box it opens fails the test.
  void Click(const QString& name) const;
  // Clicks the control, closing each box it opens; returns what the boxes showed.
  QList<SeenBox> ClickThrough(const QString& name) const;
  // Opens the grid's menu as the context-menu key does and takes the item with this text;
  // false when it has none.
  bool ChooseGridMenuItem(const QString& text) const;
  // Everything of the main window that typing, adding, calculating and clearing change: the
  // table's cells, the fields' texts, the boxes' ticks, every control's enabled state and the
  // percent chosen. The windows of its own that it opened are not part of it.
  QStringList MainWindowState() const;

 protected Q_SLOTS:
  // A test that sets up more calls these first.
  void init();
  void cleanup();

 private:
  bool framed_;
  std::unique_ptr<calc::Session> session_;
  std::unique_ptr<ui::MainFrame> frame_;
  std::unique_ptr<ui::TMainWindow> window_;
};

}  // namespace test_support
