#pragma once

class QApplication;

namespace ui {

// Enter on a focused push button presses it, in every window of the program, as on Windows;
// Space still does. Enter anywhere else does what it did: a line edit, a check box or a list
// gets it as before, and a button that takes Enter itself (a dialog's default or auto-default
// button) keeps taking it. A held key presses once. Once, at start-up.
void PressButtonsOnEnter(QApplication& app);

}  // namespace ui
