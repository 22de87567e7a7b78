/*
 * Copies what an open message box shows into a plain value that can still be checked once the box
 * is gone. Both offsets are taken in the box's own coordinates, so a positive one lies to the
 * right of its centre.
 */
#include "seen_box.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>

namespace test_support {

SeenBox SeenBox::Of(const QMessageBox& box) {
  SeenBox shown;
  shown.caption = box.windowTitle();
  shown.text = box.text();
  shown.icon = box.icon();
  shown.geometry = box.frameGeometry();
  if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    shown.textWidth = label->width();
    shown.textAlignment = label->alignment();
    // The first line's ink, as the label lays it out in its rectangle.
    const QRect contents = label->contentsRect();
    const int line = label->fontMetrics().horizontalAdvance(box.text().section(u'\n', 0, 0));
    // In contents 200 wide starting at 0, a centred line of 120 starts at 40 and has its centre at
    // 100; aligned left, its centre is at 60. The min keeps a line wider than the label within it.
    const int left = label->alignment() & Qt::AlignHCenter
                         ? contents.left() + (contents.width() - std::min(line, contents.width())) / 2
                         : contents.left();
    const int centre = label->mapTo(&box, QPoint(left + std::min(line, contents.width()) / 2, 0)).x();
    shown.textOffCentre = centre - box.rect().center().x();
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
  return shown;
}

}  // namespace test_support
