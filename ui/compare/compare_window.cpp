/*
 * Runs the comparison window. The click handlers change comparison_ and then call Show, which
 * rebuilds the table, the button states and the chart from it and drops the last worth. Steps that
 * compute figures call FollowSmiths first, so that all items are figured with one list of smiths,
 * the copy in smiths_. The current item is passed around by its number, since its row changes with
 * the ranking. The handlers run inside RunGuarded.
 */
#include "compare_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "calc/messages.h"
#include "calc/walk_labels.h"
#include "compare_chart.h"
#include "compare_model.h"
#include "ui/kit/controls.h"
#include "ui/kit/escape_closes.h"
#include "ui/kit/handler_guard.h"
#include "ui/kit/item_files.h"
#include "ui/kit/look.h"
#include "ui/kit/message_box.h"
#include "ui/kit/window_placement.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CompareWindow::CompareWindow(QWidget* mainWindow, const calc::Session& session, MainForm form)
    : QWidget(mainWindow, Qt::Window),
      mainWindow_(mainWindow),
      session_(session),
      form_(std::move(form)),
      smiths_(session.Smiths()),
      model_(new CompareModel(this)) {
  setObjectName(u"CompareWindow"_s);
  setWindowTitle(u"Сравнение предметов"_s);
  // Qt leaves this window out when it decides whether the last window has closed and the program
  // should quit.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(WindowFont());
  setMinimumSize(kLeastSize);
  SetupUi();
  // The table keeps the keys it uses.
  CloseOnEscape(this);
  // Brings the empty window into its proper state: buttons disabled, worth labels hidden, the
  // chart showing its message. It uses the controls, so SetupUi must have run.
  Show(std::nullopt);
}

void CompareWindow::SetupUi() {
  ItemList = new QTableView(this);
  ItemList->setObjectName(u"ItemList"_s);
  // The model is set before the connection to selectionModel() below, because setModel gives the
  // view a new selection model.
  ItemList->setModel(model_);
  ItemList->setAccessibleName(u"Сравниваемые предметы"_s);
  // Tab then leaves the table for the next control instead of walking through its cells.
  ItemList->setTabKeyNavigation(false);
  ItemList->setSelectionBehavior(QAbstractItemView::SelectRows);
  ItemList->setSelectionMode(QAbstractItemView::SingleSelection);
  ItemList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ItemList->verticalHeader()->hide();
  ItemList->verticalHeader()->setDefaultSectionSize(ItemList->fontMetrics().height() + 6);
  ItemList->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ItemList->horizontalHeader()->setSectionResizeMode(CompareModel::kName, QHeaderView::Stretch);
  AddCurrentItem = NewButton(this, u"AddCurrentItem"_s, u"Добавить &текущий"_s);
  AddItemFile = NewButton(this, u"AddItemFile"_s, u"Добавить из &файла…"_s);
  RemoveItem = NewButton(this, u"RemoveItem"_s, u"&Удалить"_s);
  OpenItem = NewButton(this, u"OpenItem"_s, u"&Открыть в главном окне"_s);
  FindWorth = NewButton(this, u"FindWorth"_s, u"Сколько &стоит"_s);
  WorthLabel = NewLabel(this, u"WorthLabel"_s);
  WorthLabel->setFont(Bold(WorthLabel->font()));
  WorthCheckLabel = NewLabel(this, u"WorthCheckLabel"_s);
  chart_ = new CompareChart(this);

  auto* caption = new QLabel(
      u"Самый дешевый бой каждого предмета с кузнецами из «Подбор кузнецов», дешевле — выше:"_s, this);
  caption->setWordWrap(true);
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(AddCurrentItem);
  addRow->addWidget(AddItemFile);
  addRow->addStretch();
  addRow->addWidget(RemoveItem);
  auto* itemRow = new QHBoxLayout;
  itemRow->addWidget(OpenItem);
  itemRow->addStretch();
  itemRow->addWidget(FindWorth);

  auto* top = new QWidget(this);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(caption);
  topLayout->addWidget(ItemList, 1);
  topLayout->addLayout(addRow);
  topLayout->addLayout(itemRow);
  topLayout->addWidget(WorthLabel);
  topLayout->addWidget(WorthCheckLabel);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName(u"CompareSplit"_s);
  split->setChildrenCollapsible(false);
  split->addWidget(top);
  split->addWidget(chart_);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split);

  QWidget::setTabOrder(ItemList, AddCurrentItem);
  QWidget::setTabOrder(AddCurrentItem, AddItemFile);
  QWidget::setTabOrder(AddItemFile, RemoveItem);
  QWidget::setTabOrder(RemoveItem, OpenItem);
  QWidget::setTabOrder(OpenItem, FindWorth);

  connect(AddCurrentItem, &QPushButton::clicked, this, &CompareWindow::AddCurrentClick);
  connect(AddItemFile, &QPushButton::clicked, this, &CompareWindow::AddFileClick);
  connect(RemoveItem, &QPushButton::clicked, this, &CompareWindow::RemoveClick);
  connect(OpenItem, &QPushButton::clicked, this, &CompareWindow::OpenClick);
  connect(FindWorth, &QPushButton::clicked, this, &CompareWindow::WorthClick);
  // The lambda drops the index: OpenClick works on the current row, which the click has already
  // set.
  connect(ItemList, &QTableView::doubleClicked, this, [this] { OpenClick(); });
  // This signal does not come when the model is reset, so Show disables the buttons itself when no
  // row becomes current.
  connect(ItemList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    RunGuarded(this, [this] {
      const bool chosen = Current().has_value();
      RemoveItem->setEnabled(chosen);
      OpenItem->setEnabled(chosen);
      FindWorth->setEnabled(chosen);
    });
  });
}

