# The two commands of the README. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps deps-test bench check-content clean

deps:
	@scripts/deps.sh run

deps-test:
	@scripts/deps.sh test

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# In a window when a display is there, otherwise a short headless run with the log on stdout.
run: build
	@scripts/run.sh $(BUILD_DIR)/kestrune $(ARGS)

test: deps-test $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)
	scripts/ctest.sh $(BUILD_DIR) $(JOBS)

bench: deps-test $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)
	scripts/bench.sh $(BUILD_DIR)

check-content: build
	$(BUILD_DIR)/kestrune --check-content

clean:
	rm -rf $(BUILD_DIR)
