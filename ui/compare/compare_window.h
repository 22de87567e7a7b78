#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "calc/item_comparison.h"
#include "calc/item_file.h"
#include "calc/session.h"

class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class CompareChart;
class CompareModel;

// The window "Сравнение предметов": items added from the main window's current item or from
// item files, each with the cheapest battle the smiths of "Подбор кузнецов" give it, ranked
// cheapest first; what the chosen item is worth against the best of the others; and the walks
// of them all on one chart. Beside the main window and not modal; Escape closes it, and it
// closes with the main window.
//
// It reads the session's list of smiths, and reads or changes the main window only through
// `form`: nothing of it changes the main window unless the user opens an item there. The
// figures follow the list: they are found again whenever the window is activated and the list
// changed meanwhile.
class CompareWindow final : public QWidget {
  Q_OBJECT

 public:
  struct MainForm {
    // The main window's item as it stands, its schedule whether whole or not.
    std::function<calc::ItemFileMaking()> CurrentItem;
    // Opens an item in the main window, as opening its file would.
    std::function<void(const calc::ItemFile&)> Open;
  };

  CompareWindow(QWidget* mainWindow, const calc::Session& session, MainForm form);

  static constexpr QSize kLeastSize{420, 460};

  // Shows the window beside the main window, or raises it where it is; the figures are found
  // again first when the list of smiths changed.
  void Open(QSize keepFree = {});

  const calc::Comparison& Items() const { return comparison_; }
  // The item added from the file, as the window adds it; a bad file gives its message in a box.
  void AddFile(const QString& path);
  // The row of this item becomes the current one; false when it is not in the list.
  bool Select(std::size_t number);
  // The worth last asked for, until the items or their figures change.
  const std::optional<calc::ItemWorth>& Worth() const { return worth_; }
  CompareChart* Chart() const { return chart_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void SetupUi();
  void AddCurrentClick();
  void AddFileClick();
  void RemoveClick();
  void OpenClick();
  void WorthClick();
  // The number of the current row's item, if any.
  std::optional<std::size_t> Current() const;
  // Figures again when the list of smiths is not the one they were found with.
  void FollowSmiths();
  // The table, the chart and the buttons after the items or their figures changed; the row of
  // `current` stays or becomes the current one.
  void Show(std::optional<std::size_t> current);
  void ShowWorth();

  QWidget* mainWindow_;
  const calc::Session& session_;
  MainForm form_;
  calc::Comparison comparison_;
  std::vector<calc::SmithRow> smiths_;  // the list the figures were found with
  std::optional<calc::ItemWorth> worth_;
  std::size_t worthOf_ = 0;

  CompareModel* model_;
  QTableView* ItemList = nullptr;
  QPushButton* AddCurrentItem = nullptr;
  QPushButton* AddItemFile = nullptr;
  QPushButton* RemoveItem = nullptr;
  QPushButton* OpenItem = nullptr;
  QPushButton* FindWorth = nullptr;
  QLabel* WorthLabel = nullptr;
  QLabel* WorthCheckLabel = nullptr;
  CompareChart* chart_ = nullptr;
};

}  // namespace ui
