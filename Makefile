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
# UNITY=0 compiles file by file (shows an include a file forgot); FULL_DEBUG=1 keeps full debug
# info in the optimised build (default: line tables only). See docs/architecture.md.
UNITY ?= 1
FULL_DEBUG ?= 0
SPEED_FLAGS = -DZAN_UNITY=$(if $(filter 0,$(UNITY)),OFF,ON) -DZAN_FULL_DEBUG_INFO=$(if $(filter 1,$(FULL_DEBUG)),ON,OFF)
CMAKE_FLAGS += $(SPEED_FLAGS)

.PHONY: deps configure build run test bench format clean sounds FORCE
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

# Only the game binary; it prints where it keeps saves and its log. With no display (the game's
# own test: DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER) a window run is not a failed build: say
# how to run headless instead of ending on make's error line.
run: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zantrope
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ] && ! printf ' %s ' $(ARGS) | grep -qE -- ' (--headless|--help|-h) '; then \
		echo 'make run: the game is built ($(BUILD)/zantrope), but there is no display here to open its window on.'; \
		echo 'Run it without a window: make run ARGS="--headless --data-dir /tmp/zantrope" (README: Headless).'; \
	else \
		echo './$(BUILD)/zantrope $(ARGS)'; ./$(BUILD)/zantrope $(ARGS); \
	fi

# Quiet unless something fails: ctest's summary, or on a failure its whole output (which ends on
# the list of failed tests). TEST_LOG=1 prints every test as it runs; either way the full log of
# the last run is in $(BUILD)/Testing/Temporary/LastTest.log.
TEST_LOG ?= 0
test: build
ifeq ($(TEST_LOG),1)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
else
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) > $(BUILD)/ctest-output.txt 2>&1 \
		|| { cat $(BUILD)/ctest-output.txt; exit 1; }
	@grep -q 'tests passed, ' $(BUILD)/ctest-output.txt && sed -n '/tests passed, /,$$p' $(BUILD)/ctest-output.txt \
		|| cat $(BUILD)/ctest-output.txt
endif

bench: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zan_bench
	./$(BUILD)/bench/zan_bench $(ARGS)

# Remakes assets/Sound; SOUNDS_WAV=DIR also keeps WAVs there for listening.
sounds: build
	bash scripts/install-sound-tools
	bash tools/sounds/make-sounds.sh ./$(BUILD)/tools/sounds/sounds assets/Sound $(SOUNDS_WAV)

# The web build: emscripten and the wasm libraries of scripts/install-web-deps (cached outside the
# clone), then the game by CMake into build-web/. `make web-test` plays it in headless chromium.
# A new prefix configures afresh: the cache would keep linking the old prefix's libraries.
WEB_BUILD ?= build-web
WEB_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
WEB_JOBS ?= 4

web:
	@prefix=$$(JOBS=$(WEB_JOBS) bash scripts/install-web-deps | tail -n 1) && mkdir -p $(WEB_BUILD) && \
	export NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=$$prefix/lib/pkgconfig && \
	fresh=$$(echo "$$prefix" | cmp -s - $(WEB_BUILD)/prefix || echo --fresh) && \
	cmake $$fresh -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
		"-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DCMAKE_PREFIX_PATH=$$prefix -DCMAKE_FIND_ROOT_PATH=$$prefix \
		$(SPEED_FLAGS) > $(WEB_BUILD)/configure.log 2>&1 || { cat $(WEB_BUILD)/configure.log; exit 1; }; \
	echo "$$prefix" > $(WEB_BUILD)/prefix
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in headless chromium against the native game (build/): see web/test/.
web-test: web build
	bash web/test/run $(WEB_BUILD) $(BUILD)

# The cached libraries stay: they belong to the machine, not the clone.
clean: clean-web
clean-web:
	rm -rf $(WEB_BUILD)

.PHONY: web web-test clean-web

# Fuzzing: clang, its own build folder. SECONDS per harness, or FUZZ_TOTAL shared out.
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TOTAL ?=

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DZAN_FUZZ=ON -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=OFF $(SPEED_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	bash scripts/fuzz-run $(FUZZ_BUILD) $(if $(FUZZ_TOTAL),total:$(FUZZ_TOTAL),$(SECONDS)) $(FUZZ_JOBS)

# The harnesses are formatted and cleaned with the rest.
format: format-fuzz
format-fuzz:
	find fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i
clean: clean-fuzz
clean-fuzz:
	rm -rf $(FUZZ_BUILD)

.PHONY: fuzz fuzz-build format-fuzz clean-fuzz

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-sanitize
