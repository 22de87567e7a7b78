# Thin front door over CMake. The targets that build first install what they need
# (tools/install-deps: Debian packages, through sudo when not root).
BUILD  ?= build
PREFIX ?= /usr/local
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
# Every test sets its own time limit; this one is for any that does not.
CTEST  = QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: all deps configure build run test bench package install uninstall screenshot clean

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

bench: build
	./bench/run $(BUILD)

package: build
	cd $(BUILD) && cpack

screenshot: build
	./tools/screenshot $(BUILD)

# Installs what an earlier build made; run as the user who may write to PREFIX.
install:
	@test -d $(BUILD) || { echo "run 'make build' first"; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD)/install_manifest.txt

clean:
	rm -rf $(BUILD)
