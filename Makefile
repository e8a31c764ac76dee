# The two commands of the README. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings are errors under CI=true unless WERROR says otherwise.
WERROR ?= $(if $(filter true 1,$(CI)),ON,OFF)

.PHONY: run test build deps deps-test bench check-content clean configure sanitize fuzz

deps:
	@scripts/deps.sh run

deps-test:
	@scripts/deps.sh test

# Every build configures again (quick when nothing changed), so CMAKE_FLAGS and WERROR always apply.
configure:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# In a window when a display is there, otherwise a short headless run with the log on stdout.
run: build
	@scripts/run.sh $(BUILD_DIR)/kestrune $(ARGS)

test: deps-test configure
	cmake --build $(BUILD_DIR) -j $(JOBS)
	scripts/ctest.sh $(BUILD_DIR) $(JOBS)

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer (GCC), in build-asan/.
sanitize: deps-test
	scripts/sanitize.sh build-asan $(JOBS)

# Every libFuzzer target (clang) for FUZZ_SECONDS each, in build-fuzz/.
FUZZ_SECONDS ?= 30
fuzz: deps-test
	JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_SECONDS)

bench: deps-test configure
	cmake --build $(BUILD_DIR) -j $(JOBS)
	scripts/bench.sh $(BUILD_DIR)

check-content: build
	$(BUILD_DIR)/kestrune --check-content

clean:
	rm -rf $(BUILD_DIR)
