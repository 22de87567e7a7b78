#include "label_fit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace ui {
namespace {

int Ceil(qreal value) { return static_cast<int>(std::ceil(value - 1e-6)); }

}  // namespace

void FitLabelToText(QLabel& label, const QFontMetricsF& metrics) {
  const QString text = label.text();
  // The contents must hold the text's advance, or Qt clips the text to them; strokes that ink
  // beyond the advance on either side get a margin of their own outside the contents.
  const int advance = Ceil(metrics.horizontalAdvance(text));
  const QRectF ink = metrics.boundingRect(text);  // relative to the pen's start on the baseline
  const int leftOverhang = std::max(0, Ceil(-ink.left()));
  const int rightOverhang = std::max(0, Ceil(ink.right() - advance));

  QRect geometry = label.geometry();
  if (label.alignment() & Qt::AlignRight) {
    const int textEnd = geometry.right() + 1;  // where the stored text ends
    geometry.setLeft(std::min(geometry.left(), textEnd - advance - leftOverhang));
    geometry.setRight(textEnd - 1 + rightOverhang);
    label.setContentsMargins(0, 0, rightOverhang, 0);
  } else {
    geometry.setWidth(std::max(geometry.width(), advance + rightOverhang));
    label.setContentsMargins(0, 0, 0, 0);
  }
  geometry.setHeight(std::max(geometry.height(), Ceil(metrics.height())));
  label.setGeometry(geometry);
}

}  // namespace ui
