// The page's script sees the core through one object, Module.Page: what each control holds and
// whether it is enabled, the session's operations, the table's cells on demand, the chart, the
// smiths, the storage's text and the link. Controls are named as in the desktop window.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/convert.h"
#include "calc/percents.h"
#include "calc/session.h"
#include "calc/smith_verdict.h"
#include "calc/table_export.h"
#include "calc/walk_labels.h"
#include "page_chart.h"
#include "page_core.h"
#include "page_link.h"

namespace web {
namespace {

using calc::FormPart;
using emscripten::val;
using Field = PageForm::Field;

// The page's controls, named as in the desktop window: the fields the form holds, and the
// parts of the form whose enabled state the session keeps.
constexpr std::pair<const char*, Field> kFields[] = {
    {"StartCurrentDurabilityEnter", Field::CurrentDurability},
    {"StartMaxDurabilityEnter", Field::MaxDurability},
    {"StartCostEnter", Field::Cost},
    {"StartSellingPriceEnter", Field::SellingPrice},
    {"SmithFeeEnter", Field::Fee},
    {"NewMaxDurabilityEnter", Field::NewMaxDurability},
    {"RepairsFromEnter", Field::From},
    {"RepairsToEnter", Field::To},
};
constexpr std::pair<const char*, FormPart> kParts[] = {
    {"StartCurrentDurabilityEnter", FormPart::CurrentDurability},
    {"StartMaxDurabilityEnter", FormPart::MaxDurability},
    {"StartCostEnter", FormPart::Cost},
    {"UseMinimumSearch", FormPart::MinimumSearch},
    {"UseSellingLabel", FormPart::WithResale},
    {"NewMaxDurabilityEnter", FormPart::NewMaxDurability},
    {"StartSellingPriceEnter", FormPart::SellingPrice},
    {"StartCalculation", FormPart::Calculate},
};
// The three totals, in the order of calc::TotalsTexts.
constexpr const char* kTotals[] = {"RepairingsAllShow", "DurabilitiesAllShow", "PrimeCostShow"};

template <typename Value, std::size_t N>
std::optional<Value> Named(const std::pair<const char*, Value> (&names)[N],
                           const std::string& name) {
  for (const auto& [known, value] : names) {
    if (name == known) return value;
  }
  return std::nullopt;
}


val Strings(const std::vector<std::string>& texts) {
  val array = val::array();
  for (std::size_t i = 0; i < texts.size(); ++i) array.set(i, texts[i]);
  return array;
}

val BoxesValue(const Boxes& boxes) {
  val array = val::array();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    val box = val::object();
    box.set("error", boxes[i].error);
    box.set("text", boxes[i].text);
    array.set(i, box);
  }
  return array;
}

class Page {
 public:
  Page() : core_(std::make_unique<PageCore>()) {}

  // A field's text, or a total's as the session holds it.
  std::string Text(const std::string& name) const {
    if (const auto field = Named(kFields, name)) return core_->Form().Text(*field);
    const std::array<std::string, 3> totals = calc::TotalsTexts(core_->Session().ShownTotals());
    for (std::size_t i = 0; i < totals.size(); ++i) {
      if (name == kTotals[i]) return totals[i];
    }
    return std::string();
  }
  void SetText(const std::string& name, const std::string& text) {
    if (const auto field = Named(kFields, name)) core_->Form().SetText(*field, text);
  }
  // The session's enabled states, and "Перенести в расписание" once a schedule is found; the
  // controls whose state the session does not keep (the smith's fields and percent, "Добавить
  // кузнеца", "Очистить все", the smiths' "Добавить" and "Подобрать", the grid, the totals)
  // are always enabled.
  bool Enabled(const std::string& name) const {
    if (name == "ApplySchedule") return core_->Found() != nullptr;
    const auto part = Named(kParts, name);
    return part ? core_->Session().IsEnabled(*part) : true;
  }
  bool Checked(const std::string& name) const {
    if (name == "UseSellingLabel") return core_->Form().WithResale;
    if (name == "UseMinimumSearch") return core_->Form().MinimumSearch;
    return false;
  }
  void SetChecked(const std::string& name, bool checked) {
    if (name == "UseSellingLabel") core_->Form().WithResale = checked;
    if (name == "UseMinimumSearch") core_->Form().MinimumSearch = checked;
  }
  int PercentIndex() const { return core_->Form().PercentIndex; }
  void SetPercentIndex(int index) { core_->Form().PercentIndex = index; }

