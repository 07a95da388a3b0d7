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

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-sanitize
