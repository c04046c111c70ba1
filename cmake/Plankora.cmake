# Helpers shared by every folder's CMakeLists.txt.

set(PK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)

# Classes that register themselves for creation by stored name are reached only through that
# registry, so the linker must keep every object of our static libraries. Whether a pk_ target is
# static is asked when the build is generated, not when this is called, so a folder may link a
# target that is defined in a folder configured after it.
function(pk_link_deps target scope)
  set(items "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^pk_")
      set(is_static "$<STREQUAL:$<TARGET_PROPERTY:${dep},TYPE>,STATIC_LIBRARY>")
      list(APPEND items "$<IF:${is_static},$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>,${dep}>")
    else()
      list(APPEND items ${dep})
    endif()
  endforeach()
  if(items)
    target_link_libraries(${target} ${scope} ${items})
  endif()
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
  target_compile_options(${target} PRIVATE ${PK_WARNINGS})
  pk_link_deps(${target} PRIVATE ${ARG_DEPS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    PK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    PK_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set(env "")
  if(ARG_UI)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # Qt's own caches are reported as leaks; the sanitizers still catch every memory error.
    set(env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
