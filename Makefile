# Two commands for people: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Where `make install` puts velmora; DESTDIR stages the install in another folder (packaging).
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: deps configure build run test test-asan fuzz bench format tidy release install uninstall install-check clean

deps:
	@scripts/deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# The program, the DOS-side programs and the drive only: the tests are built by `make test`.
run: configure
	@cmake --build --preset program -j $(JOBS)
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

# Braces where the house style wants them, then clang-format on every source file.
format: build
	@JOBS=$(JOBS) scripts/format

# The naming rules of .clang-tidy on the sources changed since this branch left main.
tidy: build
	@scripts/tidy

# The program and its drive as a packager builds them: optimised, without the tests.
release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

install: release
	DESTDIR="$(DESTDIR)" cmake --install build-release --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=build-release/install_manifest.txt -P cmake/uninstall.cmake

# The release build installed into a staging folder, and the installed program tried out.
install-check: release build
	@scripts/install-check

clean:
	rm -rf build build-asan build-release build-fuzz
