/*
 * Carries out the core's reads and changes of controls on the Qt widgets bound to them. Bind fills
 * an array indexed by the control's enum value, and the calls about a control look its widget up
 * there, so it must be bound first. The widget's class must suit the call: a line edit for text, a
 * button for the checked state, a combo box for an index.
 */
#include "widget_port.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "field_edit.h"
#include "ui/kit/message_box.h"

namespace ui {

void WidgetPort::Bind(calc::Control control, QWidget* widget) {
  widgets_.at(static_cast<std::size_t>(control)) = widget;
}

QWidget* WidgetPort::Widget(calc::Control control) const {
  return widgets_.at(static_cast<std::size_t>(control));
}

std::string WidgetPort::Text(calc::Control control) const {
  return qobject_cast<QLineEdit*>(Widget(control))->text().toStdString();
}

void WidgetPort::SetText(calc::Control control, const std::string& text) {
  ShowTextFromStart(*qobject_cast<QLineEdit*>(Widget(control)), QString::fromStdString(text));
}

bool WidgetPort::IsEnabled(calc::Control control) const { return Widget(control)->isEnabled(); }

void WidgetPort::SetEnabled(calc::Control control, bool enabled) {
  Widget(control)->setEnabled(enabled);
}

bool WidgetPort::IsChecked(calc::Control control) const {
  return qobject_cast<QAbstractButton*>(Widget(control))->isChecked();
}

int WidgetPort::SelectedIndex(calc::Control control) const {
  return qobject_cast<QComboBox*>(Widget(control))->currentIndex();
}

void WidgetPort::SetSelectedIndex(calc::Control control, int index) {
  qobject_cast<QComboBox*>(Widget(control))->setCurrentIndex(index);
}

void WidgetPort::ShowMessage(const std::string& text) {
  // Qualified, as the member's own name hides the free function here.
  ui::ShowMessage(window_, QString::fromStdString(text));
}

}  // namespace ui
