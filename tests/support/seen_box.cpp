/*
 * Copies what an open message box shows into a plain value, which outlives the box.
 */
#include "seen_box.h"

#include <QLabel>
#include <QPushButton>

namespace test_support {

SeenBox SeenBox::Of(const QMessageBox& box) {
  SeenBox shown;
  shown.caption = box.windowTitle();
  shown.text = box.text();
  shown.icon = box.icon();
  shown.geometry = box.frameGeometry();
  // Qt's internal name for the text label; without it the width stays 0.
  if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    shown.textWidth = label->width();
  }
  for (QAbstractButton* button : box.buttons()) shown.buttons << button->text();
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  if (ok != nullptr) {
    // Both centres in the box's coordinates: a button at 140 in a box centred on 150 gives -10.
    shown.okOffCentre = ok->mapTo(&box, ok->rect().center()).x() - box.rect().center().x();
    shown.okHasIcon = !ok->icon().isNull();
  }
  shown.flags = box.windowFlags();
  shown.okIsDefault = ok != nullptr && box.defaultButton() == ok;
  shown.okIsEscape = ok != nullptr && box.escapeButton() == ok;
  return shown;
}

}  // namespace test_support
