#include "driver.h"

#include <QDir>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <utility>

#include "box_closer.h"
#include "grid_menu_chooser.h"
#include "save_dialog_answerer.h"
#include "ui/window/main_frame.h"
#include "ui/window/main_window.h"

namespace scenario {

using namespace Qt::StringLiterals;
using test_support::BoxCloser;
using test_support::ChooseGridMenuItem;
using test_support::SeenBox;

// A path inside the runner's folder, which is a new one for every run, reads relative to it.
void PrintBox(QTextStream& out, const SeenBox& box) {
  const char* kind = box.icon == QMessageBox::NoIcon ? "message" : "error";
  const QString here = QDir::toNativeSeparators(QDir::currentPath());
  const QString text = QString(box.text)
                           .replace(here + QDir::separator(), QString())
                           .replace(u"«"_s + here + u"»"_s, u"«.»"_s);
  out << kind << " [" << box.caption << "]: " << text << '\n';
}

namespace {

QString Joined(const QStringList& names) {
  QString line;
  for (const QString& name : names) line += u' ' + name;
  return line;
}

// Whether a key types the character into an edit: the edit takes printable characters,
// format and private-use ones and surrogate pairs from a key, and no control character.
bool Typable(const QString& character) {
  const QChar c = character.front();
  if (c.isHighSurrogate()) return character.size() == 2 && character.back().isLowSurrogate();
  return c.isPrint() || c.category() == QChar::Other_Format ||
         c.category() == QChar::Other_PrivateUse;
}

// Types one character the way a keyboard would deliver it, Cyrillic included.
void TypeCharacter(QWidget* widget, const QString& character) {
  const QChar c = character.front();
  const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
  QTest::sendKeyEvent(QTest::Click, widget, key, character, Qt::NoModifier);
}

// Puts the text on the clipboard and lets the edit paste it at its cursor, as Ctrl+V does.
void PasteInto(QLineEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

Driver::Driver(ui::MainFrame& frame, QTextStream& out)
    : frame_(frame), window_(frame.Client()), out_(out) {}

// What a command leaves to the event loop (the smiths' store written once per handler) may
// open a box too.
void Driver::Run(const Line& line) {
  std::visit([this](const auto& command) { Do(command); }, line.command);
  PrintingCloser closer(out_);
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

bool Driver::ChooseMenuItem(const QString& text) {
  PrintingCloser closer(out_);
  return ChooseGridMenuItem(window_, text);
}

QLineEdit* Driver::SelectAllIn(const QString& name) {
  auto* edit = qobject_cast<QLineEdit*>(Control(name));
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  return edit;
}

// Characters no key types, control characters such as Tab and carriage return among them,
// go in as a paste would put them, so the edit ends up holding the whole text.
void Driver::Do(const Set& set) {
  if (Refuses(set.edit)) return;
  PrintingCloser closer(out_);
  QLineEdit* edit = SelectAllIn(set.edit);
  if (set.text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
    return;
  }
  QString untypable;
  for (qsizetype i = 0; i < set.text.size(); ++i) {
    const qsizetype length = set.text.at(i).isHighSurrogate() ? 2 : 1;
    const QString character = set.text.mid(i, length);
    i += length - 1;
    if (!Typable(character)) {
      untypable += character;
      continue;
    }
    if (!untypable.isEmpty()) PasteInto(edit, std::exchange(untypable, QString()));
    TypeCharacter(edit, character);
  }
  if (!untypable.isEmpty()) PasteInto(edit, untypable);
}

void Driver::Do(const Paste& paste) {
  if (Refuses(paste.edit)) return;
  PrintingCloser closer(out_);
  PasteInto(SelectAllIn(paste.edit), paste.text);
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
       << QString::fromStdString(window_.Table().Cell(cell.col, cell.row)) << '\n';
}

// The window with its menu bar.
void Driver::Do(const Screenshot& screenshot) {
  if (!frame_.grab().save(screenshot.file)) {
    out_ << "screenshot: cannot write " << screenshot.file << '\n';
  }
}

void Driver::Do(const ScreenScreenshot& screenshot) {
  // The window manager frames and places windows in its own time.
  QTest::qWait(500);
  if (!window_.screen()->grabWindow(0).save(screenshot.file)) {
    out_ << "screenshot-screen: cannot write " << screenshot.file << '\n';
  }
}

void Driver::Do(const Copy&) {
  PrintingCloser closer(out_);
  const QString item = u"Копировать таблицу"_s;
  if (!ChooseGridMenuItem(window_, item)) {
    out_ << "refused: no menu item " << item << '\n';
    return;
  }
  // Line by line, with no list of a million lines beside the text, so that the runner does not
  // run short of memory where the program did not.
  const QString text = QGuiApplication::clipboard()->text();
  for (qsizetype start = 0; start < text.size();) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    out_ << "copy: " << QStringView(text).sliced(start, end - start).toString().replace(u'\t', u'|')
         << '\n';
    start = end + 1;
  }
}

void Driver::Do(const Save& save) {
  const QString path = QFileInfo(save.file).absoluteFilePath();
  bool failed = false;
  test_support::SaveDialogAnswerer answerer(
      path,
      [this](const SeenBox& question) {
        out_ << "question [" << question.caption
             << "]: " << QString(question.text).replace(u'\n', u' ') << '\n';
      },
      [this, &failed](const SeenBox& box) {
        PrintBox(out_, box);
        failed = true;
      });
  const QString item = u"Сохранить как CSV…"_s;
  if (!ChooseGridMenuItem(window_, item)) {
    out_ << "refused: no menu item " << item << '\n';
    return;
  }
  const QString& chosen = answerer.Chosen();
  if (chosen.isEmpty()) {
    out_ << "not saved: " << save.file << '\n';
  } else if (!failed) {
    // The name as given, with what the dialog added to it (the default suffix).
    out_ << "saved: " << (chosen.startsWith(path) ? save.file + chosen.mid(path.size()) : chosen)
         << '\n';
  }
}

void Driver::Do(const Current&) {
  const auto* grid = qobject_cast<QAbstractItemView*>(Control(u"ResultGrid"_s));
  const QModelIndex current = grid->currentIndex();
  if (!current.isValid()) {
    out_ << "current: none\n";
    return;
  }
  // Rows numbered as show and cell number them: the header row is row 0.
  out_ << "current: " << current.column() << ' ' << current.row() + 1 << '\n';
}

void Driver::Do(const Tip& tip) {
  QWidget* area = nullptr;
  QPoint at;
  if (!tip.field.isEmpty()) {
    out_ << "tip " << tip.field << ": ";
    area = Control(tip.field);
    at = area->rect().center();
  } else {
    out_ << "tip " << tip.col << ' ' << tip.row << ": ";
    auto* grid = qobject_cast<QTableView*>(Control(u"ResultGrid"_s));
    if (tip.col >= grid->model()->columnCount() || tip.row > grid->model()->rowCount()) {
      out_ << "no such cell\n";
      return;
    }
    if (tip.row == 0) {
      area = grid->horizontalHeader()->viewport();
      at = QPoint(grid->columnViewportPosition(tip.col) + grid->columnWidth(tip.col) / 2,
                  area->height() / 2);
    } else {
      const QModelIndex index = grid->model()->index(tip.row - 1, tip.col);
      grid->scrollTo(index);
      area = grid->viewport();
      at = grid->visualRect(index).center();
    }
  }
  // A tip shown before fades out in its own time; it must not be taken for this one.
  QToolTip::hideText();
  (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
  // The pointer comes to rest there, and Qt asks for the tip as it does after the rest. On
  // an X server the pointer's leaving another control arrives later and would hide the tip.
  QTest::mouseMove(area, at);
  (void)QTest::qWaitFor([area] { return area->underMouse(); }, 1000);
  QCoreApplication::processEvents();
  QHelpEvent help(QEvent::ToolTip, at, area->mapToGlobal(at));
  QApplication::sendEvent(area, &help);
  // A tip of several lines is printed on one, its lines separated by " | ".
  out_ << (QToolTip::isVisible() ? QToolTip::text().replace(u'\n', u" | "_s) : u"none"_s)
       << '\n';
}

}  // namespace scenario