  // A click of a button, or of "Учесть продажу" once its state has changed.
  val Click(const std::string& name) {
    if (name == "AddRepairs") return BoxesValue(core_->AddRange());
    if (name == "StartCalculation") return BoxesValue(core_->Calculate());
    if (name == "ClearResult") return BoxesValue(core_->Clear());
    if (name == "UseSellingLabel") return BoxesValue(core_->ToggleResale());
    return val::array();
  }
  int MissingRepairRow() const {
    const std::optional<std::size_t> row = core_->MissingRepairRow();
    return row ? static_cast<int>(*row) : -1;
  }

  // The session's table: its visible rows, the column titles' row included, and the cells in
  // view, appended with no string a cell.
  int RowCount() const { return Table().RowCount(); }
  std::string Cell(int col, int row) const {
    std::string text;
    Table().AppendCell(col, row, text);
    return text;
  }
  // The five cells of `count` rows from `first` on, row by row.
  val Cells(int first, int count) const {
    val cells = val::array();
    std::string text;
    int at = 0;
    for (int row = first; row < first + count; ++row) {
      for (int col = 0; col < calc::ResultTable::kColumns; ++col) {
        text.clear();
        Table().AppendCell(col, row, text);
        cells.set(at++, text);
      }
    }
    return cells;
  }
  // The visible rows as the clipboard or a CSV file takes them.
  std::string TableText() const { return calc::TableAsTabSeparated(Table()); }
  std::string TableCsv() const { return calc::TableAsCsv(Table()); }

  // The chart follows the last calculation that succeeded.
  val FollowWalk() {
    std::shared_ptr<const calc::CostWalk> walk;
    const Boxes boxes = core_->FollowWalk(&walk);
    chart_.SetWalk(std::move(walk));
    return BoxesValue(boxes);
  }
  // The walk's figures as the scenario runner prints them; null without a walk.
  val Walk() const {
    const calc::CostWalk* walk = chart_.Walk();
    if (walk == nullptr) return val::null();
    val figures = val::object();
    figures.set("states", static_cast<double>(walk->States().size()));
    figures.set("lowestCost", walk->Lowest().PrimeCost);
    figures.set("lowestRepairs", static_cast<double>(walk->Lowest().Repairs));
    return figures;
  }
  val ChartRange() const {
    if (chart_.Walk() == nullptr) return val::null();
    val range = val::object();
    range.set("first", static_cast<double>(chart_.Range().First()));
    range.set("last", static_cast<double>(chart_.Range().Last()));
    range.set("end", static_cast<double>(chart_.Range().End()));
    return range;
  }
  // Repairs first to last, as a drag with Shift held selects them.
  void ShowRepairs(double first, double last) {
    chart_.SetRange(calc::ChartRange(chart_.Range().End(), first, last));
  }
  val ChartTexts() const {
    val texts = val::object();
    texts.set("result", chart_.ResultText());
    texts.set("lowest", chart_.LowestText());
    texts.set("range", chart_.RangeText());
    return texts;
  }
  val CostTickTexts(double plotHeight, double lineHeight) const {
    return Strings(chart_.CostTickTexts(plotHeight, lineHeight));
  }
  std::string EndText() const { return chart_.EndText(); }
  // Lays the range over the plot and gives everything to paint.
  val MeasureChart(double left, double top, double width, double height, double pixelRatio,
                   double lineHeight, double repairsTextWidth) {
    chart_.Measure(left, top, width, height, pixelRatio, lineHeight, repairsTextWidth);
    val picture = val::object();
    const std::vector<double>& trace = chart_.Trace();
    // A copy: the view into the module's memory would not outlive its next growth.
    picture.set("trace", val(emscripten::typed_memory_view(trace.size(), trace.data()))
                             .call<val>("slice"));
    picture.set("decimated", chart_.Decimated());
    const auto ticks = [](const std::vector<PageChart::Tick>& from) {
      val array = val::array();
      for (std::size_t i = 0; i < from.size(); ++i) {
        val tick = val::object();
        tick.set("at", from[i].at);
        tick.set("text", from[i].text);
        array.set(i, tick);
      }
      return array;
    };
    picture.set("costTicks", ticks(chart_.CostTicks()));
    picture.set("repairsTicks", ticks(chart_.RepairsTicks()));
    const auto mark = [](const PageChart::Mark& from) {
      val m = val::object();
      m.set("x", from.x);
      m.set("y", from.y);
      m.set("side", from.side);
      m.set("labelTop", from.labelTop);
      m.set("label", from.label);
      return m;
    };
    picture.set("result", mark(chart_.ResultMark()));
    picture.set("lowest", mark(chart_.LowestMark()));
    return picture;
  }
  val PointerAt(double x) const {
    const std::optional<PageChart::Pointed> pointed = chart_.PointerAt(x);
    if (!pointed) return val::null();
    val p = val::object();
    p.set("repairs", static_cast<double>(pointed->repairs));
    p.set("x", pointed->x);
    p.set("y", pointed->y);
    p.set("text", pointed->text);
    return p;
  }
  void Wheel(double deltaY, int deltaMode, double x) { chart_.Wheel(deltaY, deltaMode, x); }
  void ZoomStep(bool in) { chart_.ZoomStep(in); }
  void PanStep(int direction) { chart_.PanStep(direction); }
  void ResetChart() { chart_.Reset(); }
  void BeginDrag(double x) { chart_.BeginDrag(x); }
  void DragTo(double x) { chart_.DragTo(x); }
  void BeginPinch(double x1, double y1, double x2, double y2) { chart_.BeginPinch(x1, y1, x2, y2); }
  void PinchTo(double x1, double y1, double x2, double y2) { chart_.PinchTo(x1, y1, x2, y2); }
  void Select(double x1, double x2) { chart_.Select(x1, x2); }

