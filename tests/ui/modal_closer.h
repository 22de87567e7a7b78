#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// What a modal box showed before it was closed with its "OK" button.
struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  bool okIsDefault = false;
  bool okIsEscape = false;
  QRect geometry;
  int textWidth = 0;  // of the text block
};

// Arms a timer before an action that opens modal boxes; each box that opens is read and
// closed with its "OK" button, in the order they open.
class ModalCloser {
 public:
  explicit ModalCloser(QList<SeenBox>* seen) : seen_(seen) { Arm(); }

 private:
  void Arm() {
    QTimer::singleShot(0, &context_, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        if (++idle_ < 50) Arm();  // the box may not be up yet
        return;
      }
      SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, false, false,
                   box->frameGeometry()};
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.textWidth = label->width();
      }
      for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      seen.okIsDefault = ok != nullptr && box->defaultButton() == ok;
      seen.okIsEscape = ok != nullptr && box->escapeButton() == ok;
      seen_->append(seen);
      if (ok != nullptr) ok->click();
      idle_ = 0;
      Arm();
    });
  }

  QObject context_;  // pending timers die with the closer
  QList<SeenBox>* seen_;
  int idle_ = 0;
};
