"""Bad and hostile input from outside the page: the link's fragment and the smiths' list in the
browser's storage, fuzzed. Nothing may crash the page or its module: a refused link says why
and leaves the defaults, an accepted one opens again as the same link, a damaged store gives an
empty list, and no text from either ever becomes markup."""

import random
import sys
import urllib.parse

import browser

REFUSALS = ("Ссылку не удалось прочитать: ", "Ссылка слишком длинная", "Ссылку не приняли, ")
VALID = ("v=1&i=80.80.29440.19136.80&o=01&e=11776.60.1.79"
         "&s=1.40.11776.60,41.79.5000.30&k=5000.30..,20000.90.1.40,11776.60.%20.x")
HOSTILE_TEXT = '<img src=x onerror="window.injected=1">'
ALPHABET = "v=1&io.ek,s-%0123456789AaFfZz_~<>\"' \t\u00e9\u0416"


def encoded(text):
    """Percent-encoded as the page encodes a field: every byte but letters, digits, - _ ~."""
    return urllib.parse.quote(text, safe="").replace(".", "%2E")


def mutations(rng, count):
    """Fragments near a valid one: characters dropped, doubled, replaced or inserted, parts
    swapped, numbers made huge, negative or out of the item, keys repeated or unknown."""
    parts = VALID.split("&")
    made = []
    for _ in range(count):
        kind = rng.randrange(7)
        text = VALID
        if kind == 0:
            at = rng.randrange(len(text))
            text = text[:at] + text[at + rng.randrange(1, 4):]
        elif kind == 1:
            at = rng.randrange(len(text))
            text = text[:at] + rng.choice(ALPHABET) * rng.randrange(1, 3) + text[at:]
        elif kind == 2:
            at = rng.randrange(len(text))
            text = text[:at] + rng.choice(ALPHABET) + text[at + 1:]
        elif kind == 3:
            shuffled = parts[:]
            rng.shuffle(shuffled)
            text = "&".join(shuffled[:rng.randrange(1, len(shuffled) + 1)])
        elif kind == 4:
            number = rng.choice(["0", "-1", "4294967295", "2147483648", "1048559", "1048560",
                                 "268435456", "99999999999", "-0", "00000001"])
            text = text.replace(rng.choice(["80", "40", "41", "79", "11776", "1"]), number, 1)
        elif kind == 5:
            text = text + "&" + rng.choice(parts + ["x=1", "v=2", "s=", "k=", "=", "&"])
        else:
            field = encoded(rng.choice([HOSTILE_TEXT, "\r", "\n", "\x00", "1\u2028", "%", "%G1",
                                        "\ud7ff"]))
            text = text.replace("29440", field, 1)
        made.append(text)
    return made


def random_fragments(rng, count):
    made = []
    for _ in range(count):
        length = rng.choice([0, 1, 5, 40, 300])
        made.append("".join(rng.choice(ALPHABET) for _ in range(length)))
    # Bytes that are no UTF-8, and percent signs without two hex digits.
    made += ["v=1&i=%C0%AF.80.1.1.80&o=11&e=1.60.1.79", "v=1&i=%ED%A0%80.80.1.1.80&o=11&e=1.60.1.79",
             "v=1&i=%F4%90%80%80.80.1.1.80&o=11&e=1.60.1.79", "v=1&i=%.80.1.1.80&o=11&e=1.60.1.79",
             "%", "%%", "v=1&v=1", "&&&&", "v", "v=1"]
    return made


def large_fragments():
    many = ",".join(f"{n}.{n}.{n}.{10 * (1 + n % 9)}" for n in range(1, 20000))
    return [
        "v=1&i=80.80.1.1.80&o=11&e=1.60.1.79&s=" + "1.79.1.60," * 50000,
        "v=1&i=20000.20000.1.1.20000&o=11&e=1.60.1.79&s=" + many,
        "v=1&i=1048559.1048559.1.1.1048559&o=00&e=1.60.1.1048559&s=1.1048559.1.60",
        "v=1&i=1.1.1.1.1&o=11&e=1.60.1.1&s=",
        "v=1&i=80.80.29440.19136.80&o=11&e=1.60.1.79&k=" + ",".join(["1.60.."] * 20000),
        "x" * 500000,
    ]


def check_links(d, fragments):
    """Each fragment opened in the page's module: its boxes and, when accepted, its link."""
    return d.execute_script("""
      const page = tolvenar.page;
      const defaults = new tolvenar.module.Page().link().fragment;
      return arguments[0].map((fragment) => {
        const boxes = page.openLink(fragment);
        const link = page.link().fragment;
        let again = null;
        if (boxes.length === 0) {
          const other = new tolvenar.module.Page();
          const reopened = other.openLink(link);
          again = reopened.length === 0 ? other.link().fragment : 'refused: ' + reopened[0].text;
          other.delete();
        }
        return {boxes, link, again, defaults: link === defaults};
      });""", fragments)


