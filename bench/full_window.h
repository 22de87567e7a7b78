#pragma once

// The main window at the supported maximum, as the benchmarks of the window drive it: shown,
// a new item of 1,048,559 entered with every repair in one range, minimum search off.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdint>

#include "calc/schedule.h"
#include "calc/session.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_window.h"
#include "ui/window/main_window.h"

namespace bench {

class FullWindow {
 public:
  FullWindow() {
    window_.show();
    (void)QTest::qWaitForWindowExposed(&window_);
    const QString max = QString::number(calc::kMaxSupportedDurability);
    for (const auto* name : {u"StartCurrentDurabilityEnter", u"StartMaxDurabilityEnter",
                             u"NewMaxDurabilityEnter", u"RepairsToEnter"}) {
      window_.findChild<QLineEdit*>(QString::fromUtf16(name))->setText(max);
    }
    window_.findChild<QCheckBox*>(QStringLiteral("UseMinimumSearch"))->click();
  }
  void Click(const char16_t* name) {
    window_.findChild<QPushButton*>(QString::fromUtf16(name))->click();
  }
  // "Очистить все", then the full range added again: the schedule a hand-over replaces.
  void Refill() {
    Click(u"ClearResult");
    Click(u"AddRepairs");
    QCoreApplication::processEvents();
  }
  QTableView* Grid() { return window_.findChild<QTableView*>(QStringLiteral("ResultGrid")); }
  ui::TMainWindow& Window() { return window_; }
  calc::Session& Session() { return session_; }
  const calc::ResultTable& Table() const { return window_.Table(); }

 private:
  calc::Session session_;
  ui::TMainWindow window_{session_};
};

// The window "Подбор кузнецов" over a full-size main window, nine smiths in its list, one per
// percent and each dearer per percent than the one below it; the item worn down to one use
// and dear, so that the answer lies a thousand repairs in, or new.
inline ui::SmithWindow* NineSmithsFor(FullWindow& window, bool wornAndDear) {
  ui::TMainWindow& main = window.Window();
  if (wornAndDear) {
    main.findChild<QLineEdit*>(QStringLiteral("StartCurrentDurabilityEnter"))->setText(QStringLiteral("1"));
    main.findChild<QLineEdit*>(QStringLiteral("StartCostEnter"))->setText(QStringLiteral("1000000000"));
  }
  main.findChild<QAction*>(QStringLiteral("SmithsItem"))->trigger();
  auto* smiths = main.findChild<ui::SmithWindow*>();
  (void)QTest::qWaitForWindowExposed(smiths);
  const char* const fees[] = {"1500", "3200", "5000", "6900", "8900",
                              "11000", "13200", "15500", "17900"};
  for (std::uint32_t i = 0; i < 9; ++i) smiths->List()->Append({fees[i], (i + 1) * 10, "", ""});
  return smiths;
}

}  // namespace bench
