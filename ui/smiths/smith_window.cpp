#include "smith_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "calc/percents.h"
#include "calc/smith_list.h"
#include "calc/smith_list_csv.h"
#include "calc/smith_verdict.h"
#include "files/read_file.h"
#include "found_schedule_model.h"
#include "smith_list_model.h"
#include "smith_store.h"
#include "ui/kit/controls.h"
#include "ui/kit/escape_closes.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/file_error.h"
#include "ui/kit/handler_guard.h"
#include "ui/kit/look.h"
#include "ui/kit/message_box.h"
#include "ui/kit/percent_list.h"
#include "ui/kit/window_placement.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// A cell of the fee or a repair number takes only what could still make a number: a letter,
// a dot or a comma is refused as it is typed. "Подобрать" judges the whole text.
class NumberCharacters final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (const char32_t c : input.toUcs4()) {
      if (!calc::MayBeInNumber(c)) return Invalid;
    }
    return Acceptable;
  }
};

// The percent column is edited with the main window's own list and its texts, the number
// columns with a line that refuses what can never make a number. Tab in a cell being edited
// takes its text and leaves the list for the next control, as Tab does in the list itself,
// rather than opening the next cell.
class CellDelegate final : public QStyledItemDelegate {
 public:
  explicit CellDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor == nullptr || event->type() != QEvent::KeyPress) {
      return QStyledItemDelegate::eventFilter(object, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
      return QStyledItemDelegate::eventFilter(object, event);
    }
    RunGuarded(view_->window(), [&] {
      Q_EMIT commitData(editor);
      Q_EMIT closeEditor(editor, NoHint);
      QKeyEvent leave(QEvent::KeyPress, key->key(), key->modifiers());
      QApplication::sendEvent(view_, &leave);
    });
    return true;
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    if (index.column() == SmithListModel::kPercent) {
      auto* list = new PercentList(parent);
      list->setObjectName(u"PercentEditor"_s);
      for (int item = 0; item < calc::kPercentCount; ++item) {
        list->AddItem(QString::fromStdString(calc::PercentText(calc::PercentAt(item))));
      }
      return list;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line != nullptr && index.column() != SmithListModel::kName) {
      line->setValidator(new NumberCharacters(line));
    }
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // The editor's type, not the column, tells the two cases apart. PercentList declares no
    // Q_OBJECT, so qobject_cast could not be used on it.
    if (auto* list = dynamic_cast<PercentList*>(editor)) {
      list->setCurrentText(index.data(Qt::EditRole).toString());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* list = dynamic_cast<PercentList*>(editor)) {
      // The text goes through the model's setData, which turns "60%" into 60 and refuses a text
      // that is not on the list, leaving the row as it was.
      model->setData(index, list->currentText());
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  QAbstractItemView* view_;
};

// Tab leaves the table for the next control; the arrows move between its cells.
QTableView* NewTable(QWidget* parent, const QString& name, QAbstractItemModel* model) {
  auto* table = new QTableView(parent);
  table->setObjectName(name);
  table->setModel(model);
  table->setTabKeyNavigation(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  return table;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QShortcut* NewShortcut(const QKeySequence& key, QWidget* on, Qt::ShortcutContext context) {
  return new QShortcut(key, on, nullptr, nullptr, context);
}

}  // namespace

SmithWindow::SmithWindow(QWidget* mainWindow, calc::Session& session, MainForm form,
                         SmithStore* store)
    : QWidget(mainWindow, Qt::Window),
      mainWindow_(mainWindow),
      session_(session),
      form_(std::move(form)),
      store_(store),
      saveSoon_(new QTimer(this)),
      checkStale_(new QTimer(this)),
      list_(new SmithListModel(session.Smiths(), this)),
      schedule_(new FoundScheduleModel(this)) {
  setObjectName(u"SmithWindow"_s);
  setWindowTitle(u"Подбор кузнецов"_s);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(WindowFont());
  setMinimumSize(kLeastSize);
  // All the changes one handler makes (an add and its cells typed by a script) in one write;
  // the answer's staleness once the fields have taken a paste or a key.
  saveSoon_->setSingleShot(true);
  saveSoon_->setInterval(0);
  connect(saveSoon_, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { SaveNow(); }); });
  checkStale_->setSingleShot(true);
  checkStale_->setInterval(0);
  connect(checkStale_, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { ShowStale(); }); });
  list_->OnEdited([this](const calc::SmithListEdit& edit) { ListEdited(edit); });
  SetupUi();
  // A cell being edited keeps Escape for itself.
  CloseOnEscape(this);
  ShowStore();
}

