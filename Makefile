# Thin wrapper over CMake; the build lives in build/.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?= 0
BUILD_TYPE ?= RelWithDebInfo

ifeq ($(SANITIZE),1)
BUILD := build-sanitize
BUILD_TYPE := Debug
endif

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZAN_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF)

.PHONY: deps configure build run test bench format clean FORCE
.DEFAULT_GOAL := build

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# The package check and the configure step run again only when their inputs change
# (the package list, the build options, a missing build folder), and say nothing
# unless they install something or fail. CMake re-runs itself when a CMakeLists changes.
$(BUILD)/.deps-done: scripts/install-deps
	@mkdir -p $(BUILD)
	@bash scripts/install-deps
	@touch $@

$(BUILD)/.options: FORCE
	@mkdir -p $(BUILD)
	@echo '$(CMAKE_FLAGS)' | cmp -s - $@ || echo '$(CMAKE_FLAGS)' > $@

$(BUILD)/build.ninja: $(BUILD)/.deps-done $(BUILD)/.options
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > $(BUILD)/configure.log 2>&1 || { cat $(BUILD)/configure.log; exit 1; }
	@touch $@

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the game binary; it prints where it keeps saves and its log.
run: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zantrope
	./$(BUILD)/zantrope $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zan_bench
	./$(BUILD)/bench/zan_bench $(ARGS)

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-sanitize
