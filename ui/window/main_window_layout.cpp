// The window as stored: every control at its pixel position and size, with its caption.
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "field_edit.h"
#include "label_fit.h"
#include "left_text_check_box.h"
#include "main_window.h"
#include "ui/kit/look.h"
#include "ui/kit/percent_list.h"
#include "ui/table/result_grid.h"
#include "ui/table/result_table_model.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// The stored outer size is that of a window under Windows' classic frame: a 4 px sizing
// border and a 19 px caption. The client area is what is left, and every control fits in it
// with the margins of the layout.
constexpr QPoint kWindowPosition{373, 115};
constexpr QSize kClientSize{567 - 2 * 4, 434 - 2 * 4 - 19};

QString Text(const calc::FieldText& text) { return QString::fromStdString(*text); }

template <typename Widget>
Widget* Place(Widget* widget, const QString& name, const QRect& geometry) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

QLineEdit* Edit(QWidget* parent, const QString& name, const QRect& geometry, const QString& text) {
  auto* edit = Place(new FieldEdit(text, parent), name, geometry);
  edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return edit;
}

// A read-only total: no border, on the window's colour, bold 12 pt, and no tab stop.
QLineEdit* Total(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* total = Edit(parent, name, geometry, u"0"_s);
  total->setReadOnly(true);
  total->setFrame(false);
  total->setFocusPolicy(Qt::NoFocus);
  total->setFont(LargeFont(true));
  QPalette palette = total->palette();
  palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
  total->setPalette(palette);
  return total;
}

QLabel* Label(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
              Qt::Alignment alignment = Qt::AlignRight) {
  auto* label = Place(new QLabel(text, parent), name, geometry);
  label->setAlignment(alignment | Qt::AlignTop);
  return label;
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, const QRect& geometry,
                    const QString& text) {
  auto* box = Place(new LeftTextCheckBox(text, parent), name, geometry);
  box->setChecked(true);
  return box;
}

