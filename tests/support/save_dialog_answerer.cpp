/*
 * Looks at the active modal window on each pass of the event loop while the answerer lives. A file
 * dialog is filled in and accepted, then rejected if a later look still finds it; a message box is
 * reported to a callback and closed.
 */
#include "save_dialog_answerer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace test_support {
namespace {

void Press(QAbstractButton* button) {
  if (button != nullptr) QTest::mouseClick(button, Qt::LeftButton);
}

// Null when the dialog has no button box or no button of this role; Press then does nothing.
QAbstractButton* ButtonOf(QFileDialog* dialog, QDialogButtonBox::ButtonRole role) {
  const auto* box = dialog->findChild<QDialogButtonBox*>();
  if (box == nullptr) return nullptr;
  for (QAbstractButton* button : box->buttons()) {
    if (box->buttonRole(button) == role) return button;
  }
  return nullptr;
}

}  // namespace

SaveDialogAnswerer::SaveDialogAnswerer(QString path, std::function<void(const SeenBox&)> asked,
                                       std::function<void(const SeenBox&)> seen)
    : path_(std::move(path)), asked_(std::move(asked)), seen_(std::move(seen)) {
  Arm();
}

// The next look is armed before acting, since pressing a button may open a box whose own
// event loop must see it.
void SaveDialogAnswerer::Arm() {
  QTimer::singleShot(0, &context_, [this] {
    Arm();
    Step();
  });
}

void SaveDialogAnswerer::Step() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
    if (dialog == answered_) {
      Press(ButtonOf(dialog, QDialogButtonBox::RejectRole));
    } else {
      Answer(dialog);
    }
  } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    // A Yes button tells the question from a plain message.
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
      asked_(SeenBox::Of(*box));
      Press(yes);
    } else {
      seen_(SeenBox::Of(*box));
      Press(box->button(QMessageBox::Ok));
    }
  }
}

void SaveDialogAnswerer::Answer(QFileDialog* dialog) {
  // Set before the click below, which may open the replace question and run further steps before
  // it returns.
  answered_ = dialog;
  // A cancelled dialog does not emit this signal, so the path stays empty.
  QObject::connect(dialog, &QFileDialog::fileSelected, &context_,
                   [this](const QString& file) { chosen_ = file; });
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (name == nullptr) return;  // no name field to fill: cancelled on the next look
  name->setFocus();
  name->setText(path_);
  Press(ButtonOf(dialog, QDialogButtonBox::AcceptRole));
}

}  // namespace test_support
