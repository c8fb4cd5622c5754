# Each target's sources are compiled in batches of eight: most of a source's
# compile time goes to the wx and Boost headers and the templates they
# instantiate, which a batch parses and instantiates once (a whole build
# takes a quarter of the CPU time). Off, a change recompiles only its file.
option(VANTOR_UNITY "Compile each target's sources in batches" ON)
if(VANTOR_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # A batch is one file to the compiler, so the tests' file-local fixtures
  # look to gcc like types of a header used by another file.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# Sources compiled alone all the same: those whose file-local helpers share
# names with a neighbour's, those that include X11 (its macros, None among
# them, break the headers after it), those that define main, and the serial
# device, which the fuzz replay replaces with a stand-in of its own.
function(vantor_unity_exclusions)
  if(NOT VANTOR_UNITY)
    return()
  endif()
  set(alone
    app/VantorMain.cpp
    foundation/gui/StringTable.cpp
    platform/SerialDevice.cpp
    platform/gui/DisplayLoss.cpp
    platform/gui/WindowFront.cpp
    platform/WholeAppend.cpp
    tests/app/StartupMain.cpp
    tests/document/DocTextLimitsTest.cpp
    tests/foundation/catalogue/XmlParseTest.cpp
    tests/foundation/core/RepeatCollapseTest.cpp
    tests/foundation/core/RotatingLogFileTest.cpp
    tests/gui/DrawSurfaceTest.cpp
    tests/network/serial/PortOpenFailureTest.cpp
    tests/support/TestMain.cpp
    tests/support/fuzz/FuzzReplayMain.cpp
    tests/views/dialogs/DesktopWindows.cpp
    tests/views/dialogs/EOMoreTest.cpp
    tests/views/dialogs/FieldChecksTest.cpp
    tests/views/graph/GphGapTest.cpp
    tests/views/graph/PlotPrintTest.cpp
    views/dialogs/InstrType.cpp
    views/tables/StsView.cpp)
  list(TRANSFORM alone PREPEND "${CMAKE_SOURCE_DIR}/")
  set(dirs "${CMAKE_SOURCE_DIR}")
  set(i 0)
  list(LENGTH dirs n)
  while(i LESS n)
    list(GET dirs ${i} dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    math(EXPR i "${i} + 1")
    list(LENGTH dirs n)
  endwhile()
  set_source_files_properties(${alone} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