void CompareWindow::Open(QSize keepFree) {
  FollowSmiths();
  // Only a hidden window is placed, so one that is already open keeps the position and size the
  // user gave it.
  if (!isVisible()) ShowBeside(this, mainWindow_, QSize(640, 660), keepFree);
  raise();
  activateWindow();
}

// Back from the smiths' window, where the list may have changed.
void CompareWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes both when the window gains and when it loses activation; only the gain matters
  // here.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    RunGuarded(this, [this] { FollowSmiths(); });
  }
}

void CompareWindow::FollowSmiths() {
  // With an unchanged list nothing is rebuilt, so merely returning to the window keeps the worth
  // on show and the selection.
  if (smiths_ == session_.Smiths()) return;
  smiths_ = session_.Smiths();
  comparison_.Recompute(smiths_);
  // Current() is evaluated before Show resets the model, so the same item stays chosen even if its
  // rank changed.
  Show(Current());
}

std::optional<std::size_t> CompareWindow::Current() const {
  const calc::ComparedItem* item = model_->ItemAt(ItemList->currentIndex().row());
  if (item == nullptr) return std::nullopt;
  return item->Number;
}

bool CompareWindow::Select(std::size_t number) {
  const int row = model_->RowOf(number);
  if (row < 0) return false;
  ItemList->setCurrentIndex(model_->index(row, CompareModel::kName));
  return true;
}

void CompareWindow::AddCurrentClick() {
  RunGuarded(this, [this] {
    // Earlier items are brought up to the present list first, so the new one is ranked against
    // figures from the same smiths.
    FollowSmiths();
    calc::ItemFileMaking made = form_.CurrentItem();
    if (!made.File) {
      // The bad-numbers message is shown as it stands; other problems are put into a sentence
      // saying that the item was not added.
      ShowMessage(this, made.Problem == calc::messages::kBadNumbers
                            ? Utf8(made.Problem)
                            : u"Предмет не добавлен: %1."_s.arg(Utf8(made.Problem)));
      return;
    }
    made.File->Smiths.reset();
    // Add's result goes to Show as the current item, so the row just added is selected wherever it
    // ranks.
    Show(comparison_.Add(std::move(*made.File), smiths_));
  });
}

void CompareWindow::AddFile(const QString& path) {
  ItemFileOpening opening = ReadItemFileAt(path);
  // A file that cannot be read leaves the list and the figures untouched.
  if (!opening.File) {
    ShowErrorReport(this, opening.Message);
    return;
  }
  // The comparison takes the smiths of "Подбор кузнецов", not those the file may hold.
  opening.File->Smiths.reset();
  FollowSmiths();
  Show(comparison_.Add(std::move(*opening.File), smiths_));
}

