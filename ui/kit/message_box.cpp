#include "message_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "calc/errors.h"

namespace ui {
namespace {

// Centred on the screen rather than over the window. The box wraps its text to at most
// half the screen's width on its own.
class CentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    setFixedSize(size());  // a dialog frame that cannot be resized, maximised or minimised
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->geometry().center());
      move(frame.topLeft());
    }
  }
};

// A box without an icon has its text in the middle, over the button, as Windows' own box
// does: Qt keeps a column at the left free for an indent. (Windows' box is the system's.)
void CentreText(QMessageBox& box) {
#ifndef Q_OS_WIN
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const int index = grid != nullptr && label != nullptr ? grid->indexOf(label) : -1;
  if (index < 0) return;
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  for (int i = grid->count() - 1; i >= 0; --i) {
    QLayoutItem* item = grid->itemAt(i);
    if (item->spacerItem() == nullptr) continue;
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(i, &r, &c, &rs, &cs);
    if (c < column) delete grid->takeAt(i);  // the indent before the text
  }
  grid->removeWidget(label);
  grid->addWidget(label, row, 0, rows, grid->columnCount());
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
#else
  (void)box;
#endif
}

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  CentredMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // The standard box of the window's platform: a fixed dialog frame with a close box only, and
  // one plain "OK" centred below the text, whatever the style would add.
  box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                     Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  ok->setText(QStringLiteral("OK"));
  ok->setIcon(QIcon());
  if (icon == QMessageBox::NoIcon) CentreText(box);
  box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) { Show(parent, QMessageBox::NoIcon, text); }

void ShowErrorReport(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Critical, ErrorReportText(text));
}

QString ErrorReportText(const QString& text) {
  return QString::fromStdString(calc::ErrorReportText(text.toStdString()));
}

}  // namespace ui