// What is still to be written goes to the store as the window goes, without a box and without
// the main window, which may be going already; nothing may throw here.
SmithWindow::~SmithWindow() {
  try {
    if (store_ != nullptr && !unsaved_.empty()) store_->Save(list_->Rows(), unsaved_);
  } catch (...) {
    // The list stays in memory only; the next run reads the store as it was.
  }
}

void SmithWindow::SetupUi() {
  SmithList = NewTable(this, u"SmithList"_s, list_);
  SmithList->setItemDelegate(new CellDelegate(SmithList));
  SmithList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
  SmithList->setSelectionBehavior(QAbstractItemView::SelectItems);
  AddSmith = NewButton(this, u"AddSmith"_s, u"&Добавить"_s);
  RemoveSmith = NewButton(this, u"RemoveSmith"_s, u"&Удалить"_s);
  ImportSmiths = NewButton(this, u"ImportSmiths"_s, u"&Импорт CSV…"_s);
  ExportSmiths = NewButton(this, u"ExportSmiths"_s, u"&Экспорт CSV…"_s);
  FindSchedule = NewButton(this, u"FindSchedule"_s, u"&Подобрать"_s);
  FindSchedule->setDefault(true);
  StoreLabel = NewLabel(this, u"StoreLabel"_s);
  StaleLabel = NewLabel(this, u"StaleLabel"_s);
  StaleLabel->setFont(Bold(StaleLabel->font()));
  LowestLabel = NewLabel(this, u"LowestLabel"_s);
  LowestLabel->setFont(Bold(LowestLabel->font()));
  UsesLabel = NewLabel(this, u"UsesLabel"_s);
  SpentLabel = NewLabel(this, u"SpentLabel"_s);
  ResaleLabel = NewLabel(this, u"ResaleLabel"_s);
  AdviceLabel = NewLabel(this, u"AdviceLabel"_s);
  RestLabel = NewLabel(this, u"RestLabel"_s);
  BoundLabel = NewLabel(this, u"BoundLabel"_s);
  MinimumSearchLabel = NewLabel(this, u"MinimumSearchLabel"_s);
  WrappedLabel = NewLabel(this, u"WrappedLabel"_s);
  FoundSchedule = NewTable(this, u"FoundSchedule"_s, schedule_);
  FoundSchedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ApplySchedule = NewButton(this, u"ApplySchedule"_s, u"Перенести в &расписание"_s);
  ApplySchedule->setEnabled(false);
  SmithList->setAccessibleName(u"Кузнецы"_s);
  FoundSchedule->setAccessibleName(u"Совет по ремонтам"_s);
  ApplySchedule->setToolTip(u"Расписание на все ремонты — в главное окно, и сразу расчет"_s);

  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(AddSmith);
  listButtons->addWidget(RemoveSmith);
  listButtons->addStretch();
  listButtons->addWidget(FindSchedule);
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(ImportSmiths);
  fileButtons->addWidget(ExportSmiths);
  fileButtons->addStretch();
  auto* applyRow = new QHBoxLayout;
  applyRow->addStretch();
  applyRow->addWidget(ApplySchedule);

  auto* layout = new QVBoxLayout(this);
  auto* listCaption = new QLabel(u"Кузнецы (пустые «Ремонты с» и «по» — для всех ремонтов):"_s, this);
  listCaption->setWordWrap(true);
  layout->addWidget(listCaption);
  layout->addWidget(SmithList, 1);
  layout->addLayout(listButtons);
  for (QLabel* label : {StoreLabel, StaleLabel, LowestLabel, UsesLabel, SpentLabel, ResaleLabel,
                        AdviceLabel, RestLabel, BoundLabel, MinimumSearchLabel, WrappedLabel}) {
    layout->addWidget(label);
  }
  auto* scheduleCaption =
      new QLabel(u"Совет по ремонтам до продажи, соседние у одного кузнеца — одной строкой:"_s, this);
  scheduleCaption->setWordWrap(true);
  layout->addWidget(scheduleCaption);
  layout->addWidget(FoundSchedule, 1);
  layout->addLayout(applyRow);
  layout->addLayout(fileButtons);

  // Tab goes down the window: the list, its buttons, the schedule found, its button, the
  // list's file.
  QWidget::setTabOrder(SmithList, AddSmith);
  QWidget::setTabOrder(AddSmith, RemoveSmith);
  QWidget::setTabOrder(RemoveSmith, FindSchedule);
  QWidget::setTabOrder(FindSchedule, FoundSchedule);
  QWidget::setTabOrder(FoundSchedule, ApplySchedule);
  QWidget::setTabOrder(ApplySchedule, ImportSmiths);
  QWidget::setTabOrder(ImportSmiths, ExportSmiths);

  connect(AddSmith, &QPushButton::clicked, this, &SmithWindow::AddSmithClick);
  connect(RemoveSmith, &QPushButton::clicked, this, &SmithWindow::RemoveSmithClick);
  connect(FindSchedule, &QPushButton::clicked, this, &SmithWindow::FindScheduleClick);
  connect(ApplySchedule, &QPushButton::clicked, this, &SmithWindow::ApplyScheduleClick);
  connect(ImportSmiths, &QPushButton::clicked, this, &SmithWindow::ImportClick);
  connect(ExportSmiths, &QPushButton::clicked, this, &SmithWindow::ExportClick);
  // The keyboard's own: Insert adds a row and Delete removes the selected ones, while the
  // list has the focus and no cell is being edited. Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z)
  // anywhere in the window but in a cell being edited, which keeps them for its own text.
  connect(NewShortcut(QKeySequence(Qt::Key_Insert), SmithList, Qt::WidgetShortcut),
          &QShortcut::activated, this, &SmithWindow::AddSmithClick);
  connect(NewShortcut(QKeySequence::Delete, SmithList, Qt::WidgetShortcut), &QShortcut::activated,
          this, &SmithWindow::RemoveSmithClick);
  connect(NewShortcut(QKeySequence::Undo, this, Qt::WindowShortcut), &QShortcut::activated, this,
          &SmithWindow::UndoKey);
  for (const QKeySequence& redo : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
    connect(NewShortcut(redo, this, Qt::WindowShortcut), &QShortcut::activated, this,
            &SmithWindow::RedoKey);
  }
}

