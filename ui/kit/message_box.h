#pragma once

#include <QString>

class QWidget;

namespace ui {

// A modal box captioned with the application title, no icon, one "OK" that Enter and Esc
// also press; returns once it is closed.
void ShowMessage(QWidget* parent, const QString& text);

// The default error report: the same box with a stop icon and the error's text, closed by
// a full stop unless it already ends in "." or a character below it.
void ShowErrorReport(QWidget* parent, const QString& text);

QString ErrorReportText(const QString& text);

// A question in the same box, with a question mark, "Да" and "Нет" ("Нет" for Enter and Esc,
// so that nothing is replaced by a key pressed without reading); true for "Да".
bool AskQuestion(QWidget* parent, const QString& text);

}  // namespace ui
