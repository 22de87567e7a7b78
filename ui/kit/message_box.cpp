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

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "calc/errors.h"

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#endif

namespace ui {
namespace {

// The box reserve. On POSIX a mapping of its own, never touched: it counts against an
// address-space limit as all memory does, and unmapped it is free for anything at once (the
// fonts fontconfig maps, a thread's stack), where a block freed into malloc's heap may be
// kept there. Elsewhere, where a commit limit counts committed memory, a block from malloc.
void* boxReserve = nullptr;

void* MapReserve() noexcept {
#if defined(Q_OS_UNIX)
  void* block = mmap(nullptr, kBoxReserveBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
#else
  return std::malloc(kBoxReserveBytes);
#endif
}

void ReleaseBoxReserve() noexcept {
  if (boxReserve == nullptr) return;
#if defined(Q_OS_UNIX)
  munmap(boxReserve, kBoxReserveBytes);
#else
  std::free(boxReserve);
#endif
  boxReserve = nullptr;
}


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
  // The reserve is the box's; the next handler takes it again (RunGuarded), so that the
  // windows the box uncovers repaint with its room too, and what the box left in Qt's caches
  // is not taken from them.
  ReleaseBoxReserve();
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

void ShowErrorReport(QWidget* parent, const QString& text) noexcept {
  try {
    ReleaseBoxReserve();  // already for the text of the report
    Show(parent, QMessageBox::Critical, ErrorReportText(text));
  } catch (...) {
    // Nothing is left to show a box with; the program goes on all the same.
    std::fputs("Ferrulac: an error could not be reported: out of memory\n", stderr);
  }
}

void TakeBoxReserve() noexcept {
  if (boxReserve == nullptr) boxReserve = MapReserve();
}

namespace {
int handlersRunning = 0;
}  // namespace

BoxReserveWhileHandling::BoxReserveWhileHandling() noexcept { ++handlersRunning; }

BoxReserveWhileHandling::~BoxReserveWhileHandling() {
  if (--handlersRunning == 0) ReleaseBoxReserve();
}

bool HoldsBoxReserve() noexcept { return boxReserve != nullptr; }

QString ErrorReportText(const QString& text) {
  return QString::fromStdString(calc::ErrorReportText(text.toStdString()));
}

}  // namespace ui
