#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace ui {

// Shows a line edit's whole text as its tooltip exactly when the edit cannot show all of it,
// so that a long number cut at the edge can still be read; the edit keeps its size. A note
// the window has for an edit shows below the text, or alone when the text fits.
class ClippedTextTips final : public QObject {
 public:
  // The note for an edit's tip; empty for none.
  using Note = std::function<QString(const QLineEdit&)>;

  // Watches every line edit of the window; the watcher belongs to the window.
  static void Install(QWidget* window, Note note = {});

  // Whether the edit shows its whole text: the text and the 1 px cursor fit the line the
  // edit draws it on, measured with the edit's font as the edit itself measures.
  static bool TextFits(const QLineEdit& edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClippedTextTips(QObject* parent, Note note) : QObject(parent), note_(std::move(note)) {}

  Note note_;
};

}  // namespace ui
