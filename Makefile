# Thin front door over CMake. The targets that build first install what they need
# (tools/install-deps: Debian packages, through sudo when not root).
BUILD  ?= build
BUILD_WINDOWS ?= build-windows
PREFIX ?= /usr/local
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
# The sanitizer build has a folder of its own: its objects cannot mix with the plain ones.
SANITIZE_BUILD ?= build-sanitize
# Every test sets its own time limit; this one is for any that does not.
CTEST  = QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: all deps configure build run test test-sanitize bench package install uninstall \
        screenshot clean windows-configure windows test-windows

all: build

deps:
	@./tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/tolvenar

test: build
	cd $(BUILD) && $(CTEST)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer: the first report
# fails its test. Leaks count too. -O1 with line tables only builds in 30 % less time than -O2 -g
# and still names file and line in every report.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVENAR_SANITIZE=ON \
	  -DTOLVENAR_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 $(CTEST)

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
	@qt=$$(JOBS=$(JOBS) ./tools/windows/qt-cache) && \
	  cmake -S . -B $(BUILD_WINDOWS) -DCMAKE_BUILD_TYPE=Release -DTOLVENAR_BENCHMARKS=OFF \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
	    -DCMAKE_PREFIX_PATH=$$qt -DQT_HOST_PATH=/usr >/dev/null

windows: windows-configure
	@cmake --build $(BUILD_WINDOWS) -j $(JOBS) --target windows_zip

test-windows: windows-configure
	@cmake --build $(BUILD_WINDOWS) -j $(JOBS)
	@$(BUILD_WINDOWS)/wine-run --start
	cd $(BUILD_WINDOWS) && { ctest --output-on-failure -j $(JOBS); code=$$?; ./wine-run --stop; exit $$code; }

# Installs what an earlier build made; run as the user who may write to PREFIX.
install:
	@test -d $(BUILD) || { echo "run 'make build' first"; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD)/install_manifest.txt

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BUILD_WINDOWS)
