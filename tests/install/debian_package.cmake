# Builds the Debian packages with cpack -G DEB from the build, checks what
# each one holds and declares, checks them with Debian's own tools (lintian,
# desktop-file-validate, appstreamcli: no error, no warning), then plays the
# game and the simulator from the unpacked packages.
#   -DBUILD=<build dir> -DWORK=<scratch dir> -DVERSION=<package version> -DAPP_ID=<AppStream id>
#   -DSCRIPT=<scenario>
# Prints "SKIPPED:" and stops when a checking tool is not installed.
foreach(tool lintian desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps readelf python3)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("SKIPPED: ${tool} is not installed (scripts/setup installs it)")
    return()
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run("cpack" ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK})
run("dpkg --print-architecture" dpkg --print-architecture)
string(STRIP "${out}" arch)

# Two packages and their debug symbols, named as Debian names them.
set(game ${WORK}/blockpuzzle_${VERSION}_${arch}.deb)
set(tools ${WORK}/blockpuzzle-tools_${VERSION}_${arch}.deb)
set(packages ${game} ${tools} ${WORK}/blockpuzzle-dbgsym_${VERSION}_${arch}.ddeb
             ${WORK}/blockpuzzle-tools-dbgsym_${VERSION}_${arch}.ddeb)
foreach(p ${packages})
  if(NOT EXISTS ${p})
    file(GLOB made ${WORK}/*.deb ${WORK}/*.ddeb)
    message(FATAL_ERROR "cpack made no ${p}; it made: ${made}")
  endif()
endforeach()

# Each package holds its own files and none of the other's.
function(expect_contents package)
  cmake_parse_arguments(E "" "" "HAS;LACKS" ${ARGN})
  run("dpkg-deb -c ${package}" dpkg-deb -c ${package})
  foreach(f ${E_HAS})
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${f}")
    if(NOT out MATCHES " \\./${pattern}(\n| ->)")
      message(FATAL_ERROR "${package} lacks ${f}:\n${out}")
    endif()
  endforeach()
  foreach(f ${E_LACKS})
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${f}")
    if(out MATCHES " \\./${pattern}")
      message(FATAL_ERROR "${package} holds ${f}, which it should not:\n${out}")
    endif()
  endforeach()
endfunction()
set(icons)
foreach(size 16 32 48 64 128 256 512)
  list(APPEND icons usr/share/icons/hicolor/${size}x${size}/apps/blockpuzzle.png)
endforeach()
expect_contents(${game}
  HAS usr/games/blockpuzzle usr/share/blockpuzzle/patterns.txt usr/share/blockpuzzle/assets/manifest.json
      usr/share/blockpuzzle/assets/SoundStop.wav usr/share/applications/blockpuzzle.desktop ${icons}
      usr/share/icons/hicolor/scalable/apps/blockpuzzle.svg usr/share/metainfo/${APP_ID}.metainfo.xml
      usr/share/man/man6/blockpuzzle.6.gz usr/share/doc/blockpuzzle/copyright usr/share/doc/blockpuzzle/changelog.gz
  LACKS usr/bin/ usr/games/blockpuzzle-sim usr/share/blockpuzzle/assets/hicolor usr/share/blockpuzzle/assets/fonts)
expect_contents(${tools}
  HAS usr/games/blockpuzzle-sim usr/share/man/man6/blockpuzzle-sim.6.gz usr/share/doc/blockpuzzle-tools/copyright
      usr/share/doc/blockpuzzle-tools/changelog.gz
  LACKS usr/bin/ usr/games/blockpuzzle\n usr/share/blockpuzzle/)

# The tools need the game of the same version (its data, and the program
# the economy runs); the game needs the libraries it links.
run("dpkg-deb -f" dpkg-deb -f ${tools} Depends)
if(NOT out MATCHES "(^|, )blockpuzzle \\(= ${VERSION}\\)")
  message(FATAL_ERROR "blockpuzzle-tools does not depend on blockpuzzle (= ${VERSION}): ${out}")
endif()
run("dpkg-deb -f" dpkg-deb -f ${game} Depends)
foreach(lib libsdl2-2.0-0 libsqlite3-0 libcurl4 fonts-dejavu-core)
  if(NOT out MATCHES "(^|, )${lib}( |,|$)")
    message(FATAL_ERROR "blockpuzzle does not depend on ${lib}: ${out}")
  endif()
endforeach()

# Debian's checks. Infos are printed for the log; errors and warnings fail.
execute_process(COMMAND lintian --fail-on error,warning --display-info ${packages}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("lintian:\n${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings (${rc})")
endif()

set(root ${WORK}/root)
run("dpkg-deb -x" dpkg-deb -x ${game} ${root})
run("dpkg-deb -x" dpkg-deb -x ${tools} ${root})
execute_process(COMMAND desktop-file-validate ${root}/usr/share/applications/blockpuzzle.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND appstreamcli validate --no-net --pedantic ${root}/usr/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("appstreamcli:\n${out}${err}")
if(NOT rc EQUAL 0 OR "${out}" MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "appstreamcli validate found errors or warnings (${rc})")
endif()
run("the scalable icon is not well-formed XML" python3 -c "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])"
    ${root}/usr/share/icons/hicolor/scalable/apps/blockpuzzle.svg)

# The programs are stripped, and their debug sections sit in the -dbgsym
# package under their build id, where a debugger looks for them.
foreach(pair blockpuzzle:blockpuzzle blockpuzzle-sim:blockpuzzle-tools)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 program)
  list(GET pair 1 package)
  run("readelf" readelf -n -S ${root}/usr/games/${program})
  if(out MATCHES "\\.debug_info|\\.symtab")
    message(FATAL_ERROR "the packaged ${program} is not stripped")
  endif()
  if(NOT out MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "the packaged ${program} has no build id")
  endif()
  set(debug usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
  run("dpkg-deb -x" dpkg-deb -x ${WORK}/${package}-dbgsym_${VERSION}_${arch}.ddeb ${WORK}/dbgsym)
  run("readelf" readelf -S ${WORK}/dbgsym/${debug})
  if(NOT out MATCHES "\\.debug_info")
    message(FATAL_ERROR "${package}-dbgsym holds no debug sections of ${program} at ${debug}")
  endif()
endforeach()

# The packaged programs play from the unpacked tree: stripped, without the
# bundled font, they still find their data.
include(${CMAKE_CURRENT_LIST_DIR}/play_installed.cmake)
bp_play_installed(${root}/usr/games ${WORK}/run ${SCRIPT} packaged)
file(REMOVE_RECURSE ${WORK})
