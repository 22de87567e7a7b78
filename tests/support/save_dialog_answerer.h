#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "box_watchdog.h"
#include "seen_box.h"

class QFileDialog;

namespace test_support {

// Armed before an action that opens a file dialog: types `path` into the dialog's file name
// field and presses its accept button, as a user would. Qt's question whether to replace an
// existing file goes to `asked` and is answered Yes; every other box goes to `seen` and is
// closed with its "OK" button. A dialog still open after the answer (it took the name for a
// folder, or would not take it) is cancelled.
class SaveDialogAnswerer {
 public:
  SaveDialogAnswerer(QString path, std::function<void(const SeenBox&)> asked,
                     std::function<void(const SeenBox&)> seen);

  // The file the dialog chose; empty when it was cancelled or never opened.
  const QString& Chosen() const { return chosen_; }

 private:
  void Arm();
  void Step();
  void Answer(QFileDialog* dialog);

  ExpectedBoxes expected_;
  QString path_;
  std::function<void(const SeenBox&)> asked_;
  std::function<void(const SeenBox&)> seen_;
  QPointer<QFileDialog> answered_;
  QString chosen_;
  QObject context_;  // pending timers die with the answerer
};

}  // namespace test_support
