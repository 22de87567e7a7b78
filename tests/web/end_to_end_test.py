"""The page as a person uses it, in headless Chromium through WebDriver, on a phone's screen
(360 x 740, touch) and a desktop's (1280 x 800): typed keys, clicks, the wheel, a drag and
touch; the figures checked where the page shows them. Screenshots go to TOLVENAR_WEB_SHOTS
(docs/web.md shows them)."""

import os
import sys
import time
import traceback

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browser

SHOTS = os.environ.get("TOLVENAR_WEB_SHOTS", os.path.join(os.getcwd(), "shots"))
SIZES = {"phone": (360, 740, True), "desktop": (1280, 800, False)}


def el(d, name):
    return d.find_element(By.ID, name)


def text(d, name):
    return el(d, name).get_attribute("value") if el(d, name).tag_name in ("input", "output") \
        else el(d, name).text


def totals(d):
    return [el(d, n).text for n in ("RepairingsAllShow", "DurabilitiesAllShow", "PrimeCostShow")]


def type_into(d, name, value):
    """Clicks into the field, selects its text with the keyboard and types over it."""
    field = el(d, name)
    d.execute_script("arguments[0].scrollIntoView({block: 'center'})", field)
    field.click()
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(value)


def press(d, name):
    button = el(d, name)
    d.execute_script("arguments[0].scrollIntoView({block: 'center'})", button)
    button.click()


def box(d):
    """The message box's caption and text while it is open, else None."""
    if not d.execute_script("return document.getElementById('MessageBox').open"):
        return None
    return el(d, "MessageCaption").text, el(d, "MessageText").text


def visible_rows(d, grid="ResultGrid"):
    """The rows of the grid that stand in the page now, as lists of cell texts."""
    return d.execute_script(f"""
      return [...document.querySelectorAll('#{grid} .grid-rows .grid-row')]
        .filter((r) => !r.hidden).map((r) => [...r.children].map((c) => c.textContent));""")


def wait(d, condition, timeout=5):
    WebDriverWait(d, timeout).until(lambda _: condition())


def shot(d, name):
    os.makedirs(SHOTS, exist_ok=True)
    d.save_screenshot(os.path.join(SHOTS, name + ".png"))


def touch(d, kind, points):
    d.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})


def canvas_box(d):
    return d.execute_script(
        "const r = document.getElementById('CostChart').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];")


# ---- The cases; each gets a page opened afresh at one size. ----

def keyboard_calculation(d, size):
    """Defaults without resale, by keyboard alone: 11 repairs, 571 uses at 279."""
    field = el(d, "StartCurrentDurabilityEnter")
    assert d.switch_to.active_element == field, "the focus starts in the current durability"
    resale = el(d, "UseSellingLabel")
    d.execute_script("arguments[0].focus()", resale)
    resale.send_keys(Keys.SPACE)
    assert not el(d, "StartSellingPriceEnter").is_enabled()
    assert not el(d, "NewMaxDurabilityEnter").is_enabled()
    el(d, "RepairsToEnter").click()
    active = d.switch_to.active_element
    for _ in range(3):  # to the fee, the percent, then "Добавить кузнеца"
        active.send_keys(Keys.TAB)
        active = d.switch_to.active_element
    assert active.get_attribute("id") == "AddRepairs", active.get_attribute("id")
    active.send_keys(Keys.ENTER)
    assert el(d, "StartCalculation").is_enabled()
    assert not el(d, "StartCostEnter").is_enabled()
    d.execute_script("document.getElementById('StartCalculation').focus()")
    d.switch_to.active_element.send_keys(Keys.SPACE)
    assert totals(d) == ["11", "571", "279"], totals(d)
    rows = visible_rows(d)
    assert rows[0][:3] == ["0", "80", "369"], rows[0]
    assert ["11", "571", "279", "60%", "11776"] in rows, rows
    assert el(d, "ResultGrid").get_attribute("aria-rowcount") == "13"
    shot(d, f"calculation-{size}")


def messages(d, size):
    """A refused add shows the core's message in a box that Escape closes; the division by
    zero shows the error report."""
    type_into(d, "RepairsFromEnter", "0")
    press(d, "AddRepairs")
    assert box(d) == ("Ferrulac", "Неправильно указаны границы интервала ремонтов!"), box(d)
    shot(d, f"message-{size}")
    d.switch_to.active_element.send_keys(Keys.ESCAPE)
    assert box(d) is None
    assert not el(d, "StartCalculation").is_enabled()
    type_into(d, "RepairsFromEnter", "1")
    type_into(d, "StartCurrentDurabilityEnter", "0")
    press(d, "AddRepairs")
    press(d, "StartCalculation")
    assert box(d) == ("Ferrulac", "Floating point division by zero."), box(d)
    d.switch_to.active_element.send_keys(Keys.ENTER)
    assert box(d) is None and totals(d) == ["0", "0", "0"]


