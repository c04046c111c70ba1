# Helpers shared by every folder's CMakeLists.txt.

# At -O2 GCC 12 reports null dereferences on paths through inlined library code that cannot be
# taken (libstdc++'s stream buffers, Qt's widget casts), so the check runs in the builds below it.
set(PK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                -Woverloaded-virtual $<$<NOT:$<CONFIG:Release>>:-Wnull-dereference> -Wformat=2
                -Wimplicit-fallthrough)

# Classes that register themselves for creation by stored name are reached only through that
# registry, so the linker must keep every object of our static libraries: they are linked whole.
# A library linked whole twice defines everything twice, and the link line repeats a static
# library listed before one that needs it; so the pk_ libraries are linked at the end of the
# configuration, when every target exists, each before all it depends on, whatever order the
# DEPS were written in and the folders configured in.
function(pk_link_deps target scope)
  set(pk_deps "")
  set(other_deps "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^pk_")
      list(APPEND pk_deps ${dep})
    else()
      list(APPEND other_deps ${dep})
    endif()
  endforeach()
  if(other_deps)
    target_link_libraries(${target} ${scope} ${other_deps})
  endif()
  if(pk_deps)
    set_property(TARGET ${target} APPEND PROPERTY PK_DEPS ${pk_deps})
    # A deferred call reads its arguments when it runs; EVAL fixes today's values in it.
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _pk_link_in_order [[${target}]] ${scope} ${pk_deps})")
  endif()
endfunction()

# Every pk_ library the given one reaches through its DEPS, itself excluded; kept on the target
# once worked out, since the graph shares most of its libraries.
function(_pk_reached dep out)
  get_target_property(known ${dep} PK_REACHED)
  if(NOT known STREQUAL "known-NOTFOUND")
    set(${out} ${known} PARENT_SCOPE)
    return()
  endif()
  set(reached "")
  get_target_property(direct ${dep} PK_DEPS)
  if(direct)
    foreach(next ${direct})
      _pk_reached(${next} below)
      list(APPEND reached ${next} ${below})
    endforeach()
    list(REMOVE_DUPLICATES reached)
  endif()
  set_property(TARGET ${dep} PROPERTY PK_REACHED "${reached}")
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

function(_pk_link_in_order target scope)
  # The whole reach is listed, so no library the link adds later needs one listed before it.
  set(left ${ARGN})
  foreach(dep ${ARGN})
    _pk_reached(${dep} below)
    list(APPEND left ${below})
  endforeach()
  list(REMOVE_DUPLICATES left)
  foreach(dep ${left})
    _pk_reached(${dep} reached_${dep})
  endforeach()
  set(items "")
  while(left)
    # The first library that none of the others left depends on goes next (a loop variable
    # does not outlive its loop, so the choice is kept in its own).
    set(chosen "")
    foreach(candidate ${left})
      set(needed OFF)
      foreach(other ${left})
        if(NOT other STREQUAL candidate AND candidate IN_LIST reached_${other})
          set(needed ON)
          break()
        endif()
      endforeach()
      if(NOT needed)
        set(chosen ${candidate})
        break()
      endif()
    endforeach()
    if(NOT chosen)
      message(FATAL_ERROR "${target}: the libraries ${left} depend on each other in a circle")
    endif()
    list(REMOVE_ITEM left ${chosen})
    set(is_static "$<STREQUAL:$<TARGET_PROPERTY:${chosen},TYPE>,STATIC_LIBRARY>")
    list(APPEND items "$<IF:${is_static},$<LINK_LIBRARY:WHOLE_ARCHIVE,${chosen}>,${chosen}>")
  endwhile()
  target_link_libraries(${target} ${scope} ${items})
endfunction()

# pk_library(<target> [SHARED|STATIC] [UI] DEPS <libs...>)
# Compiles every .cpp of the calling folder (not of its subfolders).
function(pk_library target)
  cmake_parse_arguments(ARG "SHARED;STATIC;UI;ALL_VISIBLE" "EXPORT_MACRO" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    pk_link_deps(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} ${kind} ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${PK_WARNINGS})
  pk_link_deps(${target} PUBLIC ${ARG_DEPS})
  pk_link_deps(${target} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_UI)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  if(ARG_ALL_VISIBLE)
    # Stands in for a framework library whose whole surface is public.
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  endif()
  if(ARG_EXPORT_MACRO)
    target_compile_definitions(${target} PRIVATE ${ARG_EXPORT_MACRO})
  endif()
endfunction()

# Extra options for the code of the test programs only. (The sanitizer preset builds everything
# without optimization: it compiles in about half the time, and its tests run about a fifth slower.)
set(PK_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options for the test programs")

# Test files compiled together in batches of this many (0: each on its own). The files of a test
# program share GoogleTest, the library headers and their templates, which a batch compiles once:
# it cuts the sanitizer build's time for the tests by half. Helpers of a file that another file
# of its folder might also name belong in tests/common or in a namespace named after the file.
set(PK_TEST_UNITY_BATCH_SIZE 0 CACHE STRING "Test files compiled together per batch (0: one by one)")

# pk_test(<folder-name> DEPS <libs...> [UI])
# One test executable per tests/ folder, from every .cpp in it.
function(pk_test name)
  cmake_parse_arguments(ARG "UI" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${PK_WARNINGS} ${PK_TEST_COMPILE_OPTIONS})
  pk_link_deps(${target} PRIVATE ${ARG_DEPS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  if(PK_TEST_UNITY_BATCH_SIZE GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PK_TEST_UNITY_BATCH_SIZE})
    # GCC takes a class defined outside the file being compiled for one in a header that several
    # files share, and warns when it builds on a file's own (unnamed namespace) types; a test file
    # in a batch is still compiled in one place only, its fixture with it.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  target_compile_definitions(${target} PRIVATE
    PK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    PK_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set(env "")
  if(ARG_UI)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # Files compiled together would otherwise meet Qt's emit macro in oneTBB's headers.
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
    # Qt's own caches are reported as leaks; the sanitizers still catch every memory error.
    set(env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
