/*
 * Makes named controls that belong to their parent, which deletes them, so windows can hold plain
 * pointers; a new label stays hidden until shown explicitly.
 */
#include "controls.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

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
  label->hide();
  return label;
}

}  // namespace ui