def supported_maximum(d, size, touch_input):
    """The largest item walked to its end: a million rows, of which only those in view exist
    in the page; the keyboard goes to the last, the wheel scrolls back."""
    for name in ("StartCurrentDurabilityEnter", "StartMaxDurabilityEnter", "NewMaxDurabilityEnter",
                 "RepairsToEnter"):
        type_into(d, name, "1048559")
    el(d, "UseMinimumSearch").click()
    press(d, "AddRepairs")
    assert text(d, "RepairsToEnter") == "1048558"
    press(d, "StartCalculation")
    assert totals(d) == ["1048558", "-868745145", "1"], totals(d)
    grid = el(d, "ResultGrid")
    assert grid.get_attribute("aria-rowcount") == "1048560"
    rows = visible_rows(d)
    assert len(rows) < 40 and rows[0][0] == "0", len(rows)
    d.execute_script("arguments[0].scrollIntoView({block: 'center'})", grid)
    grid.click()
    grid.send_keys(Keys.CONTROL, Keys.END)
    time.sleep(0.1)
    rows = visible_rows(d)
    assert rows[-1][0] == "1048558", rows[-1]
    assert d.execute_script("return tolvenar.currentCell()")[1] == 1048559
    if touch_input:
        x, y = d.execute_script(
            "const r = document.querySelector('#ResultGrid .grid-body').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 3];")
        touch(d, "touchStart", [(x, y)])
        for step in range(1, 11):
            touch(d, "touchMove", [(x, y + 20 * step)])
        touch(d, "touchEnd", [])
    else:
        ActionChains(d).scroll_from_origin(ScrollOrigin.from_element(grid), 0, -240).perform()
    time.sleep(0.3)
    rows = visible_rows(d)
    assert 1048400 < int(rows[-1][0]) < 1048558, rows[-1]
    shot(d, f"maximum-{size}")


def chart(d, size, touch_input):
    """The chart of the defaults without resale: the wheel or two fingers zoom, a drag or one
    finger pans, a double click or Home shows the whole walk again."""
    el(d, "UseSellingLabel").click()
    press(d, "AddRepairs")
    press(d, "StartCalculation")
    press(d, "ChartItem")
    assert el(d, "ResultText").text == "Результат расчета: 279 после 11 ремонтов"
    assert el(d, "LowestText").text == "Дешевле всего: 279 после 7 ремонтов"
    whole = "Ремонты 0 – 79 из 79"
    assert el(d, "RangeText").text == whole, el(d, "RangeText").text
    canvas = el(d, "CostChart")
    d.execute_script("arguments[0].scrollIntoView({block: 'center'})", canvas)
    range_now = lambda: d.execute_script("return tolvenar.page.chartRange()")  # noqa: E731
    left, top, width, height = canvas_box(d)
    if touch_input:
        middle = (left + width / 2, top + height / 2)
        touch(d, "touchStart", [(middle[0] - 40, middle[1]), (middle[0] + 40, middle[1])])
        touch(d, "touchMove", [(middle[0] - 100, middle[1]), (middle[0] + 100, middle[1])])
        touch(d, "touchEnd", [])
        zoomed = range_now()
        assert zoomed["last"] - zoomed["first"] < 79 * 0.6, zoomed
        touch(d, "touchStart", [(middle[0], middle[1])])
        touch(d, "touchMove", [(middle[0] + 60, middle[1])])
        touch(d, "touchEnd", [])
        panned = range_now()
        assert panned["first"] < zoomed["first"], (zoomed, panned)
    else:
        ActionChains(d).scroll_from_origin(ScrollOrigin.from_element(canvas), 0, -100).perform()
        wait(d, lambda: el(d, "RangeText").text != whole)
        zoomed = range_now()
        assert zoomed["last"] - zoomed["first"] < 79, zoomed
        ActionChains(d).move_to_element(canvas).click_and_hold().move_by_offset(80, 0) \
            .release().perform()
        panned = range_now()
        assert panned["first"] < zoomed["first"], (zoomed, panned)
        ActionChains(d).move_to_element_with_offset(canvas, 20, 0).perform()
        wait(d, lambda: el(d, "PointerText").text.startswith("Под указателем: после "))
        shot(d, f"chart-{size}")
        ActionChains(d).double_click(canvas).perform()
        assert range_now() == {"first": 0, "last": 79, "end": 79}
    canvas.send_keys("+")
    assert range_now()["last"] - range_now()["first"] < 79
    canvas.send_keys(Keys.HOME)
    wait(d, lambda: el(d, "RangeText").text == whole)
    if touch_input:
        shot(d, f"chart-{size}")


