# The two ways in: `make run` plays the game, `make test` builds and passes the tests.
# `make run` installs what the game needs to build and run; `make test` also what the
# tests need (scripts/install-deps.sh --tests).
BUILD ?= build
JOBS ?= $(shell nproc)
# Empty: the game's own profile ($XDG_DATA_HOME/rillway/profile.db, else ~/.local/share/...).
PROFILE ?=

# The sanitizer and fuzzing builds keep folders of their own, so each stays built.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`, and how many run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
# Stops at the first fault with a stack; an exit status no test expects from the
# programs it runs, so a fault in a child process cannot pass for a refused input.
SANITIZER_ENV = ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:exitcode=86 \
	UBSAN_OPTIONS=print_stacktrace=1:exitcode=86 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-libraries.supp

# The soak's seed and length.
SOAK_SEED ?= 1
SOAK_LEVELS ?= 1000

.PHONY: deps test-deps build build-all run test bench install build-sanitize check-sanitize soak soak-sanitize fuzz clean

deps:
	bash scripts/install-deps.sh

test-deps:
	bash scripts/install-deps.sh --tests

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRILLWAY_BUILD_TESTS=OFF -DRILLWAY_BUILD_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The game in its window; with no display it says so and plays its opening headless.
run: build
	$(BUILD)/rillway $(if $(PROFILE),--profile "$(PROFILE)")

# The game with its tests and benchmarks.
build-all: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRILLWAY_BUILD_TESTS=ON -DRILLWAY_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

test: build-all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build-all
	@for b in $(BUILD)/*Bench; do [ -x "$$b" ] && "$$b"; done

# The game, its data, a menu entry and the icon under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# Every test and golden script again, under AddressSanitizer and UndefinedBehaviorSanitizer.
# With asserts on; -O1 and line tables only build in little more than half the time of
# -O2 with full debug information, and every report still names its lines. It compiles
# file by file where the other builds compile in unity batches, so a file that leans on
# another file's #include fails here.
build-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
		-DRILLWAY_SANITIZE=ON -DRILLWAY_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

check-sanitize: build-sanitize
	$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# SOAK_LEVELS levels played headless by a player drawn from SOAK_SEED, checked after
# every move; it prints the peak memory every 100 levels and fails on a fault or on
# memory that grows. Under the sanitizers LeakSanitizer checks for leaks at its end.
soak: build-all
	$(BUILD)/rillway-soak --seed $(SOAK_SEED) --levels $(SOAK_LEVELS)

soak-sanitize: build-sanitize
	$(SANITIZER_ENV) $(SANITIZE_BUILD)/rillway-soak --seed $(SOAK_SEED) --levels $(SOAK_LEVELS)

# Each fuzz target (fuzz/) for FUZZ_SECONDS from its seeds, built with Clang 16 in its own
# folder, file by file; fails when any crashed, leaving the input in $(FUZZ_BUILD)/crashes.
fuzz: test-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 \
		-DRILLWAY_BUILD_FUZZ=ON -DRILLWAY_BUILD_TESTS=OFF -DRILLWAY_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
