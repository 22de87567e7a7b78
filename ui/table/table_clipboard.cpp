#include "table_clipboard.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <span>

#include "calc/memory_room.h"
#include "calc/table_export.h"

namespace ui {

void CopyCurrentCell(const QAbstractItemView& view) {
  const QModelIndex current = view.currentIndex();
  if (current.isValid()) QGuiApplication::clipboard()->setText(current.data().toString());
}

namespace {

// The text straight into the string the clipboard keeps, in its UTF-16, with no UTF-8 copy
// to convert: at the supported maximum that is 63 MB written once instead of 32 MB written,
// read and 63 MB written.
class ClipboardText final : public calc::TableTextSink<char16_t> {
 public:
  explicit ClipboardText(qsizetype expected) : text_(expected, Qt::Uninitialized) { Advise(0); }

  std::span<char16_t> Room(char16_t* end, std::size_t count) override {
    const qsizetype used = Used(end);
    if (text_.size() - used < static_cast<qsizetype>(count)) {
      // Grown in place where it can be: a large block is moved by its pages, not copied.
      text_.resize(std::max(2 * text_.size(), used + static_cast<qsizetype>(count)));
      Advise(used);
    }
    return {Data() + used, static_cast<std::size_t>(text_.size() - used)};
  }
  void Done(char16_t* end) override {
    text_.resize(Used(end));
    text_.squeeze();
  }
  QString Take() { return std::move(text_); }

 private:
  char16_t* Data() { return reinterpret_cast<char16_t*>(text_.data()); }
  // The room not yet written in pages of 2 MB, as the system has them.
  void Advise(qsizetype from) {
    calc::AdviseHugePages(Data() + from, static_cast<std::size_t>(text_.size() - from) * 2);
  }
  qsizetype Used(const char16_t* end) { return end == nullptr ? 0 : end - Data(); }

  QString text_;
};

}  // namespace

void CopyTable(const calc::ResultTable& table) {
  // A row of the largest table takes about 30 characters.
  ClipboardText text(static_cast<qsizetype>(table.RowCount()) * 31 + 64);
  calc::WriteTableText(table, calc::TableText::TabSeparated, text);
  QGuiApplication::clipboard()->setText(text.Take());
}

}  // namespace ui
