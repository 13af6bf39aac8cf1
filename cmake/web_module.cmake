# The browser's parts and the module: every target it links is listed here,
# the portable layers of CMakeLists.txt first. A desktop-only file lives in
# a desktop/ folder or a desktop-only layer, so it never reaches this list.
bp_layer(bp_web      DIRS src/platform/web                         DEPS bp_engine bp_store bp_net)
bp_platform_part(bp_app DIR src/app PLATFORM web DEPS bp_web)

# The pattern table goes inside the module: the page reads no files.
set(web_patterns ${CMAKE_BINARY_DIR}/generated/embedded_patterns.cpp)
add_custom_command(
  OUTPUT ${web_patterns}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/data/patterns.txt -DOUT=${web_patterns} -P ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/data/patterns.txt ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
  VERBATIM)

# The clips are synthesised in the page by the art tool's own synthesiser.
set(web_sound_sources ${CMAKE_SOURCE_DIR}/tools/artgen/sound_bank.cpp ${CMAKE_SOURCE_DIR}/tools/artgen/synth.cpp)
add_executable(blockpuzzle programs/web_main.cpp ${web_patterns} ${web_sound_sources})
target_include_directories(blockpuzzle PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(blockpuzzle PRIVATE
  bp_engine bp_imageio bp_json bp_store bp_net bp_services bp_rules bp_headless
  bp_sdk_kernel bp_sdk_remote_config bp_sdk_analytics bp_sdk_ads
  bp_effects bp_game bp_play bp_screens bp_promo bp_app
  bp_web bp_app_web)
target_compile_options(blockpuzzle PRIVATE ${BP_WARNINGS})
target_link_options(blockpuzzle PRIVATE -mexec-model=reactor -Wl,-z,stack-size=1048576 -Wl,--strip-debug)
set_target_properties(blockpuzzle PROPERTIES SUFFIX ".wasm")