// Coming back to the window, the list another copy of the program wrote since is taken.
bool SmithWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) RunGuarded(this, [this] { FollowStore(); });
  return QWidget::event(event);
}

void SmithWindow::Open(QSize keepFree) {
  if (!isVisible()) ShowBeside(this, mainWindow_, QSize(440, 600), keepFree);
  raise();
  activateWindow();
  ShowStoreMessage();
}

void SmithWindow::UseStore(SmithStore* store) {
  SaveNow();
  store_ = store;
  unsaved_.clear();
  list_->ForgetHistory();
  ShowStale();
  ShowStore();
  if (isVisible()) ShowStoreMessage();
}

void SmithWindow::MainFormChanged() {
  if (Found() != nullptr) checkStale_->start();
}

// A new row takes the fee and the percent the main window shows, for every repair; the
// fee cell is current, so that typing replaces it.
void SmithWindow::AddSmithClick() {
  RunGuarded(this, [this] {
    const int row = list_->Append(calc::NewSmithRow(form_.Range()));
    SmithList->setCurrentIndex(list_->index(row, SmithListModel::kFee));
    SmithList->setFocus();
  });
}

// The rows of every selected cell, or the current cell's row when none is selected.
void SmithWindow::RemoveSmithClick() {
  RunGuarded(this, [this] {
    std::set<std::size_t> rows;
    for (const QModelIndex& index : SmithList->selectionModel()->selectedIndexes()) {
      rows.insert(static_cast<std::size_t>(index.row()));
    }
    const QModelIndex current = SmithList->currentIndex();
    if (rows.empty() && current.isValid()) rows.insert(static_cast<std::size_t>(current.row()));
    if (rows.empty()) return;
    const std::vector<std::size_t> removed(rows.begin(), rows.end());
    list_->Remove(removed);
    const int left = list_->rowCount();
    if (left > 0) {
      const int row = std::min(static_cast<int>(removed.front()), left - 1);
      SmithList->setCurrentIndex(list_->index(row, current.isValid() ? current.column() : 0));
    }
  });
}

