# Helpers shared by every target of ours: warnings, include root, module and test declarations.

option(DORVANE_PCH "Precompile the heavy library headers (JSON, GoogleTest, SDL)" ON)

# dorvane_pch(<target> <header>...): the headers compiled once for the target. Parsing
# nlohmann/json alone costs about 3.5 s of CPU per source file at -O2 -g, GoogleTest 2.5 s.
function(dorvane_pch target)
  if(DORVANE_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(dorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(DORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dorvane_engine_module(<name> [DEPS engine modules...] [LIBS other libraries...])
# Builds engine_<name> from every .cpp of the calling folder.
function(dorvane_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_deps)
  foreach(_d ${M_DEPS})
    list(APPEND _deps engine_${_d})
  endforeach()
  if(_src)
    add_library(engine_${name} STATIC ${_src})
    target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(engine_${name} PUBLIC ${_deps} ${M_LIBS})
    dorvane_warnings(engine_${name})
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(engine_${name} INTERFACE ${_deps} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY DORVANE_ENGINE_MODULES engine_${name})
endfunction()

# dorvane_test(<name> [DEPS targets...]) builds a GoogleTest program from every .cpp of the calling
# folder and registers its cases with ctest.
function(dorvane_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  # `dorvane_tests` builds every suite and nothing else (the sanitizer build in CI).
  if(NOT TARGET dorvane_tests)
    add_custom_target(dorvane_tests)
  endif()
  add_dependencies(dorvane_tests ${name})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # A header compiled once pays for itself from about three source files on.
  list(LENGTH _src _count)
  if(_count GREATER_EQUAL 3)
    dorvane_pch(${name} <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  dorvane_warnings(${name})
  # gtest_discover_tests splits a list-valued ENVIRONMENT property, so the environment is set by
  # running each test (and its discovery) through `cmake -E env`.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;DORVANE_APP_DIR=${CMAKE_BINARY_DIR}/app;DORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(TARGET dorvane_appdir)
    add_dependencies(${name} dorvane_appdir)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
