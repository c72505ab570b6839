# Thin wrapper over the CMake presets, which build with Ninja: one line per
# step (one updating line on a terminal), "ninja: no work to do." when
# nothing changed.
#   make V=1 ...      every command, CMake's and ctest's whole output
#   make STRICT=1 ... warnings are errors (CI builds this way)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
HOST := build/host
# The DOS build directory: VORN_DOS_BUILD_DIR of the host build, which the
# DOSBox tests use (make DOS_BUILD=DIR ... sets it).
DOS_BUILD ?= $(shell tools/dos_build_dir.sh)
# Made absolute by the shell: make's own path functions split at blanks.
override DOS_BUILD := $(shell realpath -m -- '$(DOS_BUILD)')
# The release: VORN.ZIP and VORN.IMA in build/vorn-VERSION, VERSION the
# one of project() in CMakeLists.txt.
VERSION := $(shell sed -n 's/^project(vorn VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
PACKAGE := build/vorn-$(VERSION)

WERROR := $(if $(STRICT),ON,OFF)
ifeq ($(V),1)
  Q :=
  QUIET :=
  BUILD_FLAGS := --verbose
else
  Q := @
  QUIET := >/dev/null
  BUILD_FLAGS :=
endif
CONFIGURE_FLAGS := -DVORN_WERROR=$(WERROR)

# The steps run in order; the builds themselves run JOBS jobs at a time.
.NOTPARALLEL:
.PHONY: all build run test test-host test-freedos freedos-image test-sanitize fuzz valgrind dos run-dos dos-package check-package clean prerequisites

all: build

# What each goal needs, checked (and installed, as root) in one round
# before its first step: the list of the goal make was asked for (see
# tools/prerequisites.sh; needs after --else have a way around them).
BUILD_NEEDS := cmake g++ ld gtest ninja
DOS_NEEDS := cmake g++ ld ninja
build run: NEEDS = $(BUILD_NEEDS)
test: NEEDS = $(BUILD_NEEDS) ssh git --else "make test-host for the host tests alone" dosbox zip unzip mcopy
test-host test-sanitize: NEEDS = $(BUILD_NEEDS) ssh git
valgrind: NEEDS = $(BUILD_NEEDS) valgrind
fuzz: NEEDS = $(BUILD_NEEDS) clang++ libfuzzer ssh
dos: NEEDS = $(DOS_NEEDS)
run-dos: NEEDS = $(DOS_NEEDS) dosbox
dos-package: NEEDS = $(DOS_NEEDS) zip mcopy
check-package: NEEDS = $(DOS_NEEDS) zip mcopy unzip
prerequisites:
	$(Q)tools/prerequisites.sh $(NEEDS)

build: prerequisites
	@echo "== host build: $(HOST)"
	$(Q)tools/configure.sh $(HOST) host $(CONFIGURE_FLAGS) "-DVORN_DOS_BUILD_DIR=$(DOS_BUILD)" $(QUIET)
	$(Q)cmake --build --preset host -j $(JOBS) $(BUILD_FLAGS)

# Runs the front end with the stand-in backend first on PATH.
run: prerequisites build
	@echo "== $(HOST)/ssh $(ARGS)"
	$(Q)PATH="$(CURDIR)/$(HOST)/tools:$$PATH" $(HOST)/ssh $(ARGS)

# Every test: unit, end to end, SSH.COM and README.TXT's example in DOSBox,
# and the DOS package. Installs a missing tool when it can (as root, with
# apt-get) and stops otherwise; a skipped test fails the run.
test: prerequisites build dos dos-package
	@echo "== tests"
	$(Q)VERBOSE=$(V) tools/run_tests.sh host -j $(JOBS)
	$(Q)tests/package/check_dos_package.sh "$(DOS_BUILD)" build

# The host tests alone: no DOSBox, no DOS build, no package.
test-host: prerequisites build
	@echo "== host tests (the DOSBox tests and the DOS package are left out: make test runs them)"
	$(Q)VERBOSE=$(V) tools/run_tests.sh host -j $(JOBS) -LE dosbox

# The DOS tests (the DOSBox suite, plain and with each resident test
# program) on a real DOS kernel: the FreeDOS boot floppy FREEDOS_IMAGE,
# booted from a copy under Bochs, or qemu with FREEDOS_EMULATOR=qemu.
FREEDOS_EMULATOR ?= bochs
test-freedos: freedos-image build dos
	$(Q)tools/prerequisites.sh mcopy mkfs.fat $(if $(filter qemu,$(FREEDOS_EMULATOR)),qemu-system-i386,bochs)
	@echo "== DOS tests on FreeDOS ($(FREEDOS_IMAGE), $(FREEDOS_EMULATOR))"
	$(Q)VORN_DOS_BED=freedos FREEDOS_IMAGE="$$(realpath -- '$(FREEDOS_IMAGE)')" FREEDOS_EMULATOR=$(FREEDOS_EMULATOR) \
	    VERBOSE=$(V) tools/run_tests.sh host -j $(JOBS) -L dosbox_or_freedos

# Without an image, one line says what is needed.
FREEDOS_NEEDS := make test-freedos needs FREEDOS_IMAGE=PATH: a FreeDOS boot floppy image
freedos-image:
	$(if $(wildcard $(FREEDOS_IMAGE)),,$(error $(FREEDOS_NEEDS)$(if $(FREEDOS_IMAGE),; there is no $(FREEDOS_IMAGE))))

# The host tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: prerequisites
	@echo "== sanitizer build: build/sanitize"
	$(Q)tools/configure.sh build/sanitize sanitize $(CONFIGURE_FLAGS) $(QUIET)
	$(Q)cmake --build --preset sanitize -j $(JOBS) $(BUILD_FLAGS)
	@echo "== tests under the sanitizers"
	$(Q)VERBOSE=$(V) tools/run_tests.sh sanitize -j $(JOBS)

# The front end under valgrind over the end-to-end cases, hostile ones included.
valgrind: prerequisites build
	$(Q)tools/valgrind_runs.sh

# The libFuzzer harnesses and the random differential against ssh -G (a
# seed from the clock): FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=3600 for
# a long run).
FUZZ_SECONDS ?= 60
fuzz: prerequisites build
	$(Q)VORN_WERROR=$(WERROR) JOBS=$(JOBS) tools/fuzz.sh $(FUZZ_SECONDS)

# SSH.COM and the DOS test tools.
dos: prerequisites
	@echo "== DOS build: $(DOS_BUILD)"
	$(Q)tools/configure.sh "$(DOS_BUILD)" dos $(CONFIGURE_FLAGS) $(QUIET)
	$(Q)cmake --build "$(DOS_BUILD)" -j $(JOBS) $(BUILD_FLAGS)
	@echo "SSH.COM: $$(wc -c < "$(DOS_BUILD)/SSH.COM") bytes"

run-dos: prerequisites dos
	$(Q)tools/run_dos.sh "$(DOS_BUILD)" $(ARGS)

# VORN.ZIP and the floppy image VORN.IMA: the files tools/dos_package.txt
# lists, text with CR LF line ends, the same bytes from the same commit.
dos-package: prerequisites dos
	$(Q)tools/dos_package.sh "$(DOS_BUILD)" build
	@echo "$(PACKAGE): VORN.ZIP $$(wc -c < $(PACKAGE)/VORN.ZIP) bytes, VORN.IMA $$(wc -c < $(PACKAGE)/VORN.IMA) bytes"

check-package: prerequisites dos-package
	$(Q)tests/package/check_dos_package.sh "$(DOS_BUILD)" build

clean:
	rm -rf build