namespace {

// The row an undone or redone change is about: the first it put in, else where it took out.
int RowOf(const calc::SmithListEdit& edit, int rows) {
  if (!edit.Inserted.empty()) return static_cast<int>(edit.Inserted.front().first);
  if (!edit.Removed.empty()) return std::min(static_cast<int>(edit.Removed.front().first), rows - 1);
  return -1;
}

}  // namespace

void SmithWindow::UndoKey() {
  RunGuarded(this, [this] { ShowEdited(list_->Undo()); });
}

void SmithWindow::RedoKey() {
  RunGuarded(this, [this] { ShowEdited(list_->Redo()); });
}

// The row an undone or redone change is about becomes current, in the column that was.
void SmithWindow::ShowEdited(const std::optional<calc::SmithListEdit>& edit) {
  if (!edit) return;
  const int row = RowOf(*edit, list_->rowCount());
  const QModelIndex current = SmithList->currentIndex();
  if (row >= 0) SmithList->setCurrentIndex(list_->index(row, current.isValid() ? current.column() : 0));
}

// The schedule found so far is forgotten first, and shown as gone also when the search fails.
void SmithWindow::FindScheduleClick() {
  RunGuarded(this, [this] {
    calc::Outcome outcome;
    try {
      outcome = session_.FindCheapestSmiths(form_.Item(), form_.Options());
    } catch (...) {
      ShowFound();
      throw;
    }
    ShowFound();
    if (!outcome.Refused()) return;
    ShowMessage(this, Utf8(outcome.Message));
    if (outcome.Row) {
      const int column = outcome.Column ? static_cast<int>(*outcome.Column) : 0;
      SmithList->setCurrentIndex(list_->index(static_cast<int>(*outcome.Row), column));
      SmithList->setFocus();
    }
  });
}

void SmithWindow::ApplyScheduleClick() {
  RunGuarded(this, [this] {
    if (Found() == nullptr) return;
    const std::string refusal = form_.HandOver(session_.Found());
    if (!refusal.empty()) ShowMessage(this, Utf8(refusal));
  });
}

// The list in a file a spreadsheet opens, and back: the file's rows in place of the list, as
// one change that Ctrl+Z undoes.
void SmithWindow::ImportClick() {
  RunGuarded(this, [this] {
    const QString path = AskFileToOpen(this, {u"Импорт кузнецов из CSV"_s, u"ImportSmithsDialog"_s,
                                              u"Файлы CSV (*.csv);;Все файлы (*)"_s, u"csv"_s, {}});
    if (path.isEmpty()) return;
    std::string bytes;
    try {
      bytes = files::ReadWholeFile(FilesystemPath(path));
    } catch (const files::ReadError& error) {
      ShowMessage(this, u"Не удалось прочитать файл «%1»: %2."_s.arg(ShownPath(path), ReadReason(error)));
      return;
    }
    calc::SmithCsvReading reading = calc::ReadSmithListCsv(bytes);
    const QString problems = Utf8(calc::SmithCsvProblems(reading));
    if (reading.Rows.empty()) {
      ShowMessage(this, u"В файле «%1» нет ни одного кузнеца%2."_s.arg(
                            ShownPath(path), problems.isEmpty() ? QString() : u": "_s + problems));
      return;
    }
    const auto count = reading.Rows.size();
    list_->ReplaceAll(std::move(reading.Rows));
    SmithList->setCurrentIndex(list_->index(0, SmithListModel::kFee));
    if (!problems.isEmpty()) {
      ShowMessage(this, u"Из файла «%1» прочитано кузнецов: %2; %3."_s.arg(ShownPath(path))
                            .arg(count)
                            .arg(problems));
    }
  });
}

void SmithWindow::ExportClick() {
  RunGuarded(this, [this] {
    const QString path = AskFileToSave(this, {u"Экспорт кузнецов в CSV"_s, u"ExportSmithsDialog"_s,
                                              u"Файлы CSV (*.csv)"_s, u"csv"_s, u"Кузнецы.csv"_s});
    if (path.isEmpty()) return;
    SaveWholeFile(path, calc::SmithListAsCsv(list_->Rows()));
  });
}

