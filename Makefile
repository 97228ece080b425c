# The two ways in: `make run` plays the game, `make test` builds and passes the tests.
# `make run` installs what the game needs to build and run; `make test` also what the
# tests need (scripts/install-deps.sh --tests).
BUILD ?= build
JOBS ?= $(shell nproc)
# Empty: the game's own profile ($XDG_DATA_HOME/rillway/profile.db, else ~/.local/share/...).
PROFILE ?=

.PHONY: deps test-deps build build-all run test bench install clean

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

clean:
	rm -rf $(BUILD)
