#!/usr/bin/python3
"""The page's speed and size in headless Chromium (make bench-web; docs/web.md has the figures):
how soon the page is ready after it is opened from the local server; the bytes of the module
and the scripts, compressed; at the supported maximum the add of the whole range, the
calculation and "Подобрать" with nine smiths, each through the page's own button and in the
core alone; the grid scrolled through a million rows a frame at a time; and the tab's memory,
once opened, after the steps of the desktop's full_capacity.scenario and after all the rest.
Medians of several runs; each load in a new browser with an empty profile."""

import argparse
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
import browser  # noqa: E402

MAX = "1048559"


def sizes(folder):
    def packed(names):
        raw = packed_size = 0
        for name in names:
            with open(os.path.join(folder, name), "rb") as file:
                data = file.read()
            raw += len(data)
            packed_size += len(gzip.compress(data, compresslevel=9))
        return raw, packed_size
    module = packed(["tolvenar.wasm", "tolvenar.js", "app.js"])
    everything = packed(sorted(n for n in os.listdir(folder) if not n.endswith(".png")))
    return module, everything


def renderers(profile_marker):
    """The memory of each renderer process of the browser with this profile, by pid, in MB:
    resident in all, its own (anonymous and shared-memory pages: the module's memory, the
    heaps), and its proportional share (Pss). The rest of resident is the browser's binary and
    fonts, mapped once for every tab."""
    found = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                cmdline = file.read().decode(errors="replace")
            if "--type=renderer" not in cmdline or profile_marker not in cmdline:
                continue
            fields = {}
            with open(f"/proc/{pid}/status") as file:
                for line in file:
                    key, _, value = line.partition(":")
                    fields[key] = value.strip()
            with open(f"/proc/{pid}/smaps_rollup") as file:
                pss = next(int(line.split()[1]) for line in file if line.startswith("Pss:"))
            kb = lambda key: int(fields[key].split()[0])  # noqa: E731
            found[pid] = {"resident": kb("VmRSS") / 1024,
                          "own": (kb("RssAnon") + kb("RssShmem")) / 1024, "pss": pss / 1024}
        except (OSError, KeyError, ValueError, StopIteration):
            continue
    return found


def load_time(address):
    with browser.chromium() as d:
        if not browser.open_page(d, address):
            raise RuntimeError("the page was not shown")
        return d.execute_script("return tolvenar.readyAt")


# The steps of the desktop's bench/scenarios/full_capacity.scenario, through the page's buttons:
# the tab's memory after them is the one to hold against the desktop program's peak.
FULL_CAPACITY_RUN = """
const $ = (id) => document.getElementById(id);
const type = (id, text) => { $(id).value = text; $(id).dispatchEvent(new Event('input')); };
const timed = (step) => { const t = performance.now(); step(); return performance.now() - t; };
const result = window.benchResult = {};
for (const id of ['StartCurrentDurabilityEnter', 'StartMaxDurabilityEnter',
                  'NewMaxDurabilityEnter', 'RepairsToEnter']) type(id, arguments[0]);
$('UseMinimumSearch').click();
result.addButton = timed(() => $('AddRepairs').click());
result.calculateButton = timed(() => $('StartCalculation').click());
"""

MAXIMUM_RUN = """
const page = tolvenar.page, $ = (id) => document.getElementById(id);
const timed = (step) => { const t = performance.now(); step(); return performance.now() - t; };
const result = window.benchResult;
result.addCore = timed(() => page.click('AddRepairs'));
result.calculateCore = timed(() => page.click('StartCalculation'));
result.totals = ['RepairingsAllShow', 'DurabilitiesAllShow', 'PrimeCostShow'].map((id) => $(id).value);
$('SmithsItem').click();
const smiths = [[11776, 60], [5000, 30], [20000, 90], [8000, 50], [3000, 20], [15000, 80],
                [1000, 10], [9000, 70], [6000, 40]];
for (const [fee, percent] of smiths) {
  const row = page.addSmith();
  page.setSmithText(row, 0, String(fee));
  page.setSmithPercentIndex(row, percent / 10 - 1);
}
tolvenar.render();
result.findButton = timed(() => $('FindSchedule').click());
result.findCore = timed(() => page.findSchedule());
result.found = page.found().lowestText;
result.chartOpen = timed(() => $('ChartItem').click());
result.link = timed(() => page.link());
result.wasmMB = tolvenar.module.HEAP8.length / 1048576;
return result;
"""