void SmithWindow::ShowFound() {
  ApplySchedule->setEnabled(Found() != nullptr);
  const calc::SmithVerdict* verdict = session_.Verdict();
  const std::pair<QLabel*, const std::string*> lines[] = {
      {LowestLabel, verdict ? &verdict->Lowest : nullptr},
      {UsesLabel, verdict ? &verdict->Uses : nullptr},
      {SpentLabel, verdict ? &verdict->Spent : nullptr},
      {ResaleLabel, verdict ? &verdict->Resale : nullptr},
      {AdviceLabel, verdict ? &verdict->Advice : nullptr},
      {RestLabel, verdict ? &verdict->Rest : nullptr},
      {BoundLabel, verdict ? &verdict->Bound : nullptr},
      {MinimumSearchLabel, verdict ? &verdict->MinimumSearch : nullptr},
      {WrappedLabel, verdict ? &verdict->Wrapped : nullptr},
  };
  for (const auto& [label, text] : lines) {
    label->setText(text != nullptr ? Utf8(*text) : QString());
    label->setVisible(text != nullptr && !text->empty());
  }
  schedule_->SetAdvice(verdict != nullptr ? verdict->Advised : std::vector<calc::AdvisedRepairs>{});
  ShowStale();
}

// A stale answer stays to be read, greyed, under the line that says why.
void SmithWindow::ShowStale() {
  const unsigned reasons =
      Found() != nullptr ? session_.FoundStaleness(form_.Item(), form_.Options()) : calc::kFresh;
  StaleLabel->setText(Utf8(calc::StaleLine(reasons)));
  StaleLabel->setVisible(reasons != calc::kFresh);
  const bool fresh = reasons == calc::kFresh;
  for (QWidget* part : {static_cast<QWidget*>(LowestLabel), static_cast<QWidget*>(UsesLabel),
                        static_cast<QWidget*>(SpentLabel), static_cast<QWidget*>(ResaleLabel),
                        static_cast<QWidget*>(AdviceLabel), static_cast<QWidget*>(RestLabel),
                        static_cast<QWidget*>(BoundLabel), static_cast<QWidget*>(MinimumSearchLabel),
                        static_cast<QWidget*>(WrappedLabel), static_cast<QWidget*>(FoundSchedule)}) {
    part->setEnabled(fresh);
  }
}

std::vector<QString> SmithWindow::VerdictLines() const {
  std::vector<QString> lines;
  if (Found() == nullptr) return lines;
  for (const QLabel* label : {StaleLabel, LowestLabel, UsesLabel, SpentLabel, ResaleLabel,
                              AdviceLabel, RestLabel, BoundLabel, MinimumSearchLabel,
                              WrappedLabel}) {
    if (!label->isHidden()) lines.push_back(label->text());
  }
  return lines;
}

void SmithWindow::ShowStore() {
  const QString note = store_ != nullptr ? store_->Note() : QString();
  StoreLabel->setText(note);
  StoreLabel->setVisible(!note.isEmpty());
}

void SmithWindow::ShowStoreMessage() {
  if (store_ == nullptr) return;
  const QString message = store_->TakeMessage();
  if (!message.isEmpty()) ShowMessage(this, message);
}

void SmithWindow::ListEdited(const calc::SmithListEdit& edit) {
  if (store_ != nullptr) {
    unsaved_.push_back(edit);
    saveSoon_->start();
  }
  if (Found() != nullptr) ShowStale();
}

void SmithWindow::SaveNow() {
  saveSoon_->stop();
  if (store_ == nullptr || unsaved_.empty()) return;
  const std::vector<calc::SmithListEdit> edits = std::move(unsaved_);
  unsaved_.clear();
  std::optional<std::vector<calc::SmithRow>> merged = store_->Save(list_->Rows(), edits);
  if (merged) list_->Reset(std::move(*merged));
  if (Found() != nullptr) ShowStale();
  ShowStore();
  if (isVisible()) ShowStoreMessage();
}

void SmithWindow::FollowStore() {
  if (store_ == nullptr || !unsaved_.empty()) return;
  std::optional<std::vector<calc::SmithRow>> rows = store_->Changed();
  if (rows) list_->Reset(std::move(*rows));
  if (Found() != nullptr) ShowStale();
  ShowStore();
  ShowStoreMessage();
}

}  // namespace ui
