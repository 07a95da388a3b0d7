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

.PHONY: deps configure build run test bench format clean sounds

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zantrope $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/zan_bench

# Remakes assets/Sound; SOUNDS_WAV=DIR also keeps WAVs there for listening.
sounds: build
	bash scripts/install-sound-tools
	bash tools/sounds/make-sounds.sh ./$(BUILD)/tools/sounds/sounds assets/Sound $(SOUNDS_WAV)
# Fuzzing: clang, its own build folder. SECONDS per harness, or FUZZ_TOTAL shared out.
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TOTAL ?=

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DZAN_FUZZ=ON -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=OFF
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
