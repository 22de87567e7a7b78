"""The page's driver parses the runner's script language as the runner does: the tables of the
runner's own parser test (tests/tools/scenario_script_test.cpp), read from that file, run
against the driver's parser in the page. A verb of the desktop program alone parses there and
is refused here, before anything runs."""

import os
import re
import sys

import browser

TABLE_SOURCE = os.path.join(browser.SOURCE, "tests", "tools", "scenario_script_test.cpp")
DESKTOP_ONLY = {"screenshot", "screenshot-chart", "screenshot-screen", "save",
                "screenshot-save", "tip", "screenshot-smiths", "menu", "press", "windows",
                "verdict", "store", "smiths", "smith-name", "select-smiths", "import-smiths",
                "export-smiths"}


def statements(text):
    """The C++ statements of the file, split at semicolons outside string literals."""
    out, start, i, quoted = [], 0, 0, False
    while i < len(text):
        c = text[i]
        if quoted:
            if c == "\\":
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            quoted = True
        elif c == ";":
            out.append(text[start:i])
            start = i + 1
        i += 1
    return out


def literal(body):
    """A C++ string literal's text, with the escapes the table uses."""
    return re.sub(r"\\(u[0-9a-fA-F]{4}|.)", lambda m: {
        "n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}.get(
            m.group(1), chr(int(m.group(1)[1:], 16)) if m.group(1).startswith("u") else None),
        body)


TOKEN = re.compile(r'u"((?:[^"\\]|\\.)*)"(?:_s)?|QString\(\)|(-?\d+)|(false|true)|index\(scenario::(\w+)')


def rows(function):
    """The rows of one _data function: (name, [values]) with adjacent literals joined."""
    text = open(TABLE_SOURCE, encoding="utf-8").read()
    body = text[text.index(f"void {function}_data()"):]
    body = body[:body.index("\n  }\n")]
    found = []
    for statement in statements(body):
        head = re.search(r'QTest::newRow\("((?:[^"\\]|\\.)*)"\)', statement)
        if not head:
            continue
        values, last_was_string = [], False
        for m in TOKEN.finditer(statement[head.end():]):
            if m.group(1) is not None or m.group(0) == "QString()":
                value = literal(m.group(1)) if m.group(1) is not None else ""
                if last_was_string and m.group(1) is not None:
                    values[-1] += value
                else:
                    values.append(value)
                last_was_string = m.group(1) is not None
                continue
            last_was_string = False
            values.append(m.group(2) or m.group(3) or m.group(4))
        found.append((head.group(1), values))
    return found


def main():
    cases = []
    for name, (script, line, reason) in rows("malformedLineStopsTheScript"):
        cases.append((name, script, {"error": f"line {line}: {reason}"}))
    for name, (script, _command) in rows("verbMakesItsCommand"):
        verb = script.split(" ")[0]
        cases.append((name, script, {"error": f"line 1: {verb} runs only in the desktop program"}
                      if verb in DESKTOP_ONLY else {"verb": verb}))
    for name, (script, paste, text) in rows("editTextIsTakenAsWritten"):
        cases.append((name, script, {"verb": "paste" if paste == "true" else "set",
                                     "edit": "SmithFeeEnter", "text": text}))
    if len(cases) < 40:
        print(f"FAIL: read only {len(cases)} rows from {TABLE_SOURCE}")
        return 1
    passed = failed = 0
    with browser.served() as address, browser.chromium() as driver:
        if not browser.open_page(driver, address + "?test"):
            print("FAIL: the page was not shown")
            return 1
        driver.set_script_timeout(30)
        driver.execute_async_script(
            "const done = arguments[0]; const wait = () => window.tolvenarDriver ? done()"
            " : setTimeout(wait, 10); wait();")
        for name, script, wanted in cases:
            got = driver.execute_script("return tolvenarDriver.parse(arguments[0])", script)
            if "error" in wanted:
                ok = got.get("error") == wanted["error"]
            else:
                commands = got.get("commands") or []
                ok = "error" not in got and len(commands) == 1 and all(
                    commands[0].get(k) == v for k, v in wanted.items())
            print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": wanted {wanted!r}, got {got!r}"))
            passed, failed = passed + ok, failed + (not ok)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
