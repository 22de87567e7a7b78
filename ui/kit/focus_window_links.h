#pragma once

class QCoreApplication;

namespace ui {

// Qt links the window that has the focus to the application, to follow the focus inside it,
// and unlinks it when another window takes the focus; but a window whose native window goes
// while it has the focus (a menu closing, on some platforms) keeps its link, and the next
// time it takes the focus gets another one. A menu opened a thousand times would hold a
// thousand. This unlinks such a window as its native window goes. Once, at start-up.
void UnlinkFocusWindowAsItGoes(QCoreApplication& app);

}  // namespace ui
