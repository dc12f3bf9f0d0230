# Front door to the CMake build. `make run` plays, `make test` tests; both
# install what the project needs first (scripts/setup.sh).

BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8000
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DDRIFTWING_WERROR=ON
endif

.PHONY: all setup build run test bench balance sanitize fuzz clean web serve-web test-web

all: build

setup:
	@scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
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

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRIFTWING_SANITIZE=ON $(CMAKE_FLAGS)

# The same tests under the address and undefined-behaviour sanitizers.
sanitize: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer targets, built with clang into build-fuzz, each run for
# FUZZ_SECONDS (default 20).
fuzz:
	JOBS=$(JOBS) scripts/fuzz.sh

# The web page (scripts/setup-web.sh installs and builds what it needs, once).
web:
	@WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) scripts/build-web.sh

serve-web: web
	@echo "serve-web: the page is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

# The page's unit tests under node and its browser test in headless Chromium.
test-web:
	@WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) scripts/test-web.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(WEB_BUILD)