  // The smiths' list.
  int SmithCount() const { return static_cast<int>(core_->Smiths().size()); }
  val Smith(int index) const {
    val smith = val::object();
    if (index < 0 || index >= SmithCount()) return val::null();
    const auto row = static_cast<std::size_t>(index);
    const calc::SmithRow& at = core_->Smiths()[row];
    smith.set("fee", at.Fee);
    smith.set("percentIndex", core_->SmithPercentIndex(row));
    smith.set("from", at.From);
    smith.set("to", at.To);
    return smith;
  }
  int AddSmith() { return static_cast<int>(core_->AddSmith()); }
  void RemoveSmith(int index) {
    if (index >= 0) core_->RemoveSmith(static_cast<std::size_t>(index));
  }
  // Columns 0, 2 and 3: "За ремонт", "Ремонты с", "по"; column 1 is the percent.
  void SetSmithText(int index, int column, const std::string& text) {
    using Column = PageCore::SmithField;
    if (index < 0 || column < 0 || column > 3 || column == 1) return;
    const Column fields[] = {Column::Fee, Column::Fee, Column::From, Column::To};
    core_->SetSmithText(static_cast<std::size_t>(index), fields[column], text);
  }
  void SetSmithPercentIndex(int index, int percentIndex) {
    if (index >= 0) core_->SetSmithPercentIndex(static_cast<std::size_t>(index), percentIndex);
  }
  std::string SmithListText() const { return web::SmithListText(core_->Smiths()); }
  void LoadSmithList(const std::string& text) { core_->SetSmiths(SmithListOfText(text)); }

  // "Подобрать": the boxes, and the row a refusal is about (-1 for none).
  val FindSchedule() {
    std::optional<std::size_t> row;
    const Boxes boxes = core_->FindCheapestSmiths(&row);
    val result = val::object();
    result.set("boxes", BoxesValue(boxes));
    result.set("row", row ? static_cast<int>(*row) : -1);
    return result;
  }
  // What was found, as the runner prints it and as the page shows it; null for nothing.
  val Found() const {
    const calc::SmithSchedule* found = core_->Found();
    if (found == nullptr) return val::null();
    val f = val::object();
    f.set("lowestCost", found->Lowest.PrimeCost);
    f.set("lowestRepairs", static_cast<double>(found->Lowest.Repairs));
    f.set("bounded", found->Bounded);
    f.set("searched", static_cast<double>(found->SearchedRepairs));
    f.set("repairNumbers", static_cast<double>(found->RepairNumbers));
    f.set("ranges", static_cast<double>(found->Ranges.size()));
    f.set("lowestText", calc::LowestLabel(found->Lowest));
    f.set("usesText", calc::UsesByThenLabel(*found));
    f.set("boundText", calc::SearchBoundLabel(*found));
    f.set("noteText", calc::MinimumSearchNote(*found));
    return f;
  }
  // The found schedule's rows from `first` on: from, to, fee and percent, as texts.
  val FoundRangeCells(int first, int count) const {
    val cells = val::array();
    const calc::SmithSchedule* found = core_->Found();
    if (found == nullptr || first < 0) return cells;
    const auto end = std::min<std::size_t>(
        found->Ranges.size(), static_cast<std::size_t>(first) + static_cast<std::size_t>(std::max(count, 0)));
    int at = 0;
    for (auto i = static_cast<std::size_t>(first); i < end; ++i) {
      const calc::RepairRange& range = found->Ranges[i];
      cells.set(at++, calc::UIntToStr(range.From));
      cells.set(at++, calc::UIntToStr(range.To));
      cells.set(at++, calc::UIntToStr(range.Fee));
      cells.set(at++, calc::PercentText(range.Percent));
    }
    return cells;
  }
  val ApplySchedule() { return BoxesValue(core_->HandOver()); }

