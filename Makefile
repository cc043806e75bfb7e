# make run: set up, build and play. make test: set up, build and run every test.
# make run builds the game alone (build/game); the tests, benchmarks and fuzzers
# build in their own presets, with the packages only they need.
SHELL := /bin/bash
.DEFAULT_GOAL := run
.PHONY: setup build release run test check bench fuzz web web-test windows windows-test format clean packaged install package

GAME := build/game/raetsel
PREFIX ?= /usr/local

setup:
	@tools/install-packages build

build: setup
	@cmake --preset game >/dev/null
	@cmake --build --preset game

# The game with every test and benchmark, as make test and make bench use it.
release:
	@tools/install-packages build test package package-test
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: build
	@$(GAME)

# The page comes first: the release build's browser tests play it. Its tests
# run a core each, as they are written to.
test: release
	@$(MAKE) --no-print-directory web
	@ctest --preset release --parallel $$(nproc)
	@$(MAKE) --no-print-directory web-test
	@$(MAKE) --no-print-directory windows-test
	@$(MAKE) --no-print-directory check
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60

# The whole suite again under AddressSanitizer with UBSan, then ThreadSanitizer.
check:
	@tools/install-packages build test
	@for preset in debug tsan; do \
	    cmake --preset $$preset >/dev/null && cmake --build --preset $$preset && ctest --preset $$preset || exit 1; \
	done

# The game as one HTML page, build/web/raetsel.html, and as a folder any web
# host serves as an app that installs and plays offline, build/web/site/.
WEB_PAGE := build/web/raetsel.html
WEB_SITE := build/web/site
web:
	@tools/install-packages web
	@cmake --preset web >/dev/null
	@cmake --build --preset web --target raetsel_html raetsel_site
	@echo "$(WEB_PAGE): $$(stat -c %s $(WEB_PAGE)) bytes"
	@echo "$(WEB_SITE)/: $$(ls $(WEB_SITE) | wc -l) files"

# The page's unit tests: the console's and the riddle's as WebAssembly under
# node, side by side. The release build plays the page itself in Chromium.
web-test: web
	@cmake --build --preset web
	@ctest --preset web -j2

# The game for Windows as one .exe, cross-built with mingw-w64.
WINDOWS_EXE := build/windows/raetsel.exe
windows:
	@tools/install-packages windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows --target raetsel
	@echo "$(WINDOWS_EXE): $$(stat -c %s $(WINDOWS_EXE)) bytes"

# The unit tests built for Windows and run under Wine, then the .exe played
# under Wine by the release build's end-to-end harness.
windows-test: windows release
	@cmake --build --preset windows
	@ctest --preset windows -j2
	@ctest --preset windows-e2e -j2

# The game with its icons, manual, desktop entry and metainfo: what install
# copies and package packs.
packaged:
	@tools/install-packages build package
	@cmake --preset package >/dev/null
	@cmake --build --preset package

# Under PREFIX (games/, share/...); DESTDIR is honoured for staged installs.
install: packaged
	@DESTDIR="$(DESTDIR)" cmake --install build/package --prefix "$(PREFIX)" --strip

# Writes the Debian package under build/package/ and prints its path.
package: packaged
	@report=$$(cd build/package && cpack 2>&1) || { echo "$$report" >&2; exit 1; }; \
	    sed -n 's/^CPack: - package: \(.*\) generated\.$$/\1/p' <<<"$$report"

bench: release
	@$(MAKE) --no-print-directory web
	@tools/install-packages bench
	@bench/run

fuzz:
	@tools/install-packages build fuzz
	@cmake --preset fuzz >/dev/null && cmake --build --preset fuzz
	@fuzz/run $${FUZZ_SECONDS:-600}

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	@rm -rf build
