# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
HOST := build/host
DOS := build/dos

.PHONY: all build run test test-sanitize fuzz valgrind dos run-dos dos-package clean

all: build

build:
	cmake --preset host >/dev/null
	cmake --build --preset host -j $(JOBS)

# Runs the front end with the stand-in backend first on PATH.
run: build
	PATH="$(CURDIR)/$(HOST)/tools:$$PATH" $(HOST)/ssh $(ARGS)

# Every test: unit, end to end, and SSH.COM in DOSBox when DOSBox is installed.
test: build dos
	@command -v dosbox >/dev/null || echo "NOTE: dosbox is not installed: the DOS end-to-end tests are skipped"
	ctest --preset host -j $(JOBS)

# The host tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The front end under valgrind over the end-to-end cases, hostile ones included.
valgrind: build
	tools/valgrind_runs.sh

# The libFuzzer harnesses: FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=3600 for a long run).
FUZZ_SECONDS ?= 60
fuzz:
	tools/fuzz.sh $(FUZZ_SECONDS)

# SSH.COM and the DOS test tools.
dos:
	cmake --preset dos >/dev/null
	cmake --build --preset dos -j $(JOBS)
	@echo "SSH.COM: $$(wc -c < $(DOS)/SSH.COM) bytes"

run-dos: dos
	tools/run_dos.sh $(DOS) $(ARGS)

# VORN.ZIP: SSH.COM, a sample VORN.CFG and README.TXT, with CR LF line ends.
dos-package: dos
	rm -rf build/package && mkdir -p build/package
	cp $(DOS)/SSH.COM build/package/SSH.COM
	sed 's/$$/\r/' examples/vorn.cfg > build/package/VORN.CFG
	sed 's/$$/\r/' docs/README.TXT > build/package/README.TXT
	rm -f build/VORN.ZIP
	cd build/package && zip -q ../VORN.ZIP SSH.COM VORN.CFG README.TXT
	@echo "build/VORN.ZIP"

clean:
	rm -rf build
