"""Every scenario of tests/scenarios/ through the page in headless Chromium, compared byte for
byte with the desktop runner's NAME.expected (or, for NAME.stderr, exit code 2 and that text).
A scenario that needs a verb of the desktop program alone is run only if it is not listed in
desktop_only_scenarios.txt, and then fails."""

import difflib
import glob
import os
import sys

import browser

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.join(browser.SOURCE, "tests", "scenarios")


def load_runner():
    import importlib.machinery
    import importlib.util
    path = os.path.join(browser.SOURCE, "tools", "web-scenario")
    loader = importlib.machinery.SourceFileLoader("web_scenario", path)
    spec = importlib.util.spec_from_loader("web_scenario", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def desktop_only():
    listed = {}
    with open(os.path.join(HERE, "desktop_only_scenarios.txt"), encoding="utf-8") as file:
        for line in file:
            if line.strip() and not line.startswith("#"):
                name, reason = line.split(":", 1)
                listed[name.strip()] = reason.strip()
    return listed


def main():
    runner = load_runner()
    listed = desktop_only()
    names = sorted(os.path.basename(p)[:-len(".scenario")]
                   for p in glob.glob(os.path.join(SCENARIOS, "*.scenario")))
    passed, failed = 0, 0
    for name in sorted(set(listed) - set(names)):
        print(f"FAIL {name}: listed in desktop_only_scenarios.txt, but there is no such scenario")
        failed += 1
    with browser.served() as address, browser.chromium() as driver:
        for name in names:
            if name in listed:
                print(f"desktop only: {name} ({listed[name]})")
                continue
            with open(os.path.join(SCENARIOS, name + ".scenario"), "rb") as file:
                script = file.read().decode("utf-8", errors="replace")
            code, text = runner.run(driver, address, script)
            stderr = os.path.join(SCENARIOS, name + ".stderr")
            if os.path.exists(stderr):
                with open(stderr, encoding="utf-8") as file:
                    wanted = file.read().strip()
                ok = code == 2 and wanted in text
                detail = f"expected exit code 2 and '{wanted}', got {code} and: {text}"
            else:
                with open(os.path.join(SCENARIOS, name + ".expected"), "rb") as file:
                    expected = file.read().decode("utf-8")
                ok = code == 0 and text == expected
                detail = (f"exit code {code}: {text}" if code != 0 else "".join(
                    difflib.unified_diff(expected.splitlines(True), text.splitlines(True),
                                         name + ".expected", "the page")))
            errors = browser.page_errors(driver)
            if errors:
                ok, detail = False, "the page's scripts reported: " + " | ".join(errors)
            print(("ok   " if ok else "FAIL ") + name)
            if not ok:
                print(detail)
            passed, failed = passed + ok, failed + (not ok)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