def smiths_and_link(d, size, address):
    """Three smiths typed in "Подбор кузнецов", the cheapest schedule handed over and
    calculated; the list survives a reload from the browser's storage, the whole state a link,
    and a hostile link is refused with its message."""
    el(d, "UseSellingLabel").click()
    press(d, "SmithsItem")
    for fee, percent in (("11776", "60%"), ("5000", "30%"), ("20000", "90%")):
        press(d, "AddSmith")
        row = d.find_elements(By.CSS_SELECTOR, "#SmithList tbody tr")[-1]
        fee_field = row.find_element(By.CSS_SELECTOR, "[data-field=fee]")
        assert d.switch_to.active_element == fee_field, "a new row's fee takes the typing"
        fee_field.send_keys(Keys.CONTROL, "a")
        fee_field.send_keys(fee)
        row.find_element(By.CSS_SELECTOR, "[data-field=percent]").send_keys(percent)
    press(d, "FindSchedule")
    assert el(d, "LowestLabel").text == "Дешевле всего: 260 после 14 ремонтов"
    assert el(d, "MinimumSearchLabel").text == \
        "С поиском минимума расчет покажет 260 после 16 ремонтов."
    press(d, "ApplySchedule")
    press(d, "StartCalculation")
    assert totals(d) == ["16", "421", "260"], totals(d)
    shot(d, f"smiths-{size}")
    wait(d, lambda: "s=" in d.execute_script("return location.hash"))
    link = d.current_url

    d.get(address)
    wait(d, lambda: d.execute_script("return tolvenar.ready"))
    press(d, "SmithsItem")
    fees = [f.get_attribute("value") for f in
            d.find_elements(By.CSS_SELECTOR, "#SmithList [data-field=fee]")]
    assert fees == ["11776", "5000", "20000"], fees

    d.get("about:blank")
    d.get(link)
    wait(d, lambda: d.execute_script("return tolvenar.ready"))
    assert box(d) is None, box(d)
    assert not el(d, "UseSellingLabel").is_selected()
    assert el(d, "StartCalculation").is_enabled() and not el(d, "StartCostEnter").is_enabled()
    press(d, "StartCalculation")
    assert totals(d) == ["16", "421", "260"], totals(d)

    d.get("about:blank")
    d.get(address + "#v=1&i=%3Cscript%3E.80.1.1.80&o=11&e=1.60.1.79&s=1.79.1.60")
    wait(d, lambda: d.execute_script("return tolvenar.ready"))
    assert box(d) == ("Ferrulac", "Ссылку не приняли, расчет начат заново: "
                      "Возможно, неправильно указаны числа!"), box(d)
    d.switch_to.active_element.send_keys(Keys.ENTER)
    assert text(d, "StartCurrentDurabilityEnter") == "80"
    assert "#" not in d.current_url


def screen_reader_names(d, size):
    """What a screen reader announces: every control has a name and its role, and the fields
    that share a label are told apart."""
    press(d, "ChartItem")
    press(d, "SmithsItem")
    press(d, "AddSmith")
    nodes = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    named = {}
    for node in nodes:
        role = node.get("role", {}).get("value")
        name = node.get("name", {}).get("value", "")
        if role in ("textbox", "combobox", "checkbox", "button", "grid", "img", "spinbutton"):
            if not node.get("ignored"):
                assert name.strip(), f"a {role} without a name"
                named.setdefault(role, set()).add(name)
    for role, name in (("textbox", "Начальная прочность: текущая"),
                       ("textbox", "Начальная прочность: максимальная"),
                       ("textbox", "Начальная прочность нового предмета: максимальная"),
                       ("textbox", "Ремонты по"), ("textbox", "За ремонт, кузнец 1"),
                       ("combobox", "Процент ремонта"), ("checkbox", "Учесть продажу"),
                       ("button", "Считать"), ("grid", "Таблица ремонтов"),
                       ("grid", "Найденное расписание")):
        assert name in named.get(role, set()), (role, name, named.get(role))
    if size == "desktop":
        shot(d, "panels-desktop")


def main():
    cases = [keyboard_calculation, messages, supported_maximum, chart, smiths_and_link,
             screen_reader_names]
    passed = failed = 0
    with browser.served() as address:
        for size, (width, height, mobile) in SIZES.items():
            with browser.chromium(width, height, mobile=mobile) as d:
                for case in cases:
                    # A new page with an empty store: the smiths of the case before go.
                    ok = browser.open_page(d, address)
                    if ok:
                        d.execute_script("localStorage.clear()")
                        d.get("about:blank")
                        ok = browser.open_page(d, address)
                    try:
                        assert ok, "the page was not shown"
                        if case in (chart, supported_maximum):
                            case(d, size, mobile)
                        elif case is smiths_and_link:
                            case(d, size, address)
                        else:
                            case(d, size)
                        errors = browser.page_errors(d)
                        assert not errors, errors
                        print(f"ok   {case.__name__} at {size}")
                        passed += 1
                    except Exception:  # noqa: BLE001 - every failure is reported the same way
                        print(f"FAIL {case.__name__} at {size}")
                        traceback.print_exc(file=sys.stdout)
                        shot(d, f"failed-{case.__name__}-{size}")
                        failed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
