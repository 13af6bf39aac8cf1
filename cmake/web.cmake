# The game as one WebAssembly module for the page (web/). The same game code
# as the desktop; below platform/ the web backends (src/platform/web) take
# the place of SDL, SQLite, libcurl, libpng and the worker threads.
if(NOT CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL RelWithDebInfo)
  set(CMAKE_BUILD_TYPE Release)
endif()
# Optimised for size: a fifth less to download than -O3, at the same frame
# time and synthesis time (bench/web_figures.mjs, tests/web/node_sounds.mjs).
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# Desktop-only parts: the simulator, the window, the native stores and
# fetchers, child processes, and the files that need std::filesystem.
set(web_excluded
  src/sim/ src/platform/sdl/ src/platform/process/
  src/platform/store/sqlite_settings_store\\.cpp src/platform/store/data_directory\\.cpp
  src/platform/net/http_client\\.cpp src/platform/net/picture_fetcher\\.cpp
  src/platform/imageio/png_reader\\.cpp src/platform/imageio/png_writer\\.cpp src/platform/imageio/png_failure\\.cpp
  src/platform/headless/process_handover\\.cpp src/platform/headless/process_memory\\.cpp
  src/app/app_main\\.cpp src/app/windowed\\.cpp src/app/window_session\\.cpp)
foreach(ex ${web_excluded})
  list(FILTER web_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}")
endforeach()

# nlohmann-json is header-only: its folder alone, not the host's /usr/include.
find_path(BP_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_include ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK ${BP_NLOHMANN_DIR}/nlohmann ${web_include}/nlohmann SYMBOLIC)

# The pattern table goes inside the module: the page reads no files.
set(web_patterns ${CMAKE_BINARY_DIR}/generated/embedded_patterns.cpp)
add_custom_command(
  OUTPUT ${web_patterns}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/data/patterns.txt -DOUT=${web_patterns} -P ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/data/patterns.txt ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
  VERBATIM)

# The clips are synthesised in the page by the art tool's own synthesiser.
set(web_sound_sources ${CMAKE_SOURCE_DIR}/tools/artgen/sound_bank.cpp ${CMAKE_SOURCE_DIR}/tools/artgen/synth.cpp)
add_executable(blockpuzzle programs/web_main.cpp ${web_sources} ${web_patterns} ${web_sound_sources})
target_include_directories(blockpuzzle PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
# compat/ stands in for the standard headers this libc++ leaves out.
target_include_directories(blockpuzzle SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/compat ${web_include})
target_compile_options(blockpuzzle PRIVATE -mtail-call)
target_compile_definitions(blockpuzzle PRIVATE BP_WEB=1 BP_NO_THREADS=1 JSON_NOEXCEPTION=1)
# clang warns of more than the desktop's gcc does with the same flags; these
# four are not in gcc's set, so the two builds hold the code to one standard.
target_compile_options(blockpuzzle PRIVATE ${BP_WARNINGS} -Wno-unused-const-variable -Wno-inconsistent-missing-override
                       -Wno-unused-lambda-capture -Wno-potentially-evaluated-expression)
target_link_options(blockpuzzle PRIVATE -mexec-model=reactor -Wl,-z,stack-size=1048576 -Wl,--strip-debug)
set_target_properties(blockpuzzle PROPERTIES SUFFIX ".wasm")
