# Warnings are errors in our own code only; third-party headers come in as SYSTEM.
function(sf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual -Werror)
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 and above (and false
  # null dereferences inside the standard library, which is why -Wnull-dereference is not on).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # The browser's clang 14 takes coroutines from libc++ 13's experimental header (see
  # engine/routine/Coroutine.h) and warns at every coroutine that it will stop doing so.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()

# The engine's include root shows engine/ alone, so code that links the engine sees no game
# headers through it.
set(SF_ENGINE_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include/engine)
file(MAKE_DIRECTORY ${SF_ENGINE_INCLUDE_ROOT})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/engine ${SF_ENGINE_INCLUDE_ROOT}/engine SYMBOLIC)

# One static library per engine module: engine/<name>/*.cpp, named sf_<name>.
# A module that is not written yet is skipped, so parallel work never waits on it.
function(sf_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(sf_${name} STATIC ${sources})
  target_include_directories(sf_${name} PUBLIC ${SF_ENGINE_INCLUDE_ROOT})
  target_link_libraries(sf_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  sf_warnings(sf_${name})
  set_property(GLOBAL APPEND PROPERTY SF_ENGINE_MODULES sf_${name})
endfunction()

# One test binary per folder of tests/: tests/<layer>/<module>/*.cpp → test_<layer>_<module>.
function(sf_test_module layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${layer}_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE SF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  sf_warnings(${target})
  # Names from the suites' own generators (or the index), never the printed value: raw bytes and
  # heap addresses would make names unreadable and change from run to run.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