QPushButton* Button(QWidget* parent, const QString& name, const QRect& geometry,
                    const QString& text) {
  auto* button = Place(new QPushButton(text, parent), name, geometry);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

void TMainWindow::SetupUi() {
  setObjectName(u"MainWindow"_s);
  setWindowTitle(u"Расчет себестоимости при ремонте"_s);
  setFont(WindowFont());
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  resize(kClientSize);
  move(kWindowPosition);

  // Qt lays out a new line edit's empty text in the application's font before it takes the
  // widget's: with the window's font in its place meanwhile, no other font is loaded for it.
  // Underlined, which no font engine depends on, so that each new control still differs from
  // it and Qt gives the control its font as it does when the application's is another.
  {
    QFont layoutFont = font();
    layoutFont.setUnderline(true);
    const ScopedApplicationFont editsFont(layoutFont);
    // The texts the stored window's fields start with, which the session's defaults are too.
    const calc::ItemTexts item;
    const calc::RangeTexts range;

    // The item.
    StartCurrentDurabilityEnter = Edit(this, u"StartCurrentDurabilityEnter"_s, {128, 16, 33, 21}, Text(item.CurrentDurability));
    StartMaxDurabilityEnter = Edit(this, u"StartMaxDurabilityEnter"_s, {168, 16, 33, 21}, Text(item.MaxDurability));
    StartCostEnter = Edit(this, u"StartCostEnter"_s, {128, 48, 73, 21}, Text(item.Cost));
    UseMinimumSearch = CheckBox(this, u"UseMinimumSearch"_s, {32, 80, 109, 17}, u"Искать минимум"_s);
    UseSellingLabel = CheckBox(this, u"UseSellingLabel"_s, {40, 104, 101, 17}, u"Учесть продажу  "_s);
    NewMaxDurabilityEnter = Edit(this, u"NewMaxDurabilityEnter"_s, {128, 120, 33, 21}, Text(item.NewMaxDurability));
    StartSellingPriceEnter = Edit(this, u"StartSellingPriceEnter"_s, {128, 144, 73, 21}, Text(item.SellingPrice));

    // The schedule entry.
    RepairsFromEnter = Edit(this, u"RepairsFromEnter"_s, {112, 192, 33, 21}, Text(range.From));
    RepairsToEnter = Edit(this, u"RepairsToEnter"_s, {168, 192, 33, 21}, Text(range.To));
    SmithFeeEnter = Edit(this, u"SmithFeeEnter"_s, {112, 224, 89, 21}, Text(range.Fee));
    RepairPercentEnter = Place(new PercentList(this), u"RepairPercentEnter"_s, {112, 248, 89, 19});
    AddRepairs = Button(this, u"AddRepairs"_s, {16, 272, 185, 25}, u"Добавить кузнеца"_s);

    // The totals.
    RepairingsAllShow = Total(this, u"RepairingsAllShow"_s, {136, 320, 57, 21});
    DurabilitiesAllShow = Total(this, u"DurabilitiesAllShow"_s, {136, 344, 57, 21});
    PrimeCostShow = Total(this, u"PrimeCostShow"_s, {136, 368, 57, 21});
  }

  // The result and its buttons.
  ResultGrid = Place(new ResultGridView(this), u"ResultGrid"_s, {208, 16, 345, 313});
  model_ = new ResultTableModel(session_.Table(), this);
  session_.SetTableObserver(model_);
  ResultGrid->setModel(model_);
  ClearResult = Button(this, u"ClearResult"_s, {208, 336, 345, 25}, u" Очистить все"_s);
  StartCalculation = Button(this, u"StartCalculation"_s, {208, 368, 345, 25}, u"Считать"_s);
  StartCalculation->setEnabled(false);

  StartCurrentDurabilityLabel = Label(this, u"StartCurrentDurabilityLabel"_s, {11, 16, 110, 13}, u"Начальная прочность"_s);
  SeparatorLabel = Label(this, u"SeparatorLabel"_s, {163, 16, 4, 20}, u"/"_s, Qt::AlignLeft);
  SeparatorLabel->setFont(LargeFont(false));
  StartCostLabel = Label(this, u"StartCostLabel"_s, {66, 48, 55, 13}, u"Стоимость"_s);
  NewMaxDurabilityLabel = Label(this, u"NewMaxDurabilityLabel"_s, {11, 120, 110, 13}, u"Начальная прочность"_s);
  StartSellingPriceLable = Label(this, u"StartSellingPriceLable"_s, {24, 144, 96, 13}, u"Цена сдачи нового"_s);
  repairsFromLabel = Label(this, u"repairsFromLabel"_s, {50, 192, 55, 13}, u"Ремонты с"_s);
  RepairsToLabel = Label(this, u"RepairsToLabel"_s, {149, 192, 12, 13}, u"по"_s);
  SmithFeeLabel = Label(this, u"SmithFeeLabel"_s, {31, 224, 74, 13}, u"Плата кузнецу"_s);
  RepairPercentLabel = Label(this, u"RepairPercentLabel"_s, {15, 248, 89, 13}, u"Процент ремонта"_s);
  RepairingsAllLable = Label(this, u"RepairingsAllLable"_s, {45, 320, 85, 13}, u"Всего ремонтов:"_s);
  DurabilitiesAllLabel = Label(this, u"DurabilitiesAllLabel"_s, {16, 344, 114, 13}, u"Всего использований:"_s);
  PrimeCostLabel = Label(this, u"PrimeCostLabel"_s, {51, 368, 79, 13}, u"Себестоимость"_s);

  // The stand-in fonts are not metric-equal to the one the layout was made with. Every label
  // but the separator is in the window's font.
  const QList<QLabel*> labels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  const QFontMetricsF metrics(font());
  for (QLabel* label : labels) {
    FitLabelToText(*label, label->font() == font() ? metrics : QFontMetricsF(label->font()));
  }
  // Labels lie under every control, as on Windows, where they are drawn on the window itself:
  // NewMaxDurabilityLabel overlaps the last row of UseSellingLabel, which takes clicks there.
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) (*label)->lower();

  SetTabOrder();
  StartCurrentDurabilityEnter->setFocus();
}

void TMainWindow::SetTabOrder() {
  QWidget* const order[] = {
      StartCurrentDurabilityEnter, StartMaxDurabilityEnter, StartCostEnter, SmithFeeEnter,
      RepairPercentEnter,          UseSellingLabel,         StartSellingPriceEnter,
      StartCalculation,            ResultGrid,              UseMinimumSearch,
      NewMaxDurabilityEnter,       ClearResult,             RepairsFromEnter,
      RepairsToEnter,              AddRepairs,
  };
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

}  // namespace ui
