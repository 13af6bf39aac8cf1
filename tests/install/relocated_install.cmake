# Installs the build into a fresh prefix, moves the prefix, and plays the
# first-launch tutorial and a simulator run from the moved copy, away from
# the checkout and the build: the installed programs find their data beside
# themselves, and carry no path of either tree.
#   -DBUILD=<build dir> -DSOURCE=<source dir> -DWORK=<scratch dir> -DSCRIPT=<scenario> [-DSANITIZED=ON]
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/run)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/first --strip
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${err}")
endif()
file(RENAME ${WORK}/first ${WORK}/moved)
set(P ${WORK}/moved)

foreach(f bin/blockpuzzle bin/blockpuzzle-sim share/blockpuzzle/patterns.txt share/blockpuzzle/assets/manifest.json
          share/blockpuzzle/assets/SoundStop.wav share/applications/blockpuzzle.desktop
          share/icons/hicolor/256x256/apps/blockpuzzle.png share/icons/hicolor/16x16/apps/blockpuzzle.png
          share/icons/hicolor/scalable/apps/blockpuzzle.svg)
  if(NOT EXISTS ${P}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

# A plain install keeps the display face the build copied beside the art
# (the Debian package leaves it to fonts-league-spartan).
if(EXISTS ${BUILD}/assets/fonts/LeagueSpartan-Bold.otf AND NOT EXISTS ${P}/share/blockpuzzle/assets/fonts/LeagueSpartan-Bold.otf)
  message(FATAL_ERROR "the install lacks the display face share/blockpuzzle/assets/fonts/LeagueSpartan-Bold.otf")
endif()

# A sanitizer build keeps source file names for its reports (no prefix map
# reaches them); only the shipped build is held to this.
set(programs blockpuzzle blockpuzzle-sim)
if(SANITIZED)
  set(programs)
endif()
foreach(program ${programs})
  foreach(tree ${SOURCE} ${BUILD})
    file(STRINGS ${P}/bin/${program} hits REGEX "${tree}" LIMIT_COUNT 1)
    if(hits)
      message(FATAL_ERROR "${program} carries the path ${tree}: ${hits}")
    endif()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/play_installed.cmake)
bp_play_installed(${P}/bin ${WORK}/run ${SCRIPT} moved)
file(REMOVE_RECURSE ${WORK})
