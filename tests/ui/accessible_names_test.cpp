/*
 * Checks the main window as assistive technology meets it: the role, name and label of each listed
 * control, that names are present and unique, and that grid cells lead to their column titles.
 * Each test gets its own window from the base class and asks Qt for the accessible interface of a
 * control found by object name.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>

#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

// What a screen reader is told, read through Qt's accessibility interfaces.
class AccessibleNamesTest : public test_support::WindowTest {
  Q_OBJECT

  QAccessibleInterface* Accessible(const QString& name) const {
    return QAccessible::queryAccessibleInterface(Find(name));
  }

 private Q_SLOTS:
  void controlIsNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    // An empty string here means that no label is related to the control.
    QTest::addColumn<QString>("label");  // that the control is labelled by, if any
    const std::tuple<const char16_t*, QAccessible::Role, const char16_t*, const char16_t*> controls[] = {
        // The two "Начальная прочность" labels stand for three fields.
        {u"StartCurrentDurabilityEnter", QAccessible::EditableText, u"Начальная прочность: текущая",
         u"Начальная прочность"},
        {u"StartMaxDurabilityEnter", QAccessible::EditableText, u"Начальная прочность: максимальная",
         u""},
        {u"NewMaxDurabilityEnter", QAccessible::EditableText,
         u"Начальная прочность нового предмета: максимальная", u"Начальная прочность"},
        {u"StartCostEnter", QAccessible::EditableText, u"Стоимость", u"Стоимость"},
        {u"StartSellingPriceEnter", QAccessible::EditableText, u"Цена сдачи нового",
         u"Цена сдачи нового"},
        {u"RepairsFromEnter", QAccessible::EditableText, u"Ремонты с", u"Ремонты с"},
        {u"RepairsToEnter", QAccessible::EditableText, u"Ремонты по", u"по"},
        {u"SmithFeeEnter", QAccessible::EditableText, u"Плата кузнецу", u"Плата кузнецу"},
        {u"RepairPercentEnter", QAccessible::ComboBox, u"Процент ремонта", u"Процент ремонта"},
        {u"UseMinimumSearch", QAccessible::CheckBox, u"Искать минимум", u""},
        {u"UseSellingLabel", QAccessible::CheckBox, u"Учесть продажу", u""},
        {u"AddRepairs", QAccessible::Button, u"Добавить кузнеца", u""},
        {u"ClearResult", QAccessible::Button, u"Очистить все", u""},
        {u"StartCalculation", QAccessible::Button, u"Считать", u""},
        {u"RepairingsAllShow", QAccessible::EditableText, u"Всего ремонтов", u"Всего ремонтов:"},
        {u"DurabilitiesAllShow", QAccessible::EditableText, u"Всего использований",
         u"Всего использований:"},
        {u"PrimeCostShow", QAccessible::EditableText, u"Себестоимость", u"Себестоимость"},
        {u"ResultGrid", QAccessible::Table, u"Таблица ремонтов", u""},
    };
    // The object name doubles as the row's tag, so a failure names the control.
    for (const auto& [control, role, name, label] : controls) {
      QTest::newRow(QString::fromUtf16(control).toUtf8().constData())
          << QString::fromUtf16(control) << role << QString::fromUtf16(name)
          << QString::fromUtf16(label);
    }
  }
  void controlIsNamed() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QAccessibleInterface* accessible = Accessible(control);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), role);
    // Checks the widget's own property on every platform, so the combo box is still covered where
    // the next check leaves it out.
    QCOMPARE(Find(control)->accessibleName(), name);
#ifdef Q_OS_UNIX
    // On Linux Qt names a list by its current item and tells its label by the relation.
    if (role != QAccessible::ComboBox)
#endif
      QCOMPARE(accessible->text(QAccessible::Name), name);

    QStringList labels;
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
      labels << other->text(QAccessible::Name);
    }
    // Compares whole lists, so a second label fails as well as a missing one. RepairsToEnter, for
    // one, is named "Ремонты по" while its label reads just "по".
    QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
  }

  // No control of the window goes unnamed, and no two share a name.
  void everyControlHasItsOwnName() {
    QSet<QString> names;
    int controls = 0;
    // Direct children only, which keeps out the inner widgets Qt builds, such as the parts of the
    // combo box and the grid.
    for (QWidget* widget : Window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
          !qobject_cast<QComboBox*>(widget) && !qobject_cast<QAbstractItemView*>(widget)) {
        continue;
      }
      ++controls;
      const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
      // A name made of blanks counts as none.
      QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
      QVERIFY2(!names.contains(name), qPrintable(name));
      names.insert(name);
    }
    // Eight input edits, three totals, three buttons, two check boxes, the combo box and the grid.
    // A new control changes this number and needs a row in the table above.
    QCOMPARE(controls, 18);
  }

  void gridReportsCellsWithColumnTitles_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");  // of the cell of repair 4
    QTest::newRow("Ремонт") << 0 << u"Ремонт"_s << u"4"_s;
    // Empty cells are tested too: they must still report their column's title.
    QTest::newRow("Боев") << 1 << u"Боев"_s << QString();
    QTest::newRow("Цена") << 2 << u"Цена"_s << QString();
    QTest::newRow("%Ремонта") << 3 << u"%Ремонта"_s << u"60%"_s;
    QTest::newRow("За ремонт") << 4 << u"За ремонт"_s << u"11776"_s;
  }
  void gridReportsCellsWithColumnTitles() {
    QFETCH(int, col);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Fills the grid; the cells read below come from this calculation with the window's defaults.
    Click(u"AddRepairs"_s);
    QAccessibleTableInterface* table = Accessible(u"ResultGrid"_s)->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 80);
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->columnDescription(col), title);

    // Rows count from 0 and the row index equals the repair number here, so row 4 is repair 4, as
    // the first column confirms.
    QAccessibleInterface* cell = table->cellAt(4, col);
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), text);
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    // value(0) gives null for an empty list, where an index would be out of range.
    const QString header = headers.value(0) != nullptr ? headers[0]->text(QAccessible::Name) : QString();
    // Title and count are taken before the interfaces are deleted, and compared after it, because
    // a failed comparison returns at once and would skip the deletion.
    const auto size = headers.size();
    // Qt makes these for the caller and keeps none of them; its cache lets them go.
    for (QAccessibleInterface* made : headers) {
      // Deletion goes by id, and registering the interface is what gives it one.
      QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));
    }
    QCOMPARE(size, 1);
    QCOMPARE(header, title);
  }
};

TOLVENAR_UI_TEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
