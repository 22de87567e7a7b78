# Thin front door over CMake. The configurations are the presets of CMakePresets.json, each
# in its own folder (the sanitizer's and the Windows objects cannot mix with the plain ones);
# their test presets give 300 s to any test without a time limit of its own. The targets that
# build first install what they need (tools/install-deps: Debian packages, through sudo when
# not root).
BUILD          := build
SANITIZE_BUILD := build-sanitize
CORE_BUILD     := build-core
BUILD_WINDOWS  := build-windows
WEB_BUILD      := build-web
WEB_PORT      ?= 8000
PREFIX ?= /usr/local
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
CTEST   = ctest -j $(JOBS) --preset
# CI builds fail on a warning (.ci/run runs with CI set); a developer's build only shows it.
WARNINGS := -DCMAKE_COMPILE_WARNING_AS_ERROR=$(if $(CI),ON,OFF)

.PHONY: all deps configure build run test test-sanitize test-core bench package install \
        uninstall screenshot clean windows-configure windows test-windows web-configure web \
        run-web test-web bench-web

all: build

deps:
	@./tools/install-deps

configure: deps
	@cmake --preset default $(WARNINGS) >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	$(BUILD)/app/tolvenar

test: build
	$(CTEST) default

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer: the first report
# fails its test. Leaks count too. -O1 with line tables only builds in 30 % less time than -O2 -g
# and still names file and line in every report.
test-sanitize: deps
	@cmake --preset sanitize $(WARNINGS) >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	$(CTEST) sanitize

# The core and its tests alone, without Qt: proof that the core needs none.
test-core: deps
	@cmake --preset core $(WARNINGS) >/dev/null
	@cmake --build --preset core -j $(JOBS)
	$(CTEST) core

bench: build
	./bench/run $(BUILD)

package: build
	cd $(BUILD) && cpack

screenshot: build
	./tools/screenshot $(BUILD)

# Windows, cross-built with mingw-w64 against Qt for Windows built once from Debian's source
# (tools/windows/qt-cache); the tests run under Wine.
windows-configure:
	@./tools/install-deps --windows
	@qt=$$(JOBS=$(JOBS) ./tools/windows/qt-cache) && TOLVENAR_WINDOWS_QT=$$qt cmake --preset windows $(WARNINGS) >/dev/null

windows: windows-configure
	@cmake --build --preset windows -j $(JOBS) --target windows_zip

test-windows: windows-configure
	@cmake --build --preset windows -j $(JOBS)
	@$(BUILD_WINDOWS)/wine-run --start
	@{ $(CTEST) windows; code=$$?; $(BUILD_WINDOWS)/wine-run --stop; exit $$code; }

# The browser page: the core in WebAssembly (Debian's emscripten) and the page's static files,
# in $(WEB_BUILD)/page; its tests and benchmark run in headless Chromium (see docs/web.md).
web-configure:
	@./tools/install-deps --web
	@emcmake cmake --preset web $(WARNINGS) >/dev/null

web: web-configure
	@cmake --build --preset web -j $(JOBS)

run-web: web
	@echo "The page is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	@python3 -m http.server --bind 127.0.0.1 $(WEB_PORT) --directory $(WEB_BUILD)/page

test-web: web
	$(CTEST) web

bench-web: web
	/usr/bin/python3 bench/web/page_bench.py

# Installs what an earlier build made; run as the user who may write to PREFIX.
install:
	@test -d $(BUILD) || { echo "run 'make build' first"; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD)/install_manifest.txt

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(CORE_BUILD) $(BUILD_WINDOWS) $(WEB_BUILD)