def main():
    rng = random.Random(20260101)
    failures = []
    checked = 0
    with browser.served() as address, browser.chromium() as d:
        if not browser.open_page(d, address + "?test"):
            print("FAIL: the page was not shown")
            return 1
        d.set_script_timeout(120)
        groups = [mutations(rng, 1500), random_fragments(rng, 500), large_fragments(), [VALID]]
        for fragments in groups:
            for i in range(0, len(fragments), 100):
                batch = fragments[i:i + 100]
                for fragment, result in zip(batch, check_links(d, batch)):
                    checked += 1
                    boxes = result["boxes"]
                    if boxes:
                        if len(boxes) != 1 or boxes[0]["error"] or \
                                not boxes[0]["text"].startswith(REFUSALS):
                            failures.append(f"link {fragment[:80]!r}: boxes {boxes!r}")
                        elif not result["defaults"]:
                            failures.append(f"link {fragment[:80]!r}: refused, but not the defaults")
                    elif result["again"] != result["link"]:
                        failures.append(f"link {fragment[:80]!r}: opens as {result['link'][:80]!r}, "
                                        f"which opens as {str(result['again'])[:80]!r}")
        if not d.execute_script("return tolvenar.page.openLink(arguments[0]).length === 0", VALID):
            failures.append("the valid link was refused")

        # Whole pages opened at hostile links: the box says why, the defaults show, no markup.
        for fragment in [VALID, "v=1&i=80.80." + encoded(HOSTILE_TEXT) + ".1.80&o=11&e=1.60.1.79&k="
                         + encoded(HOSTILE_TEXT) + ".60..",
                         "v=1&i=80.80.1.1.80&o=11&e=1.60.1.79&s=1.81.1.60",
                         "v=2", "%ZZ", "v=1&i=" + "9" * 400000]:
            d.get("about:blank")
            if not browser.open_page(d, address + "#" + fragment):
                failures.append(f"page at {fragment[:60]!r} was not shown")
                continue
            state = d.execute_script("""
              const box = document.getElementById('MessageBox');
              return {open: box.open, text: document.getElementById('MessageText').textContent,
                      cost: document.getElementById('StartCostEnter').value,
                      injected: !!window.injected, images: document.images.length,
                      smiths: tolvenar.page.smithCount()};""")
            checked += 1
            if state["injected"] or state["images"]:
                failures.append(f"page at {fragment[:60]!r}: a text became markup")
            if fragment == VALID:
                if state["open"] or state["cost"] != "29440" or state["smiths"] != 3:
                    failures.append(f"the valid link's page: {state!r}")
            elif HOSTILE_TEXT[:4] in urllib.parse.unquote(fragment):
                if state["open"] or state["cost"] != HOSTILE_TEXT or state["smiths"] != 1:
                    failures.append(f"the hostile texts' page: {state!r}")
            elif not state["open"] or not state["text"].startswith(REFUSALS) or state["cost"] != "29440":
                failures.append(f"page at {fragment[:60]!r}: {state!r}")
            for error in browser.page_errors(d):
                failures.append(f"page at {fragment[:60]!r}: {error}")

        # The store: damaged texts give an empty list, good ones their rows.
        stores = [urllib.parse.quote("".join(rng.choice(ALPHABET) for _ in range(rng.randrange(60))),
                                     safe="%.,") for _ in range(400)]
        stores += ["5000.30..,20000.90.1.40", "5000.35..", "5000.30.", "\u0416", "%FF.30..", ""]
        lists = d.execute_script("""
          const page = new tolvenar.module.Page();
          const lists = arguments[0].map((text) => {
            page.loadSmithList(text);
            return [page.smithCount(), page.smithListText()];
          });
          page.delete();
          return lists;""", stores)
        for text, (count, back) in zip(stores, lists):
            checked += 1
            if count and back != text:
                failures.append(f"store {text!r} read as {count} rows that write back as {back!r}")
        if lists[-6][0] != 2 or any(n for n, _ in lists[-5:]):
            failures.append(f"the store's known texts: {lists[-6:]!r}")
        # "lone": a lone surrogate, which no UTF-8 holds.
        for text in ["5000.30..,20000.90.1.40", "}{" * 1000, HOSTILE_TEXT, "lone"]:
            d.get("about:blank")
            d.get(address)
            d.execute_script("localStorage.setItem('tolvenar.smiths', arguments[0] === 'lone'"
                             " ? String.fromCharCode(0xd800) : arguments[0])", text)
            d.get("about:blank")
            if not browser.open_page(d, address):
                failures.append(f"page with the store {text[:40]!r} was not shown")
                continue
            checked += 1
            count = d.execute_script("return tolvenar.page.smithCount()")
            if count != (2 if text.startswith("5000") else 0):
                failures.append(f"page with the store {text[:40]!r}: {count} smiths")
            for error in browser.page_errors(d):
                failures.append(f"page with the store {text[:40]!r}: {error}")
            d.execute_script("localStorage.clear()")

    for failure in failures:
        print("FAIL " + failure)
    print(f"{checked - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
