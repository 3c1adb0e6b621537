# Precompiled headers for the heavy translation units under clang, which
# spends about half of a test program's or a window's compile time in
# GoogleTest's or Qt's headers without them. Each target gets its own
# precompiled header (its flags and definitions differ), built once. g++
# gains nothing from them here (its units are dominated by code generation,
# and loading a precompiled Qt costs more than parsing it), so it goes without.
option(ORVAN_PRECOMPILED_HEADERS "Precompile GoogleTest, Qt and standard headers under clang" ON)

set(ORVAN_PCH_STANDARD <algorithm> <cmath> <cstdint> <cstdio> <cstring> <filesystem>
    <fstream> <functional> <limits> <map> <memory> <sstream> <string> <vector>)
set(ORVAN_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(ORVAN_PCH_QT <QtWidgets/QtWidgets>)
set(ORVAN_PCH_QTTEST <QtTest/QtTest>)

# orvan_precompiled_headers(<target> [GTEST] [QT] [QTTEST])
function(orvan_precompiled_headers target)
  if(NOT ORVAN_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  cmake_parse_arguments(P "GTEST;QT;QTTEST" "" "" ${ARGN})
  set(headers ${ORVAN_PCH_STANDARD})
  if(P_GTEST)
    list(APPEND headers ${ORVAN_PCH_GTEST})
  endif()
  if(P_QT)
    list(APPEND headers ${ORVAN_PCH_QT})
  endif()
  if(P_QTTEST)
    list(APPEND headers ${ORVAN_PCH_QTTEST})
  endif()
  # C sources (plug-in test doubles, C clients) stay as they are.
  foreach(header IN LISTS headers)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
endfunction()
