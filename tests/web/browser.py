"""What the page's tests share: the page served on 127.0.0.1 and headless Chromium driven
through WebDriver (Debian's chromium and chromium-driver, with python3-selenium)."""

import contextlib
import functools
import http.server
import os
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


def page_folder():
    """The built page: TOLVENAR_WEB_PAGE, or build-web/page of this checkout."""
    return os.environ.get("TOLVENAR_WEB_PAGE", os.path.join(SOURCE, "build-web", "page"))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder=None):
    """Serves the folder on 127.0.0.1 at a free port; yields the address of its index.html."""
    handler = functools.partial(QuietHandler, directory=folder or page_folder())
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/index.html"
    finally:
        server.shutdown()
        server.server_close()


def find_chromium():
    """Chromium from TOLVENAR_CHROMIUM, else the one on PATH."""
    for name in (os.environ.get("TOLVENAR_CHROMIUM"), "chromium", "chromium-browser",
                 "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromium on PATH (tools/install-deps --web installs it)")


def find_chromedriver():
    for name in (os.environ.get("TOLVENAR_CHROMEDRIVER"), "chromedriver"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromedriver on PATH (tools/install-deps --web installs it)")


@contextlib.contextmanager
def chromium(width=1280, height=800, mobile=False):
    """Headless Chromium with a new empty profile, its window's inner size width x height."""
    profile = tempfile.mkdtemp(prefix="tolvenar-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = find_chromium()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage", f"--user-data-dir={profile}",
                 "--force-device-scale-factor=1", "--lang=ru"):
        options.add_argument(flag)
    # Chromium will not start as root without it; it turns off the sandbox.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    if mobile:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": 1,
                              "touch": True, "mobile": True}})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(find_chromedriver()), options=options)
    try:
        if not mobile:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def open_page(driver, address, timeout=10):
    """Opens the page and waits until it is ready; False when it never is."""
    driver.get(address)
    try:
        WebDriverWait(driver, timeout).until(
            lambda d: d.execute_script("return !!(window.tolvenar && window.tolvenar.ready)"))
    except Exception:
        return False
    return True


def page_errors(driver):
    """The errors the page's scripts reported to the console."""
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
