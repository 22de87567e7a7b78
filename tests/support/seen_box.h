#pragma once

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>

namespace test_support {

// What a modal box showed, read while it was open: for the tests' checks and the scenario
// runner's transcript.
struct SeenBox {
  static SeenBox Of(const QMessageBox& box);

  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  bool okIsDefault = false;
  bool okIsEscape = false;
  QRect geometry;
  int textWidth = 0;  // of the text block
  int textOffCentre = 0;  // where the text's first line stands, its centre less the box's
  Qt::Alignment textAlignment;
  int okOffCentre = 0;  // the "OK" button's centre less the box's, horizontally
  bool okHasIcon = false;
  Qt::WindowFlags flags;
};

}  // namespace test_support
