# make run: set up, build and play. make test: set up, build and run every test.
SHELL := /bin/bash
.DEFAULT_GOAL := run
.PHONY: setup build run test check bench fuzz web web-test format clean

GAME := build/release/raetsel

setup:
	@tools/install-packages build

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: build
	@$(GAME)

# The page comes first: the release build's browser tests play it.
test: build
	@$(MAKE) --no-print-directory web
	@tools/install-packages test
	@ctest --preset release
	@$(MAKE) --no-print-directory web-test
	@$(MAKE) --no-print-directory check
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60

# The whole suite again under AddressSanitizer with UBSan, then ThreadSanitizer.
check:
	@tools/install-packages build test
	@for preset in debug tsan; do \
	    cmake --preset $$preset >/dev/null && cmake --build --preset $$preset && ctest --preset $$preset || exit 1; \
	done

# The game as one HTML page: build/web/raetsel.html.
WEB_PAGE := build/web/raetsel.html
web:
	@tools/install-packages web
	@cmake --preset web >/dev/null
	@cmake --build --preset web --target raetsel_html
	@echo "$(WEB_PAGE): $$(stat -c %s $(WEB_PAGE)) bytes"

# The page's tests: the console's and the riddle's unit tests as WebAssembly
# under node, side by side, then whatever else the web build registers.
web-test: web
	@cmake --build --preset web
	@ctest --preset web -L unit -j2
	@ctest --preset web -LE unit

bench: build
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
