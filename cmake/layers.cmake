# bp_layer(NAME DIRS dir... DEPS target... PRIVATE_DEPS target...)
# A layer is one library made of every .cpp under its folders, so adding a
# file never needs a build edit. A desktop/ or web/ folder below a layer's
# folder holds the part of it that only one platform builds: that part is a
# target of its own (bp_platform_part), never in the layer. Headers are
# included as "platform/engine/x.h" etc. from src/. PRIVATE_DEPS are linked
# but not passed on to whoever links the layer (tests/layers checks the
# includes). The library is static, or an object library where
# BP_LAYER_KIND says so (the web module links every object it lists).
function(bp_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/(.*/)?(desktop|web)/")
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// layer ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  if(NOT BP_LAYER_KIND)
    set(BP_LAYER_KIND STATIC)
  endif()
  add_library(${name} ${BP_LAYER_KIND} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  if(L_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${L_PRIVATE_DEPS})
  endif()
  target_compile_options(${name} PRIVATE ${BP_WARNINGS})
endfunction()

# bp_platform_part(LAYER DIR dir PLATFORM desktop|web DEPS target...): the
# PLATFORM/ folder of LAYER's folder DIR as the target LAYER_PLATFORM (the
# desktop's SQLite store, curl client, libpng codec...). Whoever links the
# layer gets its part too: the portable code calls interfaces the part
# implements (the http client), so the two link each other (static
# libraries may; the web module lists every part it links).
function(bp_platform_part layer)
  cmake_parse_arguments(P "" "PLATFORM;DIR" "DEPS" ${ARGN})
  if(NOT P_DIR)
    message(FATAL_ERROR "bp_platform_part ${layer}: DIR is the layer's folder")
  endif()
  set(part ${layer}_${P_PLATFORM})
  bp_layer(${part} DIRS ${P_DIR}/${P_PLATFORM} DEPS ${layer} ${P_DEPS})
  if(NOT BP_LAYER_KIND STREQUAL OBJECT)
    target_link_libraries(${layer} PUBLIC ${part})
  endif()
endfunction()

# bp_test_suite(NAME DIR dir DEPS target...): one gtest binary per test folder.
function(bp_test_suite name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} bp_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${BP_WARNINGS})
  # Tests read fixtures from the checkout; the game itself never does.
  target_compile_definitions(${name} PRIVATE BP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "BP_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
