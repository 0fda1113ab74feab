# Two commands for people: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test test-asan fuzz bench clean

deps:
	@scripts/deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	build/velmora --drive C=build/drive_c

test: build
	@ctest --preset default -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The libFuzzer targets (clang, build-fuzz/), each run FUZZ_SECONDS on its seeds and the sample
# drive's files; FUZZ=NAME runs one target only.
FUZZ_SECONDS ?= 20
fuzz: build
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@tools/fuzz/run.sh build-fuzz build/drive_c $(FUZZ_SECONDS) $(FUZZ)

bench: build
	@for b in build/bench/bench_*; do $$b; done

clean:
	rm -rf build build-asan build-fuzz
