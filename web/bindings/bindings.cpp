// The page's script sees the core through one object, Module.Page: what each control holds and
// whether it is enabled, the handlers, the table's cells on demand, the chart, the smiths, the
// storage's text and the link. Controls are named as in the desktop window.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <string>

#include "page_chart.h"
#include "page_core.h"
#include "page_link.h"

namespace web {
namespace {

using calc::Control;
using emscripten::val;

constexpr std::pair<const char*, Control> kControls[] = {
    {"StartCurrentDurabilityEnter", Control::StartCurrentDurabilityEnter},
    {"StartMaxDurabilityEnter", Control::StartMaxDurabilityEnter},
    {"StartCostEnter", Control::StartCostEnter},
    {"StartSellingPriceEnter", Control::StartSellingPriceEnter},
    {"SmithFeeEnter", Control::SmithFeeEnter},
    {"NewMaxDurabilityEnter", Control::NewMaxDurabilityEnter},
    {"RepairsFromEnter", Control::RepairsFromEnter},
    {"RepairsToEnter", Control::RepairsToEnter},
    {"RepairPercentEnter", Control::RepairPercentEnter},
    {"UseSellingLabel", Control::UseSellingLabel},
    {"UseMinimumSearch", Control::UseMinimumSearch},
    {"StartCalculation", Control::StartCalculation},
    {"RepairingsAllShow", Control::RepairingsAllShow},
    {"DurabilitiesAllShow", Control::DurabilitiesAllShow},
    {"PrimeCostShow", Control::PrimeCostShow},
};

std::optional<Control> ControlNamed(const std::string& name) {
  for (const auto& [known, control] : kControls) {
    if (name == known) return control;
  }
  return std::nullopt;
}

// The result table's columns: repair, uses, cost, percent, fee.
constexpr int kTableColumns = 5;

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

  std::string Text(const std::string& name) const {
    const auto control = ControlNamed(name);
    return control ? core_->Port().Text(*control) : std::string();
  }
  void SetText(const std::string& name, const std::string& text) {
    if (const auto control = ControlNamed(name)) core_->Port().SetText(*control, text);
  }
  // "Перенести в расписание" once a schedule is found; the buttons the port does not hold
  // ("Добавить кузнеца", "Очистить все", the smiths' "Добавить" and "Подобрать") are always
  // enabled, as are the grid and the totals.
  bool Enabled(const std::string& name) const {
    if (name == "ApplySchedule") return core_->CanApplySchedule();
    const auto control = ControlNamed(name);
    return control ? core_->Port().IsEnabled(*control) : true;
  }
  bool Checked(const std::string& name) const {
    const auto control = ControlNamed(name);
    return control && core_->Port().IsChecked(*control);
  }
  void SetChecked(const std::string& name, bool checked) {
    if (const auto control = ControlNamed(name)) core_->Port().SetChecked(*control, checked);
  }
  int PercentIndex() const { return core_->Port().SelectedIndex(Control::RepairPercentEnter); }
  void SetPercentIndex(int index) {
    core_->Port().SetSelectedIndex(Control::RepairPercentEnter, index);
  }

  // A click of a button, or of "Учесть продажу" once its state has changed.
  val Click(const std::string& name) {
    if (name == "AddRepairs") return BoxesValue(core_->AddRepairsClick());
    if (name == "StartCalculation") return BoxesValue(core_->StartCalculationClick());
    if (name == "ClearResult") return BoxesValue(core_->ClearResultClick());
    if (name == "UseSellingLabel") return BoxesValue(core_->UseSellingLabelClick());
    return val::array();
  }
  int MissingRepairRow() const { return core_->MissingRepairRow().value_or(-1); }

  int RowCount() const { return core_->RowCount(); }
  std::string Cell(int col, int row) const {
    std::string text;
    core_->AppendCell(col, row, text);
    return text;
  }
  // The five cells of `count` rows from `first` on, row by row.
  val Cells(int first, int count) const {
    val cells = val::array();
    std::string text;
    int at = 0;
    for (int row = first; row < first + count; ++row) {
      for (int col = 0; col < kTableColumns; ++col) {
        text.clear();
        core_->AppendCell(col, row, text);
        cells.set(at++, text);
      }
    }
    return cells;
  }
  std::string TableText() const { return core_->TableAsTabSeparated(); }
  std::string TableCsv() const { return core_->TableAsCsv(); }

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
    using Field = PageCore::SmithField;
    if (index < 0 || column < 0 || column > 3 || column == 1) return;
    const Field fields[] = {Field::Fee, Field::Fee, Field::From, Field::To};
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
    const Boxes boxes = core_->FindSchedule(&row);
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
    f.set("lowestText", core_->FoundLowestLabel());
    f.set("usesText", core_->FoundUsesLabel());
    f.set("boundText", core_->FoundBoundLabel());
    f.set("noteText", core_->FoundMinimumSearchNote());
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
      const calc::SmithRange& range = found->Ranges[i];
      cells.set(at++, NumberText(range.From));
      cells.set(at++, NumberText(range.To));
      cells.set(at++, NumberText(range.Fee));
      cells.set(at++, PercentText(range.Percent));
    }
    return cells;
  }
  val ApplySchedule() { return BoxesValue(core_->ApplySchedule()); }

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
  std::unique_ptr<PageCore> core_;
  PageChart chart_;
};

val PercentItemsValue() { return Strings(PercentItems()); }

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
