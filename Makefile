# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
HOST := build/host

.PHONY: all build run test clean

all: build

build:
	cmake --preset host >/dev/null
	cmake --build --preset host -j $(JOBS)

# Runs the front end with the stand-in backend first on PATH.
run: build
	PATH="$(CURDIR)/$(HOST)/tools:$$PATH" $(HOST)/ssh $(ARGS)

test: build
	ctest --preset host -j $(JOBS)

clean:
	rm -rf build
