#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "calc/smith_search.h"
#include "calc/window_port.h"

class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class FoundScheduleModel;
class SmithListModel;

// The window "Подбор кузнецов": the smiths the player knows, the cheapest schedule of them
// for the item of the main window, and its hand-over to the main window's schedule. Beside
// the main window and not modal; Escape closes it, and it closes with the main window.
//
// It reads the main window's item only through the port, and changes the main window only
// through `apply` (the core's ApplySmithSchedule, which gives a refusal's message or nothing).
// The list is kept in the store at `storePath` after every change; an empty path keeps nothing.
class SmithWindow final : public QWidget {
  Q_OBJECT

 public:
  using Apply = std::function<std::string(const calc::SmithSchedule&)>;

  SmithWindow(QWidget* mainWindow, const calc::WindowPort& port, Apply apply,
              const QString& storePath);

  // The least size of the window.
  static constexpr QSize kLeastSize{300, 280};

  // Shows the window beside the main window, leaving room for a window of `keepFree` where
  // it can (ShowBeside), or raises it where it is when already shown.
  void Open(QSize keepFree = {});

  SmithListModel* List() const { return list_; }
  // The answer of the last "Подобрать" that was not refused; it stays shown, and is what
  // "Перенести в расписание" hands over, until the next one.
  const calc::SmithSchedule* Found() const { return found_ ? &*found_ : nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetupUi();
  void AddSmithClick();
  void RemoveSmithClick();
  void FindScheduleClick();
  void ApplyScheduleClick();
  void ShowFound();
  void ListChanged();

  QWidget* mainWindow_;
  const calc::WindowPort& port_;
  Apply apply_;
  QString storePath_;
  std::optional<calc::SmithSchedule> found_;

  SmithListModel* list_;
  FoundScheduleModel* schedule_;
  QTableView* SmithList = nullptr;
  QPushButton* AddSmith = nullptr;
  QPushButton* RemoveSmith = nullptr;
  QPushButton* FindSchedule = nullptr;
  QLabel* LowestLabel = nullptr;
  QLabel* UsesLabel = nullptr;
  QLabel* BoundLabel = nullptr;
  QLabel* MinimumSearchLabel = nullptr;
  QTableView* FoundSchedule = nullptr;
  QPushButton* ApplySchedule = nullptr;
};

}  // namespace ui
