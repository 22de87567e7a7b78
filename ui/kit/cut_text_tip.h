#pragma once

#include <QString>

class QFont;
class QPoint;
class QRect;
class QWidget;

namespace ui {

// The tooltip of a text its field cuts: the whole text where it fits on one line of `width`
// pixels, else as much of its start and end as fit there around "…", and below them how
// many characters it holds ("40 000 знаков"), so that a tip of any length stays on the
// screen.
QString CutTextTip(const QString& text, const QFont& font, int width);

// Shows that tip for the text at the point, at most half the screen wide, while the pointer
// stays in the widget's area. A note, when given, stands on a line of its own below it; an
// empty text shows the note alone.
void ShowCutTextTip(const QPoint& globalAt, const QString& text, QWidget* widget,
                    const QRect& area, const QString& note = {});

}  // namespace ui
