#include "smith_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "calc/percents.h"
#include "calc/smith_list.h"
#include "calc/smith_verdict.h"
#include "calc/walk_labels.h"
#include "found_schedule_model.h"
#include "smith_list_model.h"
#include "smith_store.h"
#include "ui/kit/handler_guard.h"
#include "ui/kit/look.h"
#include "ui/kit/message_box.h"
#include "ui/kit/percent_list.h"
#include "ui/kit/window_placement.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// The percent column is edited with the main window's own list and its texts. Tab in a cell
// being edited takes its text and leaves the list for the next control, as Tab does in the
// list itself, rather than opening the next cell.
class PercentDelegate final : public QStyledItemDelegate {
 public:
  explicit PercentDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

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
    if (index.column() != SmithListModel::kPercent) {
      return QStyledItemDelegate::createEditor(parent, option, index);
    }
    auto* list = new PercentList(parent);
    list->setObjectName(u"PercentEditor"_s);
    for (int item = 0; item < calc::kPercentCount; ++item) {
      list->AddItem(QString::fromStdString(calc::PercentText(calc::PercentAt(item))));
    }
    return list;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* list = dynamic_cast<PercentList*>(editor)) {
      list->setCurrentText(index.data(Qt::EditRole).toString());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* list = dynamic_cast<PercentList*>(editor)) {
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

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QLabel* NewLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

SmithWindow::SmithWindow(QWidget* mainWindow, calc::Session& session, MainForm form,
                         const QString& storePath)
    : QWidget(mainWindow, Qt::Window),
      mainWindow_(mainWindow),
      session_(session),
      form_(std::move(form)),
      storePath_(storePath),
      list_(new SmithListModel(session.Smiths(), this)),
      schedule_(new FoundScheduleModel(this)) {
  setObjectName(u"SmithWindow"_s);
  setWindowTitle(u"Подбор кузнецов"_s);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(WindowFont());
  setMinimumSize(kLeastSize);
  SetupUi();
}

void SmithWindow::SetupUi() {
  SmithList = NewTable(this, u"SmithList"_s, list_);
  SmithList->setItemDelegate(new PercentDelegate(SmithList));
  SmithList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
  SmithList->setSelectionBehavior(QAbstractItemView::SelectItems);
  AddSmith = NewButton(this, u"AddSmith"_s, u"&Добавить"_s);
  RemoveSmith = NewButton(this, u"RemoveSmith"_s, u"&Удалить"_s);
  FindSchedule = NewButton(this, u"FindSchedule"_s, u"&Подобрать"_s);
  FindSchedule->setDefault(true);
  LowestLabel = NewLabel(this, u"LowestLabel"_s);
  LowestLabel->setFont(Bold(LowestLabel->font()));
  UsesLabel = NewLabel(this, u"UsesLabel"_s);
  BoundLabel = NewLabel(this, u"BoundLabel"_s);
  MinimumSearchLabel = NewLabel(this, u"MinimumSearchLabel"_s);
  FoundSchedule = NewTable(this, u"FoundSchedule"_s, schedule_);
  FoundSchedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ApplySchedule = NewButton(this, u"ApplySchedule"_s, u"Перенести в &расписание"_s);
  ApplySchedule->setEnabled(false);
  SmithList->setAccessibleName(u"Кузнецы"_s);
  FoundSchedule->setAccessibleName(u"Найденное расписание"_s);

  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(AddSmith);
  listButtons->addWidget(RemoveSmith);
  listButtons->addStretch();
  listButtons->addWidget(FindSchedule);
  auto* applyRow = new QHBoxLayout;
  applyRow->addStretch();
  applyRow->addWidget(ApplySchedule);

  auto* layout = new QVBoxLayout(this);
  auto* listCaption = new QLabel(u"Кузнецы (пустые «Ремонты с» и «по» — для всех ремонтов):"_s, this);
  listCaption->setWordWrap(true);
  layout->addWidget(listCaption);
  layout->addWidget(SmithList, 1);
  layout->addLayout(listButtons);
  for (QLabel* label : {LowestLabel, UsesLabel, BoundLabel, MinimumSearchLabel}) {
    label->hide();
    layout->addWidget(label);
  }
  auto* scheduleCaption = new QLabel(u"Расписание, соседние ремонты у одного кузнеца — одной строкой:"_s, this);
  scheduleCaption->setWordWrap(true);
  layout->addWidget(scheduleCaption);
  layout->addWidget(FoundSchedule, 1);
  layout->addLayout(applyRow);

  // Tab goes down the window: the list, its buttons, the schedule found, its button.
  QWidget::setTabOrder(SmithList, AddSmith);
  QWidget::setTabOrder(AddSmith, RemoveSmith);
  QWidget::setTabOrder(RemoveSmith, FindSchedule);
  QWidget::setTabOrder(FindSchedule, FoundSchedule);
  QWidget::setTabOrder(FoundSchedule, ApplySchedule);

  connect(AddSmith, &QPushButton::clicked, this, &SmithWindow::AddSmithClick);
  connect(RemoveSmith, &QPushButton::clicked, this, &SmithWindow::RemoveSmithClick);
  connect(FindSchedule, &QPushButton::clicked, this, &SmithWindow::FindScheduleClick);
  connect(ApplySchedule, &QPushButton::clicked, this, &SmithWindow::ApplyScheduleClick);
  // The keyboard's own: Insert adds a row and Delete removes the selected ones, while the
  // list has the focus and no cell is being edited.
  auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), SmithList, nullptr, nullptr,
                               Qt::WidgetShortcut);
  connect(insert, &QShortcut::activated, this, &SmithWindow::AddSmithClick);
  auto* remove = new QShortcut(QKeySequence::Delete, SmithList, nullptr, nullptr,
                               Qt::WidgetShortcut);
  connect(remove, &QShortcut::activated, this, &SmithWindow::RemoveSmithClick);

  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(list_, signal, this, &SmithWindow::ListChanged);
  }
  connect(list_, &QAbstractItemModel::dataChanged, this, &SmithWindow::ListChanged);
}

