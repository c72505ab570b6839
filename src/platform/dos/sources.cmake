# The DOS layer's C++ that builds both into SSH.COM and, against a
# simulated DOS, on the host (the rest is assembly or needs 16-bit code).
set(VORN_DOS_LAYER_PORTABLE
  ${CMAKE_CURRENT_LIST_DIR}/services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/far.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launch.cpp)
