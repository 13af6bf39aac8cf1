# Browser tests of the web build (headless chromium through puppeteer-core).
# Registered only when everything they need is there: node, chromium, the
# web build (scripts/web) and the test's npm packages (npm ci in tests/web).
set(BP_WEB_DIR "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "The web build that the browser tests load")
find_program(BP_NODE node)
find_program(BP_CHROMIUM NAMES chromium chromium-browser)
set(bp_web_tests_dir ${CMAKE_CURRENT_LIST_DIR})
# The web build and the packages may come after the configure: look again then.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bp_web_tests_dir}/package-lock.json)
# The sanitizer build skips them: they test the page, not the native code.
if(NOT BP_SANITIZE AND BP_NODE AND BP_CHROMIUM AND EXISTS ${BP_WEB_DIR}/blockpuzzle.wasm
   AND EXISTS ${bp_web_tests_dir}/node_modules/puppeteer-core/package.json)
  # One engine's tests: web_<engine>_<name>, each a browser_<name>.mjs.
  function(bp_browser_tests engine env)
    foreach(name ${ARGN})
      add_test(NAME web_${engine}_${name}
               COMMAND ${BP_NODE} ${bp_web_tests_dir}/browser_${name}.mjs
                       --web ${BP_WEB_DIR} --native $<TARGET_FILE:blockpuzzle>
                       --scenarios ${CMAKE_SOURCE_DIR}/tests/scenarios --work ${CMAKE_BINARY_DIR}/web_work_${engine})
      # The test gives up itself at 240 s with the step it was at; ctest's
      # limit is the backstop. 77: the engine went missing after the configure.
      set_tests_properties(web_${engine}_${name} PROPERTIES ENVIRONMENT "${env};BP_TEST_SECONDS=240" TIMEOUT 300
                           LABELS web SKIP_RETURN_CODE 77)
    endforeach()
  endfunction()
  bp_browser_tests(browser "BP_CHROMIUM=${BP_CHROMIUM}"
                   first_frame loading tutorial_touch reload_resume offline scenarios screenshot game_over_touch
                   script_errors changed_parts install two_tabs back)
  # The same page in Firefox (Debian's firefox-esr over WebDriver BiDi): the
  # tests that need no DevTools protocol; the fingers are BiDi's touch pointers.
  find_program(BP_FIREFOX NAMES firefox-esr firefox)
  if(BP_FIREFOX)
    bp_browser_tests(firefox "BP_BROWSER=firefox;BP_FIREFOX=${BP_FIREFOX}"
                     first_frame loading tutorial_touch reload_resume offline scenarios screenshot game_over_touch
                     script_errors changed_parts two_tabs back)
  endif()
  # And in WebKit (Debian's WebKitWebDriver and its MiniBrowser, on an Xvfb
  # display of each test's own, over classic WebDriver); played by mouse.
  find_program(BP_WEBKIT_DRIVER WebKitWebDriver)
  find_program(BP_XVFB Xvfb)
  if(BP_WEBKIT_DRIVER AND BP_XVFB AND EXISTS ${bp_web_tests_dir}/node_modules/selenium-webdriver/package.json)
    set(bp_webkit_tests first_frame tutorial_touch reload_resume scenarios screenshot changed_parts two_tabs)
    bp_browser_tests(webkit "BP_BROWSER=webkit;BP_WEBKIT_DRIVER=${BP_WEBKIT_DRIVER}" ${bp_webkit_tests})
    # Each keeps two cores busy (its UI and web processes, and the X server).
    list(TRANSFORM bp_webkit_tests PREPEND web_webkit_)
    set_tests_properties(${bp_webkit_tests} PROPERTIES PROCESSORS 2)
  endif()
else()
  message(STATUS "browser tests not registered (they need node, chromium, ${BP_WEB_DIR}/blockpuzzle.wasm and npm ci in tests/web)")
endif()
