#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

namespace ui {

// Shows a line edit's whole text as its tooltip exactly when the edit cannot show all of it,
// so that a long number cut at the edge can still be read; the edit keeps its size.
class ClippedTextTips final : public QObject {
 public:
  // Watches every line edit of the window; the watcher belongs to the window.
  static void Install(QWidget* window);

  // Whether the edit shows its whole text: the text and the 1 px cursor fit the line the
  // edit draws it on, measured with the edit's font as the edit itself measures.
  static bool TextFits(const QLineEdit& edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace ui
