# The two commands of the README:
#   make run   - set up, build, and run the headless client session
#   make test  - set up, build with sanitizers, and run every test
# Also: make tour (every screen from the Java host), make bench (Google
# Benchmark programs, optimised build).

JOBS    ?= $(shell nproc)
# ccache (when present) shares its cache between checkouts under one folder.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)
CMAKE   ?= cmake
GEN     := -G Ninja

.PHONY: setup run tour test test-asan test-tsan test-fuzz bench clean

setup:
	@tools/setup

run: setup
	@$(CMAKE) -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS) --target railway host_java gen_placeholder_art
	@tools/run_session build/release

# The tour of every screen (tools/run_tour): pictures and contact sheet in
# build/release/tour/shots/.
tour: setup
	@$(CMAKE) -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS) --target railway host_java gen_placeholder_art
	@tools/run_tour build/release

test: setup test-asan test-tsan test-fuzz

test-asan:
	@$(CMAKE) -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address >/dev/null
	@$(CMAKE) --build build/asan -j $(JOBS)
	@cd build/asan && ctest -j $(JOBS) --output-on-failure

test-tsan:
	@$(CMAKE) -S . -B build/tsan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread >/dev/null
	@$(CMAKE) --build build/tsan -j $(JOBS)
	@cd build/tsan && ctest -j $(JOBS) --output-on-failure --no-tests=ignore

# libFuzzer targets, each run for a bounded time; they must find nothing.
FUZZ_SECONDS ?= 60
test-fuzz:
	@if ls fuzz/*.cpp >/dev/null 2>&1; then \
	  CC=clang CXX=clang++ $(CMAKE) -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=Debug \
	    -DSANITIZE=address -DBUILD_FUZZERS=ON >/dev/null && \
	  $(CMAKE) --build build/fuzz -j $(JOBS) --target fuzzers && \
	  tools/run_fuzzers build/fuzz $(FUZZ_SECONDS); \
	fi

bench: setup
	@$(CMAKE) -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON >/dev/null
	@$(CMAKE) --build build/bench -j $(JOBS)
	@rm -f build/bench/bench.log
	@for b in build/bench/bench/bench_*; do echo "== $$b"; { $$b || echo "FAILED $$b"; } | tee -a build/bench/bench.log; done
	@echo "== ratios, each against its floor in the same run"
	@grep -a 'ratio ' build/bench/bench.log | sed 's/.*\(ratio \)/\1/'
	@! grep '^FAILED ' build/bench/bench.log

clean:
	rm -rf build
