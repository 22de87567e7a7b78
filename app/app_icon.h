#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace app {

// The .ico the Windows executable carries: one 32 x 32 image, 24 bits, with a 1-bit mask.
inline const QString kIconResource = QStringLiteral(":/icons/tolvenar.ico");

// The image of a 24-bit .ico with its mask applied as transparency. Qt's own ico reader
// takes images of 16 bits and more as opaque and drops the mask.
QImage ReadMaskedIcon(const QString& path);

// The program's icon: that image, and renderings of the same drawing at other sizes.
QIcon ApplicationIcon();

}  // namespace app