void CompareWindow::AddFileClick() {
  RunGuarded(this, [this] {
    const QString path = AskItemFileToOpen(this);
    // An empty path means that no file was chosen.
    if (!path.isEmpty()) AddFile(path);
  });
}

void CompareWindow::RemoveClick() {
  RunGuarded(this, [this] {
    const std::optional<std::size_t> number = Current();
    if (!number) return;
    // The row is read before SetComparison, whose reset clears the table's current index.
    const int row = ItemList->currentIndex().row();
    comparison_.Remove(*number);
    // The row below takes the removed one's place, or the one above at the end.
    model_->SetComparison(&comparison_);
    // Removing row 2 of rows 0 to 2 gives min(2, 1) = 1, the row above. Removing the only row
    // gives min(0, -1) = -1, for which ItemAt returns null, and nothing is selected.
    const calc::ComparedItem* next = model_->ItemAt(std::min(row, model_->rowCount() - 1));
    Show(next != nullptr ? std::optional<std::size_t>(next->Number) : std::nullopt);
  });
}

void CompareWindow::OpenClick() {
  RunGuarded(this, [this] {
    const std::optional<std::size_t> number = Current();
    // The number comes from a row of the model, which is refreshed after every change to the
    // comparison, so the item is there to be found.
    if (number) form_.Open(comparison_.Find(*number)->File);
  });
}

void CompareWindow::WorthClick() {
  RunGuarded(this, [this] {
    // This has to come before the worth is computed: when the list changed, it calls Show, which
    // clears worth_.
    FollowSmiths();
    const std::optional<std::size_t> number = Current();
    if (!number) return;
    worth_ = calc::WorthOf(comparison_, *number, smiths_);
    worthOf_ = *number;
    ShowWorth();
  });
}

void CompareWindow::Show(std::optional<std::size_t> current) {
  // A worth was found against the former items or figures, so any change to them makes it stale.
  worth_.reset();
  ShowWorth();
  model_->SetComparison(&comparison_);
  // Spans belong to row positions, and the former ranking's spans would otherwise cover cells of
  // rows that now have figures.
  ItemList->clearSpans();
  for (int row = 0; row < model_->rowCount(); ++row) {
    // The refusal takes the four columns from kCost to kSpent, as the last three are blank in such
    // a row.
    if (!model_->ItemAt(row)->Figures.Found) ItemList->setSpan(row, CompareModel::kCost, 1, 4);
  }
  // When Select succeeds, the change of row enables the buttons through the connection in SetupUi.
  if (!current || !Select(*current)) {
    ItemList->setCurrentIndex({});
    RemoveItem->setEnabled(false);
    OpenItem->setEnabled(false);
    FindWorth->setEnabled(false);
  }

  std::vector<CompareChart::Line> lines;
  // The walks go in ranked order, so the legend lists them cheapest first like the table.
  for (const calc::ComparedItem* item : comparison_.Ranked()) {
    const calc::SmithSchedule* found = item->Figures.Found.get();
    if (found == nullptr) continue;
    std::vector<calc::WalkState> states = calc::TrueWalkOf(*found);
    // The chart needs at least one state in each walk, so an empty one is left out here.
    if (states.empty()) continue;
    lines.push_back({Utf8(calc::ShownName(item->File.Name) + ": " + calc::MarkLabel(found->Lowest)),
                     CompareModel::ColourOf(item->Number), std::move(states), found->Lowest});
  }
  chart_->SetLines(std::move(lines));
}

void CompareWindow::ShowWorth() {
  WorthLabel->setVisible(worth_.has_value());
  // A refused worth has only its verdict to show, without the line that checks it.
  WorthCheckLabel->setVisible(worth_.has_value() && worth_->Answer != calc::ItemWorth::Kind::Refused);
  // worthOf_ has a meaning only while worth_ is set, so neither is read past this point without
  // one.
  if (!worth_) return;
  WorthLabel->setText(Utf8(calc::WorthVerdict(*worth_, comparison_, worthOf_)));
  WorthCheckLabel->setText(Utf8(calc::WorthCheck(*worth_)));
}

}  // namespace ui