  // The link of the present state; `note` says when the schedule did not fit in it.
  val Link() const {
    const MadeLink link = MakeLink(*core_);
    val made = val::object();
    made.set("fragment", link.fragment);
    made.set("note", link.scheduleLeftOut ? std::string(kLinkWithoutSchedule) : std::string());
    return made;
  }
  // Opens a link's fragment: its state, or the defaults and the box that says why not. The
  // chart then shows no calculation.
  val OpenLink(const std::string& fragment) {
    OpenedLink opened = web::OpenLink(fragment);
    core_ = std::move(opened.core);
    chart_.SetWalk(nullptr);
    return BoxesValue(opened.boxes);
  }

 private:
  const calc::ResultTable& Table() const { return core_->Session().Table(); }

  std::unique_ptr<PageCore> core_;
  PageChart chart_;
};

// "10%" ... "90%": the percent list's items.
val PercentItemsValue() {
  std::vector<std::string> items;
  for (int index = 0; index < calc::kPercentCount; ++index) {
    items.push_back(calc::PercentText(calc::PercentAt(index)));
  }
  return Strings(items);
}

}  // namespace
}  // namespace web

EMSCRIPTEN_BINDINGS(tolvenar) {
  using web::Page;
  emscripten::function("percentItems", &web::PercentItemsValue);
  emscripten::class_<Page>("Page")
      .constructor<>()
      .function("text", &Page::Text)
      .function("setText", &Page::SetText)
      .function("enabled", &Page::Enabled)
      .function("checked", &Page::Checked)
      .function("setChecked", &Page::SetChecked)
      .function("percentIndex", &Page::PercentIndex)
      .function("setPercentIndex", &Page::SetPercentIndex)
      .function("click", &Page::Click)
      .function("missingRepairRow", &Page::MissingRepairRow)
      .function("rowCount", &Page::RowCount)
      .function("cell", &Page::Cell)
      .function("cells", &Page::Cells)
      .function("tableText", &Page::TableText)
      .function("tableCsv", &Page::TableCsv)
      .function("followWalk", &Page::FollowWalk)
      .function("walk", &Page::Walk)
      .function("chartRange", &Page::ChartRange)
      .function("showRepairs", &Page::ShowRepairs)
      .function("chartTexts", &Page::ChartTexts)
      .function("costTickTexts", &Page::CostTickTexts)
      .function("endText", &Page::EndText)
      .function("measureChart", &Page::MeasureChart)
      .function("pointerAt", &Page::PointerAt)
      .function("wheel", &Page::Wheel)
      .function("zoomStep", &Page::ZoomStep)
      .function("panStep", &Page::PanStep)
      .function("resetChart", &Page::ResetChart)
      .function("beginDrag", &Page::BeginDrag)
      .function("dragTo", &Page::DragTo)
      .function("beginPinch", &Page::BeginPinch)
      .function("pinchTo", &Page::PinchTo)
      .function("select", &Page::Select)
      .function("smithCount", &Page::SmithCount)
      .function("smith", &Page::Smith)
      .function("addSmith", &Page::AddSmith)
      .function("removeSmith", &Page::RemoveSmith)
      .function("setSmithText", &Page::SetSmithText)
      .function("setSmithPercentIndex", &Page::SetSmithPercentIndex)
      .function("smithListText", &Page::SmithListText)
      .function("loadSmithList", &Page::LoadSmithList)
      .function("findSchedule", &Page::FindSchedule)
      .function("found", &Page::Found)
      .function("foundRangeCells", &Page::FoundRangeCells)
      .function("applySchedule", &Page::ApplySchedule)
      .function("link", &Page::Link)
      .function("openLink", &Page::OpenLink);
}
