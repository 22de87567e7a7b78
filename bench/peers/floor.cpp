// The floor to measure the program against: what Qt itself costs for the same work. A bare
// QTableView over a model that keeps plain numbers (the schedule's entries and five numbers a
// row), in a window of the main window's size; the same add loop (the range in the schedule
// and a row for each repair of it) and the same calculation loop, with the core's start
// state and arithmetic, then painted. With "startup" it only shows itself with two rows.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "calc/calculation.h"
#include "calc/cost_rules.h"
#include "calc/schedule.h"
#include "calc/working_values.h"
#include "show_painted.h"

namespace {

// Five numbers a row, the header row included, and which of them are written.
class PlainTableModel final : public QAbstractTableModel {
 public:
  struct Row {
    std::array<std::int32_t, 5> value{};
    std::uint8_t filled = 0;  // bit c: column c holds a number
  };

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : shown_ - 1;
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row() + 1);
    const int col = index.column();
    if (row >= rows_.size()) return row == 1 && col == 0 ? QStringLiteral("0") : QVariant();
    const Row& r = rows_[row];
    if ((r.filled & (1u << col)) == 0) return {};
    const std::int32_t value = r.value[static_cast<std::size_t>(col)];
    if (col == 1 || col == 2) return QString::number(value);
    const QString number = QString::number(static_cast<std::uint32_t>(value));
    return col == 3 ? number + u'%' : number;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    static const char16_t* const titles[] = {u"Ремонт", u"Боев", u"Цена", u"%Ремонта", u"За ремонт"};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return QString::fromUtf16(titles[section]);
  }

  // Repairs from … to at this percent and fee for an item of maxDurability: the range in the
  // schedule, and a row each. The first add sizes both and writes each row once, in order.
  void Add(std::uint32_t maxDurability, std::uint32_t from, std::uint32_t to, std::uint32_t percent,
           std::uint32_t fee) {
    if (rows_.empty()) {
      repairs_ = calc::Schedule(static_cast<std::int32_t>(maxDurability));
      rows_.reserve(maxDurability + 1);
      rows_.push_back({});
      rows_.push_back({{0, 0, 0, 0, 0}, 1});
    }
    repairs_.Add({from, to, fee, percent});
    for (std::uint32_t n = from; n <= to; ++n) {
      const Row row{{static_cast<std::int32_t>(n), 0, 0, static_cast<std::int32_t>(percent),
                     static_cast<std::int32_t>(fee)},
                    0b11001};
      while (rows_.size() < n + 1) rows_.push_back({});
      if (rows_.size() == n + 1) {
        rows_.push_back(row);
      } else {
        rows_[n + 1] = row;
      }
    }
    while (rows_.size() < maxDurability + 1) rows_.push_back({});
    Show(static_cast<int>(maxDurability + 1));
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 4));
  }

  // Walks every repair, minimum search off, and writes each state's uses and cost; false when
  // a repair number is missing.
  bool Calculate(const calc::Item& item) {
    for (std::size_t row = 1; row < rows_.size(); ++row) {
      if ((rows_[row].filled & 1u) == 0) return false;
    }
    calc::WorkingValues v = calc::StartState(item, {/*WithResale=*/true, /*MinimumSearch=*/false});
    const auto length = static_cast<std::uint32_t>(repairs_.Length());
    calc::Schedule::Cursor entries(repairs_, 1);
    for (;;) {
      Row& r = rows_[static_cast<std::size_t>(v.RepairCount) + 1];
      r.value[1] = v.TotalUses;
      r.value[2] = v.PrimeCost;
      r.filled |= 0b110;
      calc::NextRepair next;
      if (!calc::FindNextRepair(v, length, entries, &next)) break;
      calc::ApplyRepair(v, next);
    }
    const int rows = v.RepairCount + 2;
    Show(rows);
    Q_EMIT dataChanged(index(0, 0), index(rows - 2, 4));
    return true;
  }

 private:
  void Show(int rows) {
    if (rows > shown_) {
      beginInsertRows({}, shown_ - 1, rows - 2);
      shown_ = rows;
      endInsertRows();
    } else if (rows < shown_) {
      beginRemoveRows({}, rows - 1, shown_ - 2);
      shown_ = rows;
      endRemoveRows();
    }
  }

  calc::Schedule repairs_;
  std::vector<Row> rows_;
  int shown_ = 2;  // the header row and row 1
};

}  // namespace

int main(int argc, char* argv[]) {
  const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
  if (argc != 2 || (!full && std::strcmp(argv[1], "startup") != 0)) {
    std::fprintf(stderr, "usage: peer-floor startup|full\n");
    return 2;
  }
  QApplication app(argc, argv);
  PlainTableModel model;
  QTableView view;
  view.verticalHeader()->hide();
  view.setModel(&model);
  view.resize(559, 399);  // the main window's client area
  bench::ShowPainted(view);
  if (!full) return 0;

  const std::uint32_t max = calc::kMaxSupportedDurability;
  model.Add(max, 1, max - 1, 60, 11776);
  QCoreApplication::processEvents();
  if (!model.Calculate({max, max, 29440, 19136, max})) return 1;
  QCoreApplication::processEvents();
  return model.rowCount() == static_cast<int>(calc::kMaxSupportedDurability) ? 0 : 1;
}
