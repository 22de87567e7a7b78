#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// The controls the windows of their own make, by the object name that tests and the runner
// find them by.

// A push button with the text (a mnemonic marked with &).
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& text);
// An empty label that wraps its lines and whose text can be selected and copied, hidden until
// its window has something to say in it.
QLabel* NewLabel(QWidget* parent, const QString& name);

}  // namespace ui
