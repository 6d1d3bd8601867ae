# The two commands of the README:
#   make run   - set up, build, and run the headless client session
#   make test  - set up, build with sanitizers, and run every test
# Also: make tour (every screen from the Java host), make bench (Google
# Benchmark programs, optimised build), make area AREA=<name> (one test
# area: its program rebuilt under the sanitizers and its tests run).

JOBS    ?= $(shell nproc)
# ccache (when present) shares its cache between checkouts under one folder.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)
# ... and between build folders (the folder is left out of the hash).
export CCACHE_NOHASHDIR ?= 1
# The tests' precompiled header is cached too.
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
CMAKE   ?= cmake
GEN     := -G Ninja

.PHONY: setup run tour test test-asan test-tsan test-fuzz build-asan run-asan build-tsan run-tsan \
        build-fuzz run-fuzz bench area clean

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

# make test: the ASan+UBSan build, then its tests; meanwhile the
# thread-sanitizer and fuzzer builds run at a lower priority on the cores
# those tests leave idle; then the TSan tests and the fuzzers.
test: setup
	@$(MAKE) --no-print-directory build-asan
	@( nice -n 10 $(MAKE) --no-print-directory build-tsan build-fuzz >build/side-builds.log 2>&1 ) & side=$$!; \
	  $(MAKE) --no-print-directory run-asan; asan=$$?; \
	  wait $$side; built=$$?; \
	  if [ $$built -ne 0 ]; then tail -80 build/side-builds.log; echo "test: the TSan or fuzzer build failed"; fi; \
	  [ $$asan -eq 0 ] && [ $$built -eq 0 ]
	@$(MAKE) --no-print-directory run-tsan run-fuzz

# The short edit loop: one area's test program (tests/<AREA>/, labelled
# <AREA>) rebuilt under ASan+UBSan and its tests run; the rest of the build
# is left as it is.
area:
	@test -n "$(AREA)" || { echo "usage: make area AREA=<folder under tests/>"; exit 2; }
	@$(CMAKE) -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address >/dev/null
	@$(CMAKE) --build build/asan -j $(JOBS) --target test_$(AREA)
	@cd build/asan && ctest -j $(JOBS) -L '^$(AREA)$$' --output-on-failure

test-asan: build-asan run-asan
test-tsan: build-tsan run-tsan
test-fuzz: build-fuzz run-fuzz

build-asan:
	@$(CMAKE) -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address >/dev/null
	@$(CMAKE) --build build/asan -j $(JOBS)
# A failed run ends with a digest of why each test failed (tools/test_digest).
run-asan:
	@cd build/asan && { ctest -j $(JOBS) --output-on-failure || { ../../tools/test_digest .; exit 1; }; }

build-tsan:
	@$(CMAKE) -S . -B build/tsan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread >/dev/null
	@$(CMAKE) --build build/tsan -j $(JOBS)
run-tsan:
	@cd build/tsan && { ctest -j $(JOBS) --output-on-failure --no-tests=ignore || { ../../tools/test_digest .; exit 1; }; }

# libFuzzer targets, each run for a bounded time; they must find nothing.
FUZZ_SECONDS ?= 60
build-fuzz:
	@if ls fuzz/*.cpp >/dev/null 2>&1; then \
	  CC=clang CXX=clang++ $(CMAKE) -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=Debug \
	    -DSANITIZE=address -DBUILD_FUZZERS=ON >/dev/null && \
	  $(CMAKE) --build build/fuzz -j $(JOBS) --target fuzzers; \
	fi
run-fuzz:
	@if ls fuzz/*.cpp >/dev/null 2>&1; then tools/run_fuzzers build/fuzz $(FUZZ_SECONDS); fi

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
