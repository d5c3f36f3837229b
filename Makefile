# Front door: `make play` and `make test` install what is missing, build and run.
PRESET ?= dev
BIN    := build/$(PRESET)/quarrytrail
JOBS   ?= $(shell nproc)

.PHONY: deps configure build play test bench asan format clean

deps:
	@bash tools/install-deps.sh

build/%/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset $*

configure: deps build/$(PRESET)/build.ninja

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BIN); \
	else \
	  echo "No display found: running a short headless round of the Hunt scene instead."; \
	  $(BIN) --headless --scene Hunt --frames 600 --log - ; \
	fi

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target quarrytrail_bench
	build/release/bench/quarrytrail_bench

asan:
	$(MAKE) test PRESET=asan

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
