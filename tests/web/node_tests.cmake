# The browser build's module under node: every suite scenario runs in the
# module and natively, with the options of its "# args:" line, and their
# dumps must agree; and a game is played as the page plays it. Registered
# when the web build (scripts/web) and node are there.
if(NOT DEFINED BP_WEB_DIR)
  set(BP_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The browser build's output folder (scripts/web)")
endif()
find_program(BP_NODE node)
if(BP_NODE AND EXISTS ${BP_WEB_DIR}/blockpuzzle.wasm)
  file(GLOB web_node_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scn)
  # node's own WASI, which gives the module the scenario files, is still marked experimental.
  add_test(NAME web_node_scenarios
           COMMAND ${BP_NODE} --no-warnings ${CMAKE_SOURCE_DIR}/tests/web/node_scenarios.mjs ${BP_WEB_DIR}/blockpuzzle.wasm
                   $<TARGET_FILE:blockpuzzle> ${CMAKE_BINARY_DIR}/web_node_work ${web_node_scenarios})
  set_tests_properties(web_node_scenarios PROPERTIES TIMEOUT 600)
  # Play as the page does: pointer events, storage, reload, fetch answers.
  add_test(NAME web_node_play COMMAND ${BP_NODE} ${CMAKE_SOURCE_DIR}/tests/web/node_play.mjs ${BP_WEB_DIR}/blockpuzzle.wasm)
  set_tests_properties(web_node_play PROPERTIES TIMEOUT 300)
  # The clips the module synthesises against the WAV files the art tool writes.
  add_test(NAME web_node_sounds COMMAND ${BP_NODE} ${CMAKE_SOURCE_DIR}/tests/web/node_sounds.mjs ${BP_WEB_DIR}/blockpuzzle.wasm ${BP_ASSET_DIR})
  set_tests_properties(web_node_sounds PROPERTIES TIMEOUT 300)
  # The site as scripts/web lays it out and tools/web_serve.mjs serves it.
  add_test(NAME web_node_site COMMAND ${BP_NODE} ${CMAKE_SOURCE_DIR}/tests/web/node_site.mjs ${BP_WEB_DIR})
  set_tests_properties(web_node_site PROPERTIES TIMEOUT 120)
else()
  message(STATUS "web_node_* tests not registered: needs node and ${BP_WEB_DIR}/blockpuzzle.wasm (scripts/web)")
endif()
