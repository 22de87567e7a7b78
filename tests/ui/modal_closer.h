#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "tools/scenario/box_closer.h"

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
  int okOffCentre = 0;  // the "OK" button's centre less the box's, horizontally
  bool okHasIcon = false;
  Qt::WindowFlags flags;
};

// Armed before an action that opens modal boxes: records what each box showed, then closes
// it with its "OK" button, in the order they open.
class ModalCloser : public scenario::BoxCloser {
 public:
  explicit ModalCloser(QList<SeenBox>* seen)
      : BoxCloser([seen](const QMessageBox& box) {
          SeenBox shown{box.windowTitle(), box.text(), box.icon(), {}, false, false,
                        box.frameGeometry()};
          if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.textWidth = label->width();
          }
          for (QAbstractButton* button : box.buttons()) shown.buttons << button->text();
          QAbstractButton* ok = box.button(QMessageBox::Ok);
          if (ok != nullptr) {
            shown.okOffCentre = ok->mapTo(&box, ok->rect().center()).x() - box.rect().center().x();
            shown.okHasIcon = !ok->icon().isNull();
          }
          shown.flags = box.windowFlags();
          shown.okIsDefault = ok != nullptr && box.defaultButton() == ok;
          shown.okIsEscape = ok != nullptr && box.escapeButton() == ok;
          seen->append(shown);
        }) {}
};
