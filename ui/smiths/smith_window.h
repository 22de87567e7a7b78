#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "calc/session.h"
#include "calc/smith_search.h"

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
// The list and the schedule found are the session's; the window reads the main window's
// fields, and changes the main window, only through `form`. The list is kept in the store at
// `storePath` after every change; an empty path keeps nothing.
class SmithWindow final : public QWidget {
  Q_OBJECT

 public:
  // What the window reads of the main window, and the hand-over to it (the main window's
  // ApplySmithSchedule, which gives a refusal's message or nothing).
  struct MainForm {
    std::function<calc::ItemTexts()> Item;
    std::function<calc::RangeTexts()> Range;
    std::function<calc::Options()> Options;
    std::function<std::string(std::shared_ptr<const calc::SmithSchedule>)> HandOver;
  };

  SmithWindow(QWidget* mainWindow, calc::Session& session, MainForm form,
              const QString& storePath);

  // The least size of the window.
  static constexpr QSize kLeastSize{300, 280};

  // Shows the window beside the main window, leaving room for a window of `keepFree` where
  // it can (ShowBeside), or raises it where it is when already shown.
  void Open(QSize keepFree = {});

  SmithListModel* List() const { return list_; }
  // The answer of the last "Подобрать" that was not refused; it stays shown, and is what
  // "Перенести в расписание" hands over, until the next one.
  const calc::SmithSchedule* Found() const { return session_.Found().get(); }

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
  calc::Session& session_;
  MainForm form_;
  QString storePath_;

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
