/*
 * Puts plain text on the clipboard, from the view's current cell or the whole exported table; with
 * no valid current cell the clipboard keeps what it held.
 */
#include "table_clipboard.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>

#include "calc/table_export.h"

namespace ui {

void CopyCurrentCell(const QAbstractItemView& view) {
  const QModelIndex current = view.currentIndex();
  if (current.isValid()) QGuiApplication::clipboard()->setText(current.data().toString());
}

void CopyTable(const calc::ResultTable& table) {
  const std::string text = calc::TableAsTabSeparated(table);
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace ui
