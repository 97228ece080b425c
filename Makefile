# The two ways in: `make run` plays the game, `make test` builds and passes the tests.
# Both install what the build needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
PROFILE ?= $(HOME)/.local/share/rillway/profile.db

.PHONY: deps configure build run test bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game in its window; with no display it says so and plays its opening headless.
run: build
	$(BUILD)/rillway --profile "$(PROFILE)"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/*Bench; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD)
