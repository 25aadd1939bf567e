# The front door: `make run` starts the bar, `make test` runs every test.
# Each target sets the machine up first (scripts/bootstrap installs what is missing).

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 1800
SOAK_SEED    ?= 1
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all bootstrap build build-asan build-fuzz run test test-fast test-asan test-fuzz bench fuzz \
        soak soak-asan package clean format

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSEGCLOCK_SANITIZE=ON $(CMAKE_ARGS)

# The fuzz targets need clang; the other two builds do not.
$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DSEGCLOCK_FUZZ=ON $(CMAKE_ARGS)

build: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-fuzz: bootstrap $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

run: build
	@scripts/run $(BUILD)

# Every test: the normal build's suite, the same suite again under
# ASan+UBSan+LSan, then each fuzz target for a few seconds over its corpus.
# One after the other, whatever -j make was given.
test:
	$(MAKE) test-fast
	$(MAKE) test-asan
	$(MAKE) test-fuzz

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Leaks inside the system libraries Qt loads (fonts, the session bus) are theirs.
test-asan: build-asan
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS) -LE no-asan

test-fuzz: build-fuzz
	cd $(FUZZ_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L fuzz

# Each fuzz target for FUZZ_SECONDS (default 60); new inputs stay in the build folder.
fuzz: build-fuzz
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@scripts/bench $(BUILD)

# The monkey run (docs/reliability.md): barhost on an Xvfb of its own under a
# restless person's seeded random input for SOAK_SECONDS (30 minutes; 5 under
# ASan+UBSan), then a table of what it checked. The same seed gives the same run.
soak: build
	bench/monkey/monkey.py --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED) --build $(BUILD) \
	    --report $(BUILD)/soak-report.txt

soak-asan: SOAK_SECONDS = 300
soak-asan: build-asan
	bench/monkey/monkey.py --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED) --build $(ASAN_BUILD) \
	    --sanitized --lsan-suppressions tests/lsan.supp --report $(ASAN_BUILD)/soak-report.txt

# A Debian package of barhost, libpm and the plug-in (CPack), in $(BUILD)/.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
