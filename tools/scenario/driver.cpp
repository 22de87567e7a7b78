#include "driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "box_closer.h"
#include "ui/main_window.h"

namespace scenario {

using namespace Qt::StringLiterals;

namespace {

// Prints each box an action opens as one line before it is closed.
class PrintingCloser : public BoxCloser {
 public:
  explicit PrintingCloser(QTextStream& out)
      : BoxCloser([&out](const QMessageBox& box) {
          const char* kind = box.icon() == QMessageBox::NoIcon ? "message" : "error";
          out << kind << " [" << box.windowTitle() << "]: " << box.text() << '\n';
        }) {}
};

QString Joined(const QStringList& names) {
  QString line;
  for (const QString& name : names) line += u' ' + name;
  return line;
}

// Types one character the way a keyboard would deliver it, Cyrillic included.
void TypeCharacter(QWidget* widget, const QString& character) {
  const QChar c = character.front();
  const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
  QTest::sendKeyEvent(QTest::Click, widget, key, character, Qt::NoModifier);
}

}  // namespace

void Driver::Run(const Line& line) {
  std::visit([this](const auto& command) { Do(command); }, line.command);
  QCoreApplication::processEvents();
}

QWidget* Driver::Control(const QString& name) const {
  return window_.findChild<QWidget*>(name);
}

bool Driver::Refuses(const QString& name) {
  if (Control(name)->isEnabled()) return false;
  out_ << "refused: " << name << " is disabled\n";
  return true;
}

void Driver::ClickAt(QWidget* widget, const QPoint& at) {
  PrintingCloser closer(out_);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

bool Driver::ChooseGridMenuItem(const QString& text) {
  QWidget* grid = Control(u"ResultGrid"_s);
  // The event the platform makes of the context-menu key for the focused widget.
  grid->setFocus();
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint());
  QApplication::sendEvent(grid, &key);
  auto* menu = window_.findChild<QMenu*>(u"ResultGridMenu"_s);
  if (menu == nullptr || !QTest::qWaitForWindowExposed(menu)) return false;
  for (QAction* action : menu->actions()) {
    if (action->text() == text && action->isEnabled() && action->isVisible()) {
      menu->setActiveAction(action);
      QTest::keyClick(menu, Qt::Key_Return);
      return true;
    }
  }
  QTest::keyClick(menu, Qt::Key_Escape);
  return false;
}

void Driver::Do(const Set& set) {
  if (Refuses(set.edit)) return;
  auto* edit = qobject_cast<QLineEdit*>(Control(set.edit));
  PrintingCloser closer(out_);
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (set.text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
    return;
  }
  for (qsizetype i = 0; i < set.text.size(); ++i) {
    const qsizetype length = set.text.at(i).isHighSurrogate() ? 2 : 1;
    TypeCharacter(edit, set.text.mid(i, length));
    i += length - 1;
  }
}

void Driver::Do(const Pick& pick) {
  if (Refuses(u"RepairPercentEnter"_s)) return;
  auto* list = qobject_cast<QComboBox*>(Control(u"RepairPercentEnter"_s));
  PrintingCloser closer(out_);
  // Open the list with the mouse, walk to the item with the arrow keys and take it with
  // Enter. (The list ignores a mouse release that comes right after the click opening it.)
  QTest::mouseClick(list, Qt::LeftButton);
  QAbstractItemView* view = list->view();
  const int target = list->findText(pick.item);
  for (int at = view->currentIndex().row(); at != target; at += at < target ? 1 : -1) {
    QTest::keyClick(view, at < target ? Qt::Key_Down : Qt::Key_Up);
  }
  QTest::keyClick(view, Qt::Key_Return);
}

void Driver::Do(const Toggle& toggle) {
  if (Refuses(toggle.checkBox)) return;
  QWidget* box = Control(toggle.checkBox);
  // On the box itself, at the right edge, where every style reacts to a click.
  ClickAt(box, QPoint(box->width() - 6, box->height() / 2));
}

void Driver::Do(const Click& click) {
  if (Refuses(click.button)) return;
  QWidget* button = Control(click.button);
  ClickAt(button, button->rect().center());
}

void Driver::Do(const Show& show) {
  const auto* grid = qobject_cast<QTableView*>(Control(u"ResultGrid"_s));
  const QAbstractItemModel* model = grid->model();
  const int rows = model->rowCount() + 1;  // the header row and the body rows
  out_ << "rows: " << rows << '\n';
  if (!show.brief) {
    for (int row = 0; row < rows; ++row) {
      QStringList cells;
      for (int col = 0; col < model->columnCount(); ++col) {
        cells << (row == 0 ? model->headerData(col, Qt::Horizontal)
                           : model->index(row - 1, col).data())
                     .toString();
      }
      out_ << row << ": " << cells.join(u'|') << '\n';
    }
  }
  const auto text = [this](const QString& name) {
    return qobject_cast<QLineEdit*>(Control(name))->text();
  };
  out_ << "totals: " << text(u"RepairingsAllShow"_s) << '|' << text(u"DurabilitiesAllShow"_s)
       << '|' << text(u"PrimeCostShow"_s) << '\n';
  QStringList fields;
  for (const QString& edit : Edits()) fields << text(edit);
  out_ << "fields: " << fields.join(u'|') << '\n';
  out_ << "percent: " << qobject_cast<QComboBox*>(Control(u"RepairPercentEnter"_s))->currentText()
       << '\n';

  QStringList checked;
  for (const QString& name : {u"UseSellingLabel"_s, u"UseMinimumSearch"_s}) {
    if (qobject_cast<QCheckBox*>(Control(name))->isChecked()) checked << name;
  }
  out_ << "checked:" << Joined(checked) << '\n';

  static const QStringList kOrder = {
      u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s, u"StartCostEnter"_s,
      u"UseMinimumSearch"_s, u"UseSellingLabel"_s, u"NewMaxDurabilityEnter"_s,
      u"StartSellingPriceEnter"_s, u"StartCalculation"_s, u"SmithFeeEnter"_s,
      u"RepairPercentEnter"_s, u"RepairsFromEnter"_s, u"RepairsToEnter"_s, u"AddRepairs"_s,
      u"ClearResult"_s, u"ResultGrid"_s, u"RepairingsAllShow"_s, u"DurabilitiesAllShow"_s,
      u"PrimeCostShow"_s,
  };
  QStringList disabled;
  for (const QString& name : kOrder) {
    if (!Control(name)->isEnabled()) disabled << name;
  }
  out_ << "disabled:" << Joined(disabled) << '\n';
}

void Driver::Do(const Cell& cell) {
  out_ << "cell " << cell.col << ' ' << cell.row << ": "
       << QString::fromStdString(window_.ResultTable().Cell(cell.col, cell.row)) << '\n';
}

void Driver::Do(const Screenshot& screenshot) {
  if (!window_.grab().save(screenshot.file)) {
    out_ << "screenshot: cannot write " << screenshot.file << '\n';
  }
}

}  // namespace scenario
