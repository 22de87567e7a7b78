// A peer with the program's window written the obvious way: a QMainWindow with the same menu
// bar (its menus and items, their shortcuts), plain Qt widgets in layouts, the
// application's own font and style, a QTableWidget with an item per cell, and the add and the
// calculation as a straightforward Qt program makes them: the schedule as an entry per repair,
// each row's items set as the add or the calculation reaches it, the core's arithmetic (the
// same start state and repair rules) for the numbers. With "startup" it only shows itself;
// with "full" it adds 1 ... 1,048,558 at 60 % for an item of the supported maximum, minimum
// search off, calculates and paints, as the other peers do.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <vector>

#include "calc/calculation.h"
#include "calc/cost_rules.h"
#include "calc/schedule.h"
#include "calc/working_values.h"
#include "show_painted.h"

namespace {

// Lays out the window in the constructor and wires its buttons to two steps that must run in
// order. The add fills a schedule with an entry per repair and writes columns 0, 3 and 4 of the
// table; the calculation turns down a schedule with gaps, then walks it from the start state,
// writes columns 1 and 2 and cuts the table after the last state kept. Both read the fields when
// clicked, so main can drive the window by setting texts and clicking.
class PlainWindow final : public QMainWindow {
 public:
  PlainWindow() {
    setCentralWidget(central_ = new QWidget);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("&Сохранить как CSV…"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Выход"), this, &QWidget::close);
    menuBar()->addMenu(QStringLiteral("&Правка"))->addAction(QStringLiteral("&Копировать таблицу"));
    QMenu* tools = menuBar()->addMenu(QStringLiteral("Серв&ис"));
    tools->addAction(QStringLiteral("&График…"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    tools->addAction(QStringLiteral("&Подбор кузнецов…"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    tools->addSeparator();
    tools->addAction(QStringLiteral("&Найти пропущенный ремонт"));
    menuBar()->addMenu(QStringLiteral("&Справка"))->addAction(QStringLiteral("&О программе"));
    setWindowTitle(QStringLiteral("Расчет себестоимости при ремонте"));
    // Most fields are assigned inside the call that places them, so the setChecked calls below
    // must stay after the rows that make the two boxes.
    auto* item = new QFormLayout;
    auto* durability = new QHBoxLayout;
    durability->addWidget(current_ = new QLineEdit(QStringLiteral("80")));
    durability->addWidget(new QLabel(QStringLiteral("/")));
    durability->addWidget(max_ = new QLineEdit(QStringLiteral("80")));
    item->addRow(QStringLiteral("Начальная прочность"), durability);
    item->addRow(QStringLiteral("Стоимость"), cost_ = new QLineEdit(QStringLiteral("29440")));
    item->addRow(minimum_ = new QCheckBox(QStringLiteral("Искать минимум")));
    item->addRow(resale_ = new QCheckBox(QStringLiteral("Учесть продажу")));
    item->addRow(QStringLiteral("Начальная прочность"), newMax_ = new QLineEdit(QStringLiteral("80")));
    item->addRow(QStringLiteral("Цена сдачи нового"), price_ = new QLineEdit(QStringLiteral("19136")));
    minimum_->setChecked(true);
    resale_->setChecked(true);

    auto* range = new QHBoxLayout;
    range->addWidget(from_ = new QLineEdit(QStringLiteral("1")));
    range->addWidget(new QLabel(QStringLiteral("по")));
    range->addWidget(to_ = new QLineEdit(QStringLiteral("79")));
    item->addRow(QStringLiteral("Ремонты с"), range);
    item->addRow(QStringLiteral("Плата кузнецу"), fee_ = new QLineEdit(QStringLiteral("11776")));
    percent_ = new QComboBox;
    // Index i stands for (i + 1) * 10 percent, which Add relies on to get the number back: index 5
    // is 60 %.
    for (int p = 10; p <= 90; p += 10) percent_->addItem(QStringLiteral("%1%").arg(p));
    percent_->setCurrentIndex(5);
    item->addRow(QStringLiteral("Процент ремонта"), percent_);
    add_ = new QPushButton(QStringLiteral("Добавить кузнеца"));
    item->addRow(add_);

    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("Всего ремонтов:"), repairs_ = Total());
    totals->addRow(QStringLiteral("Всего использований:"), uses_ = Total());
    totals->addRow(QStringLiteral("Себестоимость"), prime_ = Total());
    auto* left = new QVBoxLayout;
    left->addLayout(item);
    left->addLayout(totals);
    left->addStretch();

    table_ = new QTableWidget(1, 5);
    table_->setHorizontalHeaderLabels({QStringLiteral("Ремонт"), QStringLiteral("Боев"),
                                       QStringLiteral("Цена"), QStringLiteral("%Ремонта"),
                                       QStringLiteral("За ремонт")});
    table_->verticalHeader()->hide();
    // Table items are editable by default; without this a double click would open an editor in a
    // cell.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* clear = new QPushButton(QStringLiteral(" Очистить все"));
    calculate_ = new QPushButton(QStringLiteral("Считать"));
    // A disabled button ignores click() as well, so the calculation cannot start before an add has
    // enabled it.
    calculate_->setEnabled(false);
    auto* right = new QVBoxLayout;
    right->addWidget(table_);
    right->addWidget(clear);
    right->addWidget(calculate_);

    // The widgets above were made without a parent; putting their layouts under this one makes
    // them children of central_, which then deletes them.
    auto* layout = new QHBoxLayout(central_);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(559, 399 + menuBar()->sizeHint().height());  // the client area under the menu bar

    connect(add_, &QPushButton::clicked, this, &PlainWindow::Add);
    connect(calculate_, &QPushButton::clicked, this, &PlainWindow::Calculate);
    connect(clear, &QPushButton::clicked, this, [this] {
      table_->setRowCount(1);
      table_->clearContents();
      calculate_->setEnabled(false);
    });
  }

  // Public because main sets these fields, clicks these buttons and reads the row count.
  QLineEdit* current_;
  QLineEdit* max_;
  QLineEdit* newMax_;
  QLineEdit* to_;
  QCheckBox* minimum_;
  QPushButton* add_;
  QPushButton* calculate_;
  QTableWidget* table_;

 private:
  QWidget* central_;
  static QLineEdit* Total() {
    auto* total = new QLineEdit(QStringLiteral("0"));
    total->setReadOnly(true);
    return total;
  }

  // The range's entries and a row for each of its repairs.
  void Add() {
    const auto max = max_->text().toUInt();
    const auto from = from_->text().toUInt();
    // An item of max uses takes at most max - 1 repairs: with 80 in the field for the maximum, an
    // end of 200 becomes 79.
    const auto to = std::min(to_->text().toUInt(), max - 1);
    const auto fee = fee_->text().toUInt();
    const auto percent = static_cast<std::uint32_t>(percent_->currentIndex() + 1) * 10;
    // Entries start with a percent of 0, which means not set. For a maximum of 80 there are 80
    // entries and rows 0 to 80; row 0 is the state before any repair. The rows must exist before
    // setItem can fill them.
    if (schedule_.empty()) {
      schedule_.assign(max, {});
      table_->setRowCount(static_cast<int>(max) + 1);
      table_->setItem(0, 0, new QTableWidgetItem(QStringLiteral("0")));
    }
    for (std::uint32_t n = from; n <= to; ++n) {
      schedule_[n - 1] = {percent, fee};
      const int row = static_cast<int>(n);
      // The table owns its items and deletes the one a cell held before, so adding a range again
      // overwrites the earlier smith. The full run makes 3 * 1,048,558 = 3,145,674 items here.
      table_->setItem(row, 0, new QTableWidgetItem(QString::number(n)));
      table_->setItem(row, 3, new QTableWidgetItem(QStringLiteral("%1%").arg(percent)));
      table_->setItem(row, 4, new QTableWidgetItem(QString::number(fee)));
    }
    calculate_->setEnabled(true);
  }

  // Every repair in turn with the core's rules, each state's uses and cost into its row.
  void Calculate() {
    // Stops at the first gap, before any cell is written. With 1 to 40 and 42 to 79 added, n = 41
    // finds entry 40 unset. The last entry is not checked, since Add never fills it.
    for (std::uint32_t n = 1; n < schedule_.size(); ++n) {
      if (schedule_[n - 1].Percent == 0) {
        QMessageBox::warning(this, QString(), QStringLiteral("Не заданы все ремонты"));
        return;
      }
    }
    const calc::Item item{current_->text().toUInt(), max_->text().toUInt(),
                          cost_->text().toInt(), price_->text().toInt(),
                          newMax_->text().toUInt()};
    calc::WorkingValues v = calc::StartState(item, {resale_->isChecked(), minimum_->isChecked()});
    const auto length = static_cast<std::uint32_t>(schedule_.size());
    calc::WorkingValues kept = v;
    for (;;) {
      // Kept is the last state written to the table; the totals and the final row count come from
      // it, not from v, which may already be one repair further.
      kept = v;
      const int row = v.RepairCount;
      table_->setItem(row, 1, new QTableWidgetItem(QString::number(v.TotalUses)));
      table_->setItem(row, 2, new QTableWidgetItem(QString::number(v.PrimeCost)));
      // The repairs made so far are also the index of the next one: after 3 repairs, repair 4 is
      // at index 3.
      const auto index = static_cast<std::uint32_t>(v.RepairCount);
      if (index >= length) break;
      const calc::RepairStep step = schedule_[index];
      const std::uint32_t restored = calc::rules::RestoredUses(step.Percent, v.MaxDurability);
      if (restored < 1) break;
      calc::ApplyRepair(v, {step, restored});
      // Ends at the first rise in cost; an equal cost goes on. With costs 500, 480, 480, 490 the
      // state at 490 gets no row, kept stays at 2 repairs and the table ends with 3 rows.
      if (minimum_->isChecked() && v.PrimeCost > kept.PrimeCost) break;
    }
    // Drops the rows of repairs that were added but not reached.
    table_->setRowCount(kept.RepairCount + 1);
    repairs_->setText(QString::number(kept.RepairCount));
    uses_->setText(QString::number(kept.TotalUses));
    prime_->setText(QString::number(kept.PrimeCost));
  }

  QLineEdit* cost_;
  QLineEdit* price_;
  QLineEdit* from_;
  QLineEdit* fee_;
  QCheckBox* resale_;
  QComboBox* percent_;
  QLineEdit* repairs_;
  QLineEdit* uses_;
  QLineEdit* prime_;
  // Repair n is at index n - 1. Empty until the first add, which sizes it by the maximum
  // durability.
  std::vector<calc::RepairStep> schedule_;
};

}  // namespace

// Exits with 2 for wrong arguments, 1 when the full run ends with an unexpected row count and 0
// otherwise, so a caller can tell a run that did the whole work.
int main(int argc, char* argv[]) {
  const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
  if (argc != 2 || (!full && std::strcmp(argv[1], "startup") != 0)) {
    std::fprintf(stderr, "usage: peer-plain startup|full\n");
    return 2;
  }
  QApplication app(argc, argv);
  PlainWindow window;
  bench::ShowPainted(window);
  if (!full) return 0;

  const QString max = QString::number(calc::kMaxSupportedDurability);
  // The end of the range gets the maximum too and Add lowers it by one; the start, fee and percent
  // keep their defaults of 1, 11776 and 60 %.
  for (QLineEdit* field : {window.current_, window.max_, window.newMax_, window.to_}) {
    field->setText(max);
  }
  // The box starts checked, so one click turns the minimum search off; left on, the walk could end
  // early.
  window.minimum_->click();
  // click() runs Add before it returns; the events processed after it let the filled table paint
  // before the calculation starts.
  window.add_->click();
  QCoreApplication::processEvents();
  window.calculate_->click();
  QCoreApplication::processEvents();
  // All 1,048,558 repairs and the start row make 1,048,559 rows, the supported maximum itself.
  return window.table_->rowCount() == static_cast<int>(calc::kMaxSupportedDurability) ? 0 : 1;
}