SCROLL_RUN = """
const done = arguments[0];
const body = document.querySelector('#ResultGrid .grid-body');
body.scrollIntoView({block: 'center'});
const frames = [], work = [];
const end = body.scrollHeight - body.clientHeight;
const count = 300;
let i = 0, last = 0;
const step = (now) => {
  if (last) frames.push(now - last);
  last = now;
  if (i > count) { done({frames, work}); return; }
  const t = performance.now();
  body.scrollTop = end * (i++ / count);
  body.dispatchEvent(new Event('scroll'));
  tolvenar.grid().draw();
  work.push(performance.now() - t);
  requestAnimationFrame(step);
};
requestAnimationFrame(step);
"""


def median(values):
    return statistics.median(values)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    folder = browser.page_folder()
    (module_raw, module_packed), (all_raw, all_packed) = sizes(folder)
    print(f"module and scripts (tolvenar.wasm, tolvenar.js, app.js): {module_raw / 1024:.0f} KB,"
          f" {module_packed / 1024:.0f} KB gzip -9")
    print(f"the whole page but its PNG icons: {all_raw / 1024:.0f} KB, {all_packed / 1024:.0f} KB gzip -9")
    with browser.served() as address:
        loads = [load_time(address) for _ in range(args.runs)]
        print(f"ready after opening (new profile): median {median(loads):.0f} ms,"
              f" slowest {max(loads):.0f} ms of {args.runs}")
        runs, scrolls, memory = [], [], []
        for _ in range(args.runs):
            with browser.chromium() as d:
                marker = d.capabilities["chrome"]["userDataDir"]
                if not browser.open_page(d, address):
                    raise RuntimeError("the page was not shown")
                before = renderers(marker)
                d.set_script_timeout(120)
                d.execute_script(FULL_CAPACITY_RUN, MAX)
                full_capacity = renderers(marker)
                runs.append(d.execute_script(MAXIMUM_RUN))
                scrolls.append(d.execute_async_script(SCROLL_RUN))
                after = renderers(marker)
                # The page's renderer is the one that grew.
                pid = max(after, key=lambda p: after[p]["own"])
                memory.append((before.get(pid, after[pid]), full_capacity.get(pid, after[pid]),
                               after[pid]))
    first = runs[0]
    print(f"supported maximum: totals {'|'.join(first['totals'])}; {first['found']}")
    for key, what in (("addButton", "add of the whole range, through the button (page drawn)"),
                      ("addCore", "  the same add, core alone"),
                      ("calculateButton", "calculation, through the button (page drawn)"),
                      ("calculateCore", "  the same calculation, core alone"),
                      ("findButton", "\"Подобрать\", nine smiths, through the button"),
                      ("findCore", "  the same search, core alone"),
                      ("chartOpen", "the chart opened: the walk finished and drawn"),
                      ("link", "the link of that state made")):
        values = [run[key] for run in runs]
        print(f"{what}: median {median(values):.1f} ms, slowest {max(values):.1f} ms")
    frames = [f for s in scrolls for f in s["frames"]]
    work = [w for s in scrolls for w in s["work"]]
    print(f"grid scrolled through 1,048,560 rows, 300 frames a run: frame interval median "
          f"{median(frames):.1f} ms, 95th percentile {percentile(frames, 0.95):.1f} ms "
          f"({1000 / median(frames):.0f} frames a second); the grid's own work a frame median "
          f"{median(work):.2f} ms, slowest {max(work):.2f} ms")
    for key, what in (("own", "its own memory"), ("pss", "its proportional share (Pss)"),
                      ("resident", "resident in all")):
        opened = median([before[key] for before, _, _ in memory])
        walked = median([walked[key] for _, walked, _ in memory])
        full = median([after[key] for _, _, after in memory])
        print(f"the tab's renderer, {what}: {opened:.0f} MB once opened, {walked:.0f} MB at the "
              f"supported maximum walked to the end (the desktop's full_capacity.scenario), "
              f"{full:.0f} MB with the chart and nine smiths besides")
    print(f"the module's memory at the supported maximum: {first['wasmMB']:.0f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
