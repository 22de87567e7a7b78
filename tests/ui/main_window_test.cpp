/*
 * Drives the main window by mouse and keyboard and compares what it shows with stored values:
 * places, captions, fonts, enabled controls, tab order, grid, totals and message boxes. Controls
 * are looked up by object name, and a click that may raise boxes goes through ClickThrough, whose
 * list of seen boxes is empty when none came up. The tests count on the stored defaults at their
 * start, although some of them resize the window or lock its fields. Qt Test runs the slots in the
 * order of their declaration, which is why the test that closes the window stands last.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "box_watchdog.h"
#include "ui/window/main_window.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;
using test_support::SeenBox;

namespace {

// The controls that an accepted AddRepairs locks and ClearResult unlocks. Their order matters:
// Disabled() reports names in this order, and the tests compare whole lists, so a reordering here
// breaks expectations written out by hand, such as NewMaxDurabilityEnter before
// StartSellingPriceEnter.
const QStringList kItemControls = {
    u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s, u"StartCostEnter"_s,
    u"UseMinimumSearch"_s,            u"UseSellingLabel"_s,         u"NewMaxDurabilityEnter"_s,
    u"StartSellingPriceEnter"_s,
};

}  // namespace

class MainWindowTest : public test_support::WindowTest {
  Q_OBJECT

 private:
  // Gives the names of the locked controls among kItemControls and StartCalculation, with
  // StartCalculation last; an empty list would mean that all eight are enabled. It stands outside
  // the slots section, as Qt Test would take a private slot for a test.
  QStringList Disabled() const {
    QStringList names;
    for (const QString& name : kItemControls + QStringList{u"StartCalculation"_s}) {
      if (!Find(name)->isEnabled()) names << name;
    }
    return names;
  }
  // Notes the focused control before pressing Tab, so the first name is the control the caller
  // gave the focus to, and the last Tab leads to one that is not noted. Some control must have the
  // focus at every step, since the name is read from it directly.
  QStringList TabChain(int steps) const {
    QStringList chain;
    for (int i = 0; i < steps; ++i) {
      chain << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return chain;
  }

 private Q_SLOTS:
  void controlsStandWhereStored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Each rectangle is x, y, width, height inside the parent. The names have to match the object
    // names to the letter, odd spellings such as StartSellingPriceLable and the small r of
    // repairsFromLabel included, or the lookup misses the control.
    const std::pair<const char16_t*, QRect> controls[] = {
        {u"StartCurrentDurabilityEnter", {128, 16, 33, 21}}, {u"StartMaxDurabilityEnter", {168, 16, 33, 21}},
        {u"StartCostEnter", {128, 48, 73, 21}},              {u"SmithFeeEnter", {112, 224, 89, 21}},
        {u"RepairPercentEnter", {112, 248, 89, 19}},         {u"UseSellingLabel", {40, 104, 101, 17}},
        {u"StartSellingPriceEnter", {128, 144, 73, 21}},     {u"StartCalculation", {208, 368, 345, 25}},
        {u"ResultGrid", {208, 16, 345, 313}},                {u"RepairingsAllShow", {136, 320, 57, 21}},
        {u"DurabilitiesAllShow", {136, 344, 57, 21}},        {u"PrimeCostShow", {136, 368, 57, 21}},
        {u"UseMinimumSearch", {32, 80, 109, 17}},            {u"NewMaxDurabilityEnter", {128, 120, 33, 21}},
        {u"ClearResult", {208, 336, 345, 25}},               {u"RepairsFromEnter", {112, 192, 33, 21}},
        {u"RepairsToEnter", {168, 192, 33, 21}},             {u"AddRepairs", {16, 272, 185, 25}},
        {u"StartCurrentDurabilityLabel", {11, 16, 110, 13}}, {u"SeparatorLabel", {163, 16, 4, 20}},
        {u"StartCostLabel", {66, 48, 55, 13}},               {u"NewMaxDurabilityLabel", {11, 120, 110, 13}},
        {u"StartSellingPriceLable", {24, 144, 96, 13}},      {u"repairsFromLabel", {50, 192, 55, 13}},
        {u"RepairsToLabel", {149, 192, 12, 13}},             {u"SmithFeeLabel", {31, 224, 74, 13}},
        {u"RepairPercentLabel", {15, 248, 89, 13}},          {u"RepairingsAllLable", {45, 320, 85, 13}},
        {u"DurabilitiesAllLabel", {16, 344, 114, 13}},       {u"PrimeCostLabel", {51, 368, 79, 13}},
    };
    for (const auto& [name, geometry] : controls) {
      QTest::newRow(QString::fromUtf16(name).toUtf8().constData()) << QString::fromUtf16(name) << geometry;
    }
  }

  // Every control keeps its place, also when the window is resized or maximised.
  void controlsStandWhereStored() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QWidget* control = Find(name);
    // Taken before the window changes size, so that a label which has grown is later compared with
    // its grown place and not with the stored one.
    const QRect placed = control->geometry();
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label may grow to hold its text in the stand-in font; its text stays anchored where
      // it was stored, at the right end for a right-aligned label, else at the left.
      QVERIFY(placed.contains(geometry));
      // contentsRect() counts from the label's own corner; moved by the label's position it can be
      // compared with the stored rectangle, which counts from the parent's.
      const QRect text = label->contentsRect().translated(placed.topLeft());
      // StartCostLabel is right-aligned and stored at x 66 with width 55, so its text must end at
      // 66 + 55 - 1 = 120, however far the label has grown to the left.
      if (label->alignment() & Qt::AlignRight) {
        QCOMPARE(text.right(), geometry.right());
      } else {
        QCOMPARE(text.left(), geometry.left());
      }
    } else {
      QCOMPARE(placed, geometry);
    }
    Window().resize(900, 700);
    QCOMPARE(control->geometry(), placed);
    Window().showMaximized();
    QCOMPARE(control->geometry(), placed);
    // Everything fits inside the client area, which is what a classic Windows frame leaves.
    QVERIFY(QRect(0, 0, 559, 407).contains(placed));
  }

  // Nothing of a label's text is cut: drawn with room all around, it inks no pixel outside the
  // label's own rectangle, and the text fits the contents (where Qt would clip it).
  void labelsShowTheirWholeText_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"StartCurrentDurabilityLabel", "SeparatorLabel", "StartCostLabel",
                             "NewMaxDurabilityLabel", "StartSellingPriceLable", "repairsFromLabel",
                             "RepairsToLabel", "SmithFeeLabel", "RepairPercentLabel",
                             "RepairingsAllLable", "DurabilitiesAllLabel", "PrimeCostLabel"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  // Checks twice, as the two ways catch different cuts: the metrics tell whether the text fits the
  // contents, and the picture shows glyph parts that reach beyond the label although their advance
  // fits.
  void labelsShowTheirWholeText() {
    QFETCH(QString, name);
    const QLabel* label = Find<QLabel>(name);
    const QFontMetricsF metrics(label->font());
    QVERIFY(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width());
    QVERIFY(metrics.height() <= label->contentsRect().height() + 1);

    // The copy gets 24 px more margin on each side and is 48 px wider and higher, so its contents
    // keep the label's size and the text lands where the label has it, moved by 24 both ways. Ink
    // that the label would cut off then has room to show.
    constexpr int kRoom = 24;
    QLabel wide(label->text());
    wide.setFont(label->font());
    wide.setAlignment(label->alignment());
    const QMargins margins = label->contentsMargins();
    wide.setContentsMargins(margins + QMargins(kRoom, kRoom, kRoom, kRoom));
    wide.resize(label->size() + QSize(2 * kRoom, 2 * kRoom));
    const QImage drawn = wide.grab().toImage();
    const QRect own = QRect(QPoint(kRoom, kRoom), label->size());
    // The corner lies deep in the added margin, where no ink is expected, and so gives the
    // background colour. A pixel that differs from it at all counts as ink, the pale edges of
    // smoothed glyphs too.
    const QRgb background = drawn.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        if (drawn.pixel(x, y) == background) continue;
        ++inked;
        QVERIFY2(own.contains(x, y), qPrintable(u"ink at %1, %2 outside %3x%4"_s.arg(x - kRoom)
                                                    .arg(y - kRoom).arg(own.width()).arg(own.height())));
      }
    }
    // Without this a picture with no text in it would pass, as the loop would find nothing outside
    // the label.
    QVERIFY(inked > 0);
  }

  // Button and check-box captions fit where their styles draw them.
  void captionsFit_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"AddRepairs", "ClearResult", "StartCalculation", "UseSellingLabel",
                             "UseMinimumSearch"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  void captionsFit() {
    QFETCH(QString, name);
    const auto* button = Find<QAbstractButton>(name);
    // The caption of UseSellingLabel ends in two blanks, which the advance would count as needed
    // width. The leading blank of ClearResult stays, because it pushes the ink to the right.
    QString caption = button->text();
    while (caption.endsWith(u' ')) caption.chop(1);  // trailing blanks ink nothing
    const QFontMetricsF metrics(button->font());
    const QRectF ink = metrics.boundingRect(caption);
    int room = 0;
    if (const auto* box = qobject_cast<const QCheckBox*>(button)) {
      // The text stands left of the box, 2 px from it.
      const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
      // With an indicator of 13 px, for example, UseSellingLabel with its width of 101 leaves 101
      // - 13 - 2 = 86 for the caption.
      room = box->width() - indicator - 2;
    } else {
      // Margin and frame are taken off on both sides: with 4 and 1, for example, AddRepairs with
      // its width of 185 leaves 185 - 2 * 5 = 175.
      const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
      const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
      room = button->width() - 2 * (margin + frame);
    }
    // The larger of the two counts, since a last glyph may lean out past its advance or end short
    // of it.
    QVERIFY2(std::max(ink.right(), metrics.horizontalAdvance(caption)) <= room,
             qPrintable(u"%1 needs %2 of %3"_s.arg(caption).arg(ink.right()).arg(room)));
    QVERIFY(metrics.height() <= button->height());
  }

  void opensWithTheStoredDefaults() {
    QCOMPARE(Window().objectName(), u"MainWindow"_s);
    QCOMPARE(Window().windowTitle(), u"Расчет себестоимости при ремонте"_s);
    // pos() includes the window frame while size() leaves it out, so the next two lines measure
    // different rectangles.
    QCOMPARE(Window().pos(), QPoint(373, 115));
    QCOMPARE(Window().size(), QSize(559, 407));

    const std::pair<const char16_t*, const char16_t*> texts[] = {
        {u"StartCurrentDurabilityEnter", u"80"}, {u"StartMaxDurabilityEnter", u"80"},
        {u"StartCostEnter", u"29440"},           {u"StartSellingPriceEnter", u"19136"},
        {u"NewMaxDurabilityEnter", u"80"},       {u"SmithFeeEnter", u"11776"},
        {u"RepairsFromEnter", u"1"},             {u"RepairsToEnter", u"79"},
        {u"RepairingsAllShow", u"0"},            {u"DurabilitiesAllShow", u"0"},
        {u"PrimeCostShow", u"0"},
    };
    for (const auto& [name, text] : texts) QCOMPARE(Edit(QString::fromUtf16(name))->text(), QString::fromUtf16(text));
    QCOMPARE(Find<QPushButton>(u"AddRepairs"_s)->text(), u"Добавить кузнеца"_s);
    QCOMPARE(Find<QPushButton>(u"ClearResult"_s)->text(), u" Очистить все"_s);
    QCOMPARE(Find<QPushButton>(u"StartCalculation"_s)->text(), u"Считать"_s);
    QCOMPARE(Find<QCheckBox>(u"UseSellingLabel"_s)->text(), u"Учесть продажу  "_s);
    QCOMPARE(Find<QCheckBox>(u"UseMinimumSearch"_s)->text(), u"Искать минимум"_s);
    QVERIFY(Find<QCheckBox>(u"UseSellingLabel"_s)->isChecked());
    QVERIFY(Find<QCheckBox>(u"UseMinimumSearch"_s)->isChecked());
    QCOMPARE(Find<QLabel>(u"SeparatorLabel"_s)->text(), u"/"_s);
    QCOMPARE(Find<QLabel>(u"StartSellingPriceLable"_s)->text(), u"Цена сдачи нового"_s);
    QCOMPARE(Find<QLabel>(u"StartCostLabel"_s)->alignment(), Qt::AlignRight | Qt::AlignTop);

    auto* percent = Find<QComboBox>(u"RepairPercentEnter"_s);
    QStringList items;
    for (int i = 0; i < percent->count(); ++i) items << percent->itemText(i);
    QCOMPARE(items, (QStringList{u"10%"_s, u"20%"_s, u"30%"_s, u"40%"_s, u"50%"_s, u"60%"_s,
                                 u"70%"_s, u"80%"_s, u"90%"_s}));
    QCOMPARE(percent->currentText(), u"60%"_s);

    auto* grid = Find<QTableView>(u"ResultGrid"_s);
    QStringList headers;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
      headers << grid->model()->headerData(col, Qt::Horizontal).toString();
    }
    QCOMPARE(headers, (QStringList{u"Ремонт"_s, u"Боев"_s, u"Цена"_s, u"%Ремонта"_s, u"За ремонт"_s}));
    QCOMPARE(grid->model()->rowCount(), 1);  // the header row and one empty body row

    // With nothing added yet there is nothing to calculate, so StartCalculation alone is locked.
    QCOMPARE(Disabled(), QStringList{u"StartCalculation"_s});
    QCOMPARE(QApplication::focusWidget(), Find(u"StartCurrentDurabilityEnter"_s));
    // The totals are for display: read-only, without a frame and out of the tab chain, in a bold
    // font of 16 px where the window has 11.
    for (const char16_t* total : {u"RepairingsAllShow", u"DurabilitiesAllShow", u"PrimeCostShow"}) {
      QLineEdit* show = Edit(QString::fromUtf16(total));
      QVERIFY(show->isReadOnly());
      QVERIFY(!show->hasFrame());
      QCOMPARE(show->focusPolicy(), Qt::NoFocus);
      QVERIFY(show->font().bold());
      QCOMPARE(show->font().pixelSize(), 16);
    }
  }

  // The window's font stands in for "MS Sans Serif" with a sans font that has Cyrillic.
  void fontsRenderCyrillic() {
    QCOMPARE(Window().font().pixelSize(), 11);
    // QFontInfo describes the font that was really found, whereas QFont only repeats the request;
    // a missing font shows up here alone.
    const QFontInfo info(Window().font());
    QVERIFY2(QFontMetrics(Window().font()).inFontUcs4(U'Щ'), qPrintable(info.family()));
    QVERIFY2(!info.fixedPitch(), qPrintable(info.family()));  // not fontconfig's fall-back
    QCOMPARE(Find<QLabel>(u"SeparatorLabel"_s)->font().pixelSize(), 16);
  }

  // Every control but the totals and the separator has the window's font as Qt hands it to a
  // new child, down to which attributes count as set (a copy of a control's font passed on
  // holds them), and the application's own font is left as it was.
  void controlsHaveTheWindowsFont() {
    // A fresh child shows what Qt passes on, the set attributes included. Being a direct child,
    // the probe also turns up in the loop below, where it is compared with itself; it leaves its
    // parent when the test ends.
    const QWidget probe(&Window());
    const QFont inherited = probe.font();
    for (QWidget* control : Window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Separate windows among the children are passed over, and the size of 16 px marks the
      // totals and the separator, which have a font of their own.
      if (control->isWindow() || control->font().pixelSize() == 16) continue;
      const QByteArray name = control->objectName().toUtf8();
      QVERIFY2(control->font() == inherited, name.constData());
      // Comparing two fonts with == leaves out the mask of set attributes, so it is checked
      // separately.
      QVERIFY2(control->font().resolveMask() == inherited.resolveMask(), name.constData());
    }
    QCOMPARE(QApplication::font().underline(), false);
  }

  // Set for a while as the controls were made, the application's font is the theme's again
  // when the desktop's theme changes, as Qt keeps it for a program that never set it.
  void applicationFontFollowsTheTheme() {
    const QFont theme = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The underline makes this font differ from the theme's, so the last comparison cannot hold
    // unless the font was really put back.
    QFont other = theme;
    other.setUnderline(true);
    QGuiApplication::setFont(other);
    // A plain QObject does nothing with a theme change itself. The font can return only through
    // something that sees events on their way through the application, and sendEvent() delivers at
    // once, so no waiting is needed.
    QObject receiver;
    QEvent change(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&receiver, &change);
    QCOMPARE(QGuiApplication::font(), theme);
  }

  // The percent list drops down below the closed control and leaves the fields above it free,
  // whichever item is selected.
  void percentListOpensBelow_data() {
    QTest::addColumn<QString>("selected");
    // The default, then the last and the first of the nine items. A list that laid its selected
    // item over the closed control would reach highest with 90%, over the fields above.
    QTest::newRow("60%") << u"60%"_s;
    QTest::newRow("90%") << u"90%"_s;
    QTest::newRow("10%") << u"10%"_s;
  }

  void percentListOpensBelow() {
    QFETCH(QString, selected);
    auto* list = Find<QComboBox>(u"RepairPercentEnter"_s);
    list->setCurrentText(selected);
    QTest::mouseClick(list, Qt::LeftButton);
    QWidget* popup = list->view()->window();
    QTRY_VERIFY(popup->isVisible());
    // The popup is a window of its own with a place on the screen, so the control's corner is
    // turned into screen coordinates too.
    const QRect control(list->mapToGlobal(QPoint(0, 0)), list->size());
    const QRect dropped = popup->geometry();
    // The list is closed before the checks, as a failing check leaves the test at once and would
    // leave the popup open.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());

    // bottom() is the last row inside a rectangle: a control at y 248 with height 19 ends at 266,
    // and the list has to start at 267.
    QCOMPARE(dropped.top(), control.bottom() + 1);
    QCOMPARE(dropped.left(), control.left());
    QVERIFY(dropped.width() >= control.width());
    QCOMPARE(list->currentText(), selected);
    for (const char16_t* above : {u"SmithFeeEnter", u"RepairsToEnter", u"RepairsFromEnter"}) {
      QWidget* field = Find(QString::fromUtf16(above));
      QVERIFY(!dropped.intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())));
    }
  }

  // Goes through the locking step by step in one window, so each part builds on the state the part
  // before it left.
  void enablingFollowsTheHandlers() {
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    // StartCalculation is missing from the list, which shows that the add unlocked it while it
    // locked the item.
    QCOMPARE(Disabled(), kItemControls);

    QVERIFY(ClickThrough(u"ClearResult"_s).isEmpty());
    QCOMPARE(Disabled(), QStringList{u"StartCalculation"_s});

    // The resale check box, by mouse and by the space bar, steers the two resale fields.
    Click(u"UseSellingLabel"_s);
    // The box starts checked, so the first click takes the mark away and locks the two fields; the
    // text in them must stay.
    QVERIFY(!Find<QCheckBox>(u"UseSellingLabel"_s)->isChecked());
    QCOMPARE(Disabled(), (QStringList{u"NewMaxDurabilityEnter"_s, u"StartSellingPriceEnter"_s,
                                      u"StartCalculation"_s}));
    QCOMPARE(Edit(u"StartSellingPriceEnter"_s)->text(), u"19136"_s);
    Find(u"UseSellingLabel"_s)->setFocus();
    QTest::keyClick(Find(u"UseSellingLabel"_s), Qt::Key_Space);
    QCOMPARE(Disabled(), QStringList{u"StartCalculation"_s});

    // Clearing unlocks both resale fields even while the box stays unchecked.
    Click(u"UseSellingLabel"_s);
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    QVERIFY(ClickThrough(u"ClearResult"_s).isEmpty());
    QVERIFY(!Find<QCheckBox>(u"UseSellingLabel"_s)->isChecked());
    QCOMPARE(Disabled(), QStringList{u"StartCalculation"_s});

    // A rejected add changes no enabled state.
    Type(u"RepairsFromEnter"_s, u"0"_s);
    // The one box is the refusal. No item control may be locked by then, or the wrong bound could
    // be corrected but the item no longer changed.
    QCOMPARE(ClickThrough(u"AddRepairs"_s).size(), 1);
    QCOMPARE(Disabled(), QStringList{u"StartCalculation"_s});
  }

  void tabOrder_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("chain");
    QTest::newRow("item open") << false
                               << QStringList{u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s,
                                              u"StartCostEnter"_s, u"SmithFeeEnter"_s,
                                              u"RepairPercentEnter"_s, u"UseSellingLabel"_s,
                                              u"StartSellingPriceEnter"_s, u"ResultGrid"_s,
                                              u"UseMinimumSearch"_s, u"NewMaxDurabilityEnter"_s,
                                              u"ClearResult"_s, u"RepairsFromEnter"_s,
                                              u"RepairsToEnter"_s, u"AddRepairs"_s,
                                              u"StartCurrentDurabilityEnter"_s};
    // The locked item controls drop out of the chain and StartCalculation, now enabled, comes in
    // before the grid.
    QTest::newRow("schedule started")
        << true
        << QStringList{u"SmithFeeEnter"_s, u"RepairPercentEnter"_s, u"StartCalculation"_s,
                       u"ResultGrid"_s, u"ClearResult"_s, u"RepairsFromEnter"_s,
                       u"RepairsToEnter"_s, u"AddRepairs"_s, u"SmithFeeEnter"_s};
  }

  void tabOrder() {
    QFETCH(bool, started);
    QFETCH(QStringList, chain);
    if (started) QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    Find(chain.first())->setFocus();
    // Both chains end with the name they begin with, which proves that Tab comes round: the second
    // has nine names for eight controls.
    QCOMPARE(TabChain(static_cast<int>(chain.size())), chain);
  }

  // Clearing forgets the whole earlier schedule and keeps the column titles.
  void clearingForgetsTheEarlierSchedule() {
    // Works out a full schedule, clears it and starts a shorter one, so that whatever was kept of
    // the first would show in the second.
    Click(u"UseSellingLabel"_s);
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    QVERIFY(ClickThrough(u"StartCalculation"_s).isEmpty());
    auto* grid = Find<QTableView>(u"ResultGrid"_s);
    QCOMPARE(grid->model()->rowCount(), 12);

    QVERIFY(ClickThrough(u"ClearResult"_s).isEmpty());
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), u"Ремонт"_s);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), u"0"_s);
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QString());
    for (const char16_t* total : {u"RepairingsAllShow", u"DurabilitiesAllShow", u"PrimeCostShow"}) {
      QCOMPARE(Edit(QString::fromUtf16(total))->text(), u"0"_s);
    }

    Type(u"StartCurrentDurabilityEnter"_s, u"50"_s);
    Type(u"StartMaxDurabilityEnter"_s, u"50"_s);
    Type(u"RepairsToEnter"_s, u"10"_s);
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    QCOMPARE(grid->model()->rowCount(), 50);
    // RepairsToEnter is now 10, so row 11 must be blank; the first schedule went up to 79 and
    // would have left a value here.
    QCOMPARE(grid->model()->index(11, 0).data().toString(), QString());
    const QList<SeenBox> seen = ClickThrough(u"StartCalculation"_s);
    // The calculation refuses because the repairs past 10 have no parameters. Had those of the
    // first schedule survived, no box would come up.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Указаны параметры не для всех ремонтов!"_s);
  }

  void messageBoxShowsTheText() {
    // The stored durabilities are 80, so 81 lies beyond them and the add is refused.
    Type(u"RepairsToEnter"_s, u"81"_s);
    const QList<SeenBox> seen = ClickThrough(u"AddRepairs"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].caption, u"Ferrulac"_s);
    QCOMPARE(seen[0].text, u"Неправильно указаны границы интервала ремонтов!"_s);
    QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(seen[0].buttons, QStringList{u"OK"_s});
    QVERIFY(seen[0].okIsDefault);
    QVERIFY(seen[0].okIsEscape);
    const QRect screen = Window().screen()->geometry();
    // One pixel of play, because center() rounds to whole pixels for both rectangles.
    QVERIFY(qAbs(seen[0].geometry.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(seen[0].geometry.center().y() - screen.center().y()) <= 1);
  }

  void escapeClosesTheMessageBox() {
    Type(u"RepairsFromEnter"_s, u"0"_s);
    bool closed = false;
    const test_support::ExpectedBoxes expected;
    // Queued before the click, since the click does not return while the modal box is open; the
    // box's own event loop runs this. A failed QVERIFY in the lambda leaves just the lambda, so
    // closed stays false and the check after the click fails the test.
    QTimer::singleShot(0, qApp, [&closed] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box != nullptr);
      QTest::keyClick(box, Qt::Key_Escape);
      closed = true;
    });
    Click(u"AddRepairs"_s);
    QVERIFY(closed);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // An uncaught error ends in the stop box; the window goes on working afterwards.
  void errorReportAndAfter() {
    // A durability of 0 passes the add without a box; the division by it fails later, in the
    // calculation, and the total keeps its 0.
    Type(u"StartCurrentDurabilityEnter"_s, u"0"_s);
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    const QList<SeenBox> seen = ClickThrough(u"StartCalculation"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].caption, u"Ferrulac"_s);
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].text, u"Floating point division by zero."_s);
    QCOMPARE(seen[0].buttons, QStringList{u"OK"_s});
    QCOMPARE(Edit(u"PrimeCostShow"_s)->text(), u"0"_s);

    // Clearing has to come first, as the add has locked the durability field. The same window must
    // then reach 129 from the stored values.
    QVERIFY(ClickThrough(u"ClearResult"_s).isEmpty());
    Type(u"StartCurrentDurabilityEnter"_s, u"80"_s);
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    QVERIFY(ClickThrough(u"StartCalculation"_s).isEmpty());
    QCOMPARE(Edit(u"PrimeCostShow"_s)->text(), u"129"_s);
  }

  // The error strikes in the middle of the add: the item is already locked and StartCalculation
  // not yet unlocked, so all eight controls are disabled afterwards.
  void rangeErrorLeavesTheItemLocked() {
    Type(u"StartMaxDurabilityEnter"_s, u"-1"_s);
    Type(u"NewMaxDurabilityEnter"_s, u"-1"_s);
    const QList<SeenBox> seen = ClickThrough(u"AddRepairs"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Range check error."_s);
    QCOMPARE(Disabled(), kItemControls + QStringList{u"StartCalculation"_s});
  }

  // Last: closing the window ends the event loop at once, with exit code 0.
  void closingEndsTheProgram() {
    // The timer fires once exec() is running; a close before that would come too early to end the
    // loop, and exec() would go on waiting.
    QTimer::singleShot(0, &Window(), [this] { Window().close(); });
    QCOMPARE(QApplication::exec(), 0);
  }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
TOLVENAR_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
