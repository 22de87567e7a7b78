#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/smith_list_edits.h"
#include "calc/smith_search.h"

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace ui {

class FoundScheduleModel;
class SmithListModel;
class SmithStore;

// The window "Подбор кузнецов": the smiths the player knows, the cheapest schedule of them
// for the item of the main window as a verdict, and its hand-over to the main window's
// schedule. Beside the main window and not modal; Escape closes it, and it closes with the
// main window.
//
// The list and the schedule found are the session's; the window reads the main window's
// fields, and changes the main window, only through `form`, and hears of a change of those
// fields through MainFormChanged. The list's changes go to the store (when there is one), all
// the changes of one handler in one write.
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

  SmithWindow(QWidget* mainWindow, calc::Session& session, MainForm form, SmithStore* store);
  ~SmithWindow() override;

  // The least size of the window.
  static constexpr QSize kLeastSize{300, 280};

  // Shows the window beside the main window, leaving room for a window of `keepFree` where
  // it can (ShowBeside), or raises it where it is when already shown. The store's message, if
  // it has one, is shown then.
  void Open(QSize keepFree = {});
  // Another store, as at start-up: its list replaces the one shown, and nothing can be undone.
  void UseStore(SmithStore* store);
  // The main window's item fields or its resale box changed: the answer shown may be stale.
  void MainFormChanged();

  SmithListModel* List() const { return list_; }
  // The answer of the last "Подобрать" that was not refused; it stays shown, and is what
  // "Перенести в расписание" hands over, until the next one.
  const calc::SmithSchedule* Found() const { return session_.Found().get(); }
  // What the window shows of it, line by line, the line saying it is stale first; none
  // without an answer.
  std::vector<QString> VerdictLines() const;
  // Writes what is still to be written to the store.
  void SaveNow();

 protected:
  bool event(QEvent* event) override;

 private:
  void SetupUi();
  void AddSmithClick();
  void RemoveSmithClick();
  void FindScheduleClick();
  void ApplyScheduleClick();
  void ImportClick();
  void ExportClick();
  void UndoKey();
  void RedoKey();
  void ShowEdited(const std::optional<calc::SmithListEdit>& edit);
  void ShowFound();
  void ShowStale();
  void ShowStore();
  void ListEdited(const calc::SmithListEdit& edit);
  // The store's list, when another program wrote it since.
  void FollowStore();
  void ShowStoreMessage();

  QWidget* mainWindow_;
  calc::Session& session_;
  MainForm form_;
  SmithStore* store_;
  std::vector<calc::SmithListEdit> unsaved_;
  QTimer* saveSoon_;
  QTimer* checkStale_;

  SmithListModel* list_;
  FoundScheduleModel* schedule_;
  QTableView* SmithList = nullptr;
  QPushButton* AddSmith = nullptr;
  QPushButton* RemoveSmith = nullptr;
  QPushButton* ImportSmiths = nullptr;
  QPushButton* ExportSmiths = nullptr;
  QPushButton* FindSchedule = nullptr;
  QLabel* StoreLabel = nullptr;
  QLabel* StaleLabel = nullptr;
  QLabel* LowestLabel = nullptr;
  QLabel* UsesLabel = nullptr;
  QLabel* SpentLabel = nullptr;
  QLabel* ResaleLabel = nullptr;
  QLabel* AdviceLabel = nullptr;
  QLabel* RestLabel = nullptr;
  QLabel* BoundLabel = nullptr;
  QLabel* MinimumSearchLabel = nullptr;
  QLabel* WrappedLabel = nullptr;
  QTableView* FoundSchedule = nullptr;
  QPushButton* ApplySchedule = nullptr;
};

}  // namespace ui
