#pragma once

class QLabel;

namespace ui {

// Sizes a stored label to its text in the font it is drawn with, so that no stroke is cut:
// a right-aligned label grows to the left and keeps the right end of its text where it was
// stored (a glyph that inks past its advance gets the room it needs beyond that end); any
// other label keeps its stored left edge and grows to the right. Labels never shrink, and
// they grow downwards when the font is taller than the stored height.
void FitLabelToText(QLabel& label);

}  // namespace ui