// Keys no control takes come here; a cell being edited keeps Escape for itself.
void SmithWindow::keyPressEvent(QKeyEvent* event) {
  RunGuarded(this, [&] {
    if (event->matches(QKeySequence::Cancel)) {
      close();
    } else {
      QWidget::keyPressEvent(event);
    }
  });
}

void SmithWindow::Open(QSize keepFree) {
  if (!isVisible()) ShowBeside(this, mainWindow_, QSize(440, 600), keepFree);
  raise();
  activateWindow();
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

void SmithWindow::RemoveSmithClick() {
  RunGuarded(this, [this] {
    QList<int> rows;
    for (const QModelIndex& index : SmithList->selectionModel()->selectedIndexes()) {
      rows << index.row();
    }
    if (rows.isEmpty() && SmithList->currentIndex().isValid()) {
      rows << SmithList->currentIndex().row();
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom, so that the rows above keep their numbers.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) list_->Remove(*it, *it);
  });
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
      SmithList->setCurrentIndex(list_->index(static_cast<int>(*outcome.Row), 0));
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

void SmithWindow::ShowFound() {
  ApplySchedule->setEnabled(Found() != nullptr);
  for (QLabel* label : {LowestLabel, UsesLabel, BoundLabel, MinimumSearchLabel}) label->hide();
  if (Found() == nullptr) {
    schedule_->SetRanges({});
    return;
  }
  const calc::SmithSchedule& found = *Found();
  LowestLabel->setText(Utf8(calc::LowestLabel(found.Lowest)));
  UsesLabel->setText(Utf8(calc::UsesByThenLabel(found)));
  LowestLabel->show();
  UsesLabel->show();
  if (found.Bounded) {
    BoundLabel->setText(Utf8(calc::SearchBoundLabel(found)));
    BoundLabel->show();
  }
  MinimumSearchLabel->setText(Utf8(calc::MinimumSearchNote(found)));
  MinimumSearchLabel->show();
  schedule_->SetRanges(found.Ranges);
}

// A store that cannot be written says nothing: the list is a convenience, and the next
// change tries again.
void SmithWindow::ListChanged() {
  RunGuarded(this, [this] {
    if (!storePath_.isEmpty()) SaveSmiths(storePath_, list_->Rows());
  });
}

}  // namespace ui
