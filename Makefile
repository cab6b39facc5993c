# The two commands a developer needs: `make run` and `make test`.
# Both install what is missing (scripts/bootstrap), build with CMake + Ninja, then run.

BUILD_DIR ?= build
PRESET ?= default
DATA_DIR ?=

.PHONY: run test build bootstrap configure clean test-asan bench

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@$(BUILD_DIR)/koralis $(if $(DATA_DIR),--data-dir $(DATA_DIR))

test: build
	@scripts/run-tests $(BUILD_DIR)

# The same suites under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@scripts/run-tests build-asan

bench: build
	@scripts/run-benchmarks $(BUILD_DIR)

clean:
	rm -rf build build-asan ui/dist
