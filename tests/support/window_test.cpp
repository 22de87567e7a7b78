/*
 * Gives each test function a new session with a new window on it, and drives that window with
 * simulated mouse and key events. QtTest calls init before and cleanup after each test function,
 * and the helpers in between look controls up by object name.
 */
#include "window_test.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "box_closer.h"
#include "grid_menu_chooser.h"

namespace test_support {

// Active, not only exposed: the focus and the keyboard go to the active window.
void WindowTest::init() {
  session_ = std::make_unique<calc::Session>();
  QWidget* shown = nullptr;
  if (framed_) {
    frame_ = std::make_unique<ui::MainFrame>(*session_);
    shown = frame_.get();
  } else {
    window_ = std::make_unique<ui::TMainWindow>(*session_);
    shown = window_.get();
  }
  shown->show();
  QVERIFY(QTest::qWaitForWindowActive(shown));
}

void WindowTest::cleanup() {
  // The windows were made on the session, so they go before it. The one that was not made is null,
  // and its reset does nothing.
  frame_.reset();
  window_.reset();
  session_.reset();
}

QLineEdit* WindowTest::Edit(const QString& name) const { return Find<QLineEdit>(name); }

QTableView* WindowTest::Grid() const { return Find<QTableView>(QStringLiteral("ResultGrid")); }

void WindowTest::Type(const QString& name, const QString& text) const {
  QLineEdit* edit = Edit(name);
  // The first key replaces the selection. An empty text sends no key, so the old text would stay.
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

void WindowTest::Click(const QString& name) const { QTest::mouseClick(Find(name), Qt::LeftButton); }

QList<SeenBox> WindowTest::ClickThrough(const QString& name) const {
  QList<SeenBox> seen;
  // Armed before the click, because a modal box may hold the click until it is closed.
  BoxCloser closer(&seen);
  Click(name);
  return seen;
}

QStringList WindowTest::MainWindowState() const {
  using namespace Qt::StringLiterals;
  QStringList state;
  const calc::ResultTable& table = Window().Table();
  // Reads two rows past the count as well: with 3 rows, rows 0 to 4, so that a change just beyond
  // the counted ones shows too.
  for (int row = 0; row < table.RowCount() + 2; ++row) {
    for (int col = 0; col < calc::ResultTable::kColumns; ++col) {
      state << QString::fromStdString(table.Cell(col, row));
    }
  }
  state << QString::number(table.RowCount());
  for (QWidget* control : Window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isWindow()) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      state << control->objectName() + u'=' + edit->text();
    }
    if (auto* box = qobject_cast<QAbstractButton*>(control); box != nullptr && box->isCheckable()) {
      state << control->objectName() + (box->isChecked() ? u" ticked"_s : u" not ticked"_s);
    }
    state << control->objectName() + (control->isEnabled() ? u"+"_s : u"-"_s);
  }
  state << Find<QComboBox>(u"RepairPercentEnter"_s)->currentText();
  return state;
}

bool WindowTest::ChooseGridMenuItem(const QString& text) const {
  return test_support::ChooseGridMenuItem(Window(), text);
}

}  // namespace test_support
