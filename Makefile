# Front door to the CMake build. `make run` plays, `make test` tests; both
# install what the project needs first (scripts/setup.sh).

BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8000
PACKAGE_BUILD ?= build-package
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
# Under CI=true warnings are errors. The setting is checked on every build, so
# that an existing build folder follows CI's value too; configure(FOLDER, FLAGS)
# runs CMake only when the folder is new or its cache holds the other setting.
WERROR := $(if $(filter true,$(CI)),ON,OFF)
configure = @if [ ! -f $(1)/build.ninja ] || \
	  ! grep -qx 'DRIFTWING_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt; then \
	  echo "cmake -S . -B $(1) $(2) -DDRIFTWING_WERROR=$(WERROR) $(CMAKE_FLAGS)"; \
	  cmake -S . -B $(1) -G Ninja $(2) -DDRIFTWING_WERROR=$(WERROR) $(CMAKE_FLAGS); fi

.PHONY: all setup build run test bench balance sanitize fuzz clean web serve-web test-web \
	package package-check web-dist

all: build

setup:
	@scripts/setup.sh

build: setup
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/driftwing $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every benchmark program, their results in one table.
bench: build
	@scripts/bench_table.py $(BUILD)/bench/bench_* -- --benchmark_min_time=0.2

# The bot on every level with a typical player's upgrades: docs/balance.csv and .png.
balance: build
	JOBS=$(JOBS) scripts/balance.sh $(BUILD)/app/driftwing

# The same tests under the address and undefined-behaviour sanitizers.
sanitize: setup
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DDRIFTWING_SANITIZE=ON)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer targets, built with clang into build-fuzz, each run for
# FUZZ_SECONDS (default 20).
fuzz:
	JOBS=$(JOBS) scripts/fuzz.sh

# The web page (scripts/setup-web.sh installs and builds what it needs, once).
web:
	@WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) scripts/build-web.sh
	@echo "web: the page is in $(WEB_BUILD)/ (open its index.html through a web server: make serve-web serves it on http://127.0.0.1:$(WEB_PORT)/)"

serve-web: web
	@echo "serve-web: the page is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

# The page's unit tests under node, the game of the web build and of builds
# for aarch64 and x86-64-v3 (scripts/build-cross.sh) against the desktop's
# (which it builds first), and the browser test in headless Chromium.
test-web: build
	@WEB_BUILD=$(WEB_BUILD) BUILD=$(BUILD) JOBS=$(JOBS) scripts/test-web.sh

# The Debian package, driftwing_VERSION_ARCH.deb, built in $(PACKAGE_BUILD)
# (scripts/package.sh, which installs the packaging tools first).
package:
	@written=$$(PACKAGE_BUILD=$(PACKAGE_BUILD) JOBS=$(JOBS) scripts/package.sh) && \
	  echo "package: wrote $$written"

# The package checked: lintian, the desktop entry, the metainfo, the manual,
# an install into a fresh folder run from there, and apt's install and purge
# when run as root (scripts/package_check.sh).
package-check:
	@PACKAGE_BUILD=$(PACKAGE_BUILD) JOBS=$(JOBS) scripts/package_check.sh

# The page as a zip for any web host: driftwing-web-VERSION.zip in $(WEB_BUILD)-dist/.
web-dist:
	@WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) scripts/web_dist.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(WEB_BUILD) build-aarch64 build-x86-64-v3 $(PACKAGE_BUILD) $(WEB_BUILD)-dist
