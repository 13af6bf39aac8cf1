# The compiler set-up of the game as one WebAssembly module for the page
# (web/): the same layers as the desktop (CMakeLists.txt), as object
# libraries, with the browser's parts (cmake/web_module.cmake) where the
# desktop has SDL, SQLite, libcurl, libpng and the worker threads.
if(NOT CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL RelWithDebInfo)
  set(CMAKE_BUILD_TYPE Release)
endif()
# Optimised for size: a fifth less to download than -O3, at the same frame
# time and synthesis time (bench/web_figures.mjs, tests/web/node_sounds.mjs).
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(BP_LAYER_KIND OBJECT)

# nlohmann-json is header-only: its folder alone, not the host's /usr/include.
find_path(BP_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_include ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK ${BP_NLOHMANN_DIR}/nlohmann ${web_include}/nlohmann SYMBOLIC)

# compat/ stands in for the standard headers this libc++ leaves out.
include_directories(SYSTEM BEFORE ${CMAKE_SOURCE_DIR}/src/platform/web/compat ${web_include})
add_compile_options(-mtail-call)
add_compile_definitions(BP_WEB=1 BP_NO_THREADS=1 JSON_NOEXCEPTION=1)
# clang warns of more than the desktop's gcc does with the same flags; these
# four are not in gcc's set, so the two builds hold the code to one standard.
list(APPEND BP_WARNINGS -Wno-unused-const-variable -Wno-inconsistent-missing-override -Wno-unused-lambda-capture
     -Wno-potentially-evaluated-expression)
