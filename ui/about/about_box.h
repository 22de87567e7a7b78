#pragma once

class QWidget;

namespace ui {

// "О программе": the program's name, version and purpose, its licence and the notes on what
// it is built with, as the Windows ZIP carries them in its folder "licenses". Modal; OK,
// Enter or Esc closes it.
void ShowAboutBox(QWidget* parent);

}  // namespace ui
