"""Once opened, the page works offline and can be installed: its service worker keeps every
file, so with the server gone a reload still shows the page and calculates; the browser reads
its web app manifest without an error and finds nothing that stops an install."""

import sys

import browser


def main():
    failures = []
    with browser.chromium() as d:
        with browser.served() as address:
            if not browser.open_page(d, address):
                print("FAIL: the page was not shown")
                return 1
            d.set_script_timeout(20)
            controlled = d.execute_async_script("""
              const done = arguments[0];
              navigator.serviceWorker.ready.then(() => done(true), () => done(false));""")
            if not controlled:
                failures.append("the service worker never became ready")
            manifest = d.execute_cdp_cmd("Page.getAppManifest", {})
            if manifest.get("errors"):
                failures.append(f"the manifest's errors: {manifest['errors']}")
            if '"short_name": "Tolvenar"' not in manifest.get("data", ""):
                failures.append("the manifest was not read")
            try:
                blocking = d.execute_cdp_cmd("Page.getInstallabilityErrors", {})
                errors = [e["errorId"] for e in blocking.get("installabilityErrors", [])]
                if errors:
                    failures.append(f"what stops an install: {errors}")
            except Exception as error:  # noqa: BLE001 - an older Chromium may lack the command
                print(f"note: no installability check ({error.__class__.__name__})")
        # The server is gone: everything now comes from the service worker's cache.
        d.get("about:blank")
        if not browser.open_page(d, address):
            failures.append("offline, the page was not shown")
        else:
            d.find_element("id", "AddRepairs").click()
            d.find_element("id", "StartCalculation").click()
            shown = [d.find_element("id", n).text
                     for n in ("RepairingsAllShow", "DurabilitiesAllShow", "PrimeCostShow")]
            if shown != ["0", "80", "129"]:
                failures.append(f"offline, the calculation showed {shown}")
            errors = browser.page_errors(d)
            if errors:
                failures.append(f"offline, the page reported {errors}")
    for failure in failures:
        print("FAIL " + failure)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
