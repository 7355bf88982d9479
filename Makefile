# Thin wrapper over CMake. `make run` builds and starts TORVEX; `make test`
# builds and runs every test (unit and end-to-end); the test trees are always
# configured with BUILD_TESTING on, whatever an earlier configure left.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test sanitize bench bench-web fuzz web deb clean

all: build

deps:
	@missing=""; \
	for p in $$(sed 's/#.*//' .ci/packages); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  SUDO=$$( [ "$$(id -u)" -eq 0 ] || echo sudo ); \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/torvex

# With emscripten installed the web page is built too, for the browser tests
# (they skip without it).
test: build
	@if command -v emcmake >/dev/null; then $(MAKE) --no-print-directory web; fi
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

sanitize:
	cmake -S . -B $(BUILD)-san -DCMAKE_BUILD_TYPE=Debug -DTORVEX_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(BUILD)-san -j$(JOBS)
	cd $(BUILD)-san && ctest --output-on-failure -j$(JOBS) -LE 'e2e|package'

# BASELINE=/path/to/another/torvex runs the long paste on that binary too, in
# the same run, and compares the two throughputs.
bench:
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTORVEX_BENCH=ON -DBUILD_TESTING=ON
	cmake --build $(BUILD)-bench -j$(JOBS) --target torvex torvex_bench torvex_pty_bench
	./$(BUILD)-bench/torvex_bench
	./$(BUILD)-bench/torvex_pty_bench ./$(BUILD)-bench/torvex $(if $(BASELINE),--baseline $(BASELINE))

# The web page build-web/torvex.html (Debian's emscripten; its optimiser finds
# Debian's node-acorn through NODE_PATH).
WEB_BUILD ?= build-web
# Debian's Python, which has python3-selenium.
PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)
web:
	NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH} emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH} cmake --build $(WEB_BUILD) -j$(JOBS)

# The web page's figures in headless Chromium (load, key echo, size).
bench-web: web
	$(PYTHON) bench/web/web_bench.py $(WEB_BUILD)/torvex.html

# The Debian package build-deb/torvex_VERSION_ARCH.deb: a Release build
# without the tests; `sudo apt install ./build-deb/torvex_*.deb` installs it.
deb:
	cmake -S . -B $(BUILD)-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-deb -j$(JOBS)
	cd $(BUILD)-deb && cpack -G DEB

# Needs clang and its libFuzzer runtime (Debian: clang-14 libclang-rt-14-dev).
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTORVEX_FUZZ=ON
	cmake --build $(BUILD)-fuzz -j$(JOBS) --target key_decoder_fuzz csv_reader_fuzz
	./$(BUILD)-fuzz/key_decoder_fuzz -max_total_time=$(FUZZ_SECONDS)
	./$(BUILD)-fuzz/csv_reader_fuzz -max_total_time=$(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-san $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-deb $(WEB_BUILD)
