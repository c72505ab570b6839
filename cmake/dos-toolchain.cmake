# The system g++ in 16-bit mode, freestanding, linked by GNU ld into flat
# .COM images. No DOS C library: src/platform/dos is ours.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(VORN_DOS ON CACHE BOOL "Build the DOS .COM programs" FORCE)
set(VORN_DOS_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/../src/platform/dos/include)

# Nothing is padded for alignment: the emulated or real 386 runs the same
# instructions either way, and padding cost SSH.COM 576 bytes. Paths are
# quoted: the tree may lie in a folder with a blank in its name.
set(CMAKE_CXX_FLAGS_INIT
  "-m16 -march=i386 -ffreestanding -nostdlib -fno-exceptions -fno-rtti -fno-pic \
-mregparm=3 -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector \
-fno-tree-loop-distribute-patterns -ffunction-sections -fdata-sections \
-falign-functions=1 -falign-jumps=1 -falign-loops=1 -falign-labels=1 \
-nostdinc++ -isystem \"${VORN_DOS_INCLUDE}\"")
# Release (the dos preset) at -O2: on DOS it reads configurations as fast
# as -O3 does, in a program 3 KB smaller. CMake would append -O3 to any
# _INIT value, so the cache entry is set here, before it does.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of Release builds")
set(CMAKE_CXX_LINK_EXECUTABLE
  "ld -m elf_i386 -T \"${CMAKE_CURRENT_LIST_DIR}/../src/platform/dos/com.ld\" --gc-sections --no-warn-rwx-segments -Map=<TARGET>.map <OBJECTS> --start-group <LINK_LIBRARIES> --end-group -o <TARGET>.elf"
  "objcopy -O binary <TARGET>.elf <TARGET>")
