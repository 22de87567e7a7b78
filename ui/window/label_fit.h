#pragma once

class QFontMetricsF;
class QLabel;

namespace ui {

// Sizes a stored label to its text in the font it is drawn with, whose metrics are given (one
// object serves all the labels of a font), so that no stroke is cut:
// a right-aligned label grows to the left and keeps the right end of its text where it was
// stored (a glyph that inks past its advance gets the room it needs beyond that end); any
// other label keeps its stored left edge and grows to the right. Labels never shrink, and
// they grow downwards when the font is taller than the stored height.
void FitLabelToText(QLabel& label, const QFontMetricsF& metrics);

}  // namespace ui
