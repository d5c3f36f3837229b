# Front door: `make play` and `make test` install what is missing, build and run.
PRESET ?= dev
BIN    := build/$(PRESET)/quarrytrail
JOBS   ?= $(shell nproc)
# What tools/install-deps.sh installs for a preset: the test suite's needs, or the preset's own.
DEPS_play    := play
DEPS_libcxx  := libcxx
DEPS_fuzz    := fuzz
DEPS_release := bench
DEPS_arm64   := arm64
DEPS   ?= $(or $(DEPS_$(PRESET)),test)

.PHONY: deps configure build play test test-libcxx test-arm64 test-arm64-ci golden-hashes bench balance asan tsan fuzz soak format clean

deps:
	@bash tools/install-deps.sh $(DEPS)

build/%/build.ninja: CMakeLists.txt CMakePresets.json
	@bash tools/install-deps.sh $(or $(DEPS_$*),test)
	cmake --preset $*

configure: deps build/$(PRESET)/build.ninja

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only the game binary, in a build of its own without the tests: playing needs neither GoogleTest
# nor Google Benchmark installed.
play: build/play/build.ninja
	cmake --build --preset play -j $(JOBS) --target quarrytrail
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/play/quarrytrail; \
	else \
	  echo "No display found: the autoplay bot plays a short round headless instead."; \
	  sh tools/headless_round.sh build/play/quarrytrail; \
	fi

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The whole suite built with Clang and libc++ (the C++ library of Android's NDK; GoogleTest built
# from Debian's sources for it), held to the same golden hashes as the main suite. .ci/run runs it
# after `make test`.
test-libcxx: build/libcxx/build.ninja
	cmake --build --preset libcxx -j $(JOBS)
	ctest --preset libcxx -j $(JOBS)

# The suite cross-built for 64-bit ARM, the phone's processor (g++-aarch64-linux-gnu against
# Debian's arm64 packages), run under qemu-user; the golden draws and hashes must hold there too.
# Tests that start another program (the game binary, a child of their own, xvfb-run) need the
# kernel to hand arm64 files to qemu (tools/arm64-binfmt.sh).
test-arm64: build/arm64/build.ninja
	cmake --build --preset arm64 -j $(JOBS)
	sh tools/arm64-binfmt.sh
	ctest --preset arm64 -j $(JOBS)

# What .ci/run runs of it: the seeded draws, the Daily run's paths (the x86-64 expectations), the
# link opener's child process under qemu, and the seeded rounds repeating themselves.
ARM64_CI_TESTS := ^(Random|LinkOpener|scenario_daily_survive|determinism_)
test-arm64-ci: build/arm64/build.ninja
	cmake --build --preset arm64 -j $(JOBS)
	ctest --preset arm64 -j $(JOBS) -R '$(ARM64_CI_TESTS)'

# Stores the state the seeded determinism runs end in (tests/scenarios/determinism/golden_state_hashes.txt),
# after a change meant to alter what a seeded game does; review the diff before committing it.
golden-hashes: build
	QT_UPDATE_GOLDEN=1 ctest --preset $(PRESET) -R '^determinism_' -j 1

# Every benchmark and measurement of the binary beside its goal (bench/goals.json), as one table.
bench: build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target quarrytrail quarrytrail_bench floor_triangle
	bash tools/bench.sh build/release

# The autoplay bot's 50 seeded rounds of each mode, headless in parallel: the spread of Hunt
# scores and Survive times (README, Balance). Not part of `make test`.
balance: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target quarrytrail
	sh tools/balance.sh $(BIN) 50 $(JOBS)

asan:
	$(MAKE) test PRESET=asan

# The tests whose code runs on more than one thread (the main-thread queue, the log, the outside
# SDKs' stand-ins and the services on them), under ThreadSanitizer.
TSAN_TESTS := test_core test_social test_messaging test_notifications test_services
tsan: deps build/tsan/build.ninja
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_TESTS)
	@for t in $(TSAN_TESTS); do echo "== $$t"; TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/$$t --gtest_brief=1 || exit 1; done

# Every fuzz target under libFuzzer (clang, ASan+UBSan) for a million inputs each; `make test`
# replays the same targets over their corpora in the ordinary build.
fuzz: build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	sh tools/fuzz.sh

# Two hours of game time per mode of the autoplay bot, Hunt and Survive in parallel processes,
# under ASan, LeakSanitizer and UBSan, with random app pauses, scene changes, lost network and
# downloads failing at random; the same runs in the plain build, where memory growth is judged
# (tools/soak.sh; SOAK_MINUTES=N for another length). Not part of `make test`.
soak: deps build/asan/build.ninja build/$(PRESET)/build.ninja
	cmake --build --preset asan -j $(JOBS) --target quarrytrail soak_server
	cmake --build --preset $(PRESET) -j $(JOBS) --target quarrytrail
	sh tools/soak.sh build/asan build/$(PRESET)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
