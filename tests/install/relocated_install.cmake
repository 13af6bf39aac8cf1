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
          share/icons/hicolor/256x256/apps/blockpuzzle.png)
  if(NOT EXISTS ${P}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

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

# No variable that could point back at the trees.
set(clean_env ${CMAKE_COMMAND} -E env --unset=BP_DATA_DIR --unset=BP_ASSET_DIR --unset=BP_SOURCE_DIR)
execute_process(COMMAND ${clean_env} ${P}/bin/blockpuzzle --headless --data-dir ${WORK}/run/data --script ${SCRIPT}
                        --screenshot ${WORK}/run/shot.png
                WORKING_DIRECTORY ${WORK}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the moved game exited with ${rc}:\n${err}")
endif()
if(NOT out MATCHES "\"typePlay\":\"Normal\"")
  message(FATAL_ERROR "the moved game did not finish the tutorial:\n${out}")
endif()
file(SIZE ${WORK}/run/shot.png shot_size)
if(shot_size LESS 20000)
  message(FATAL_ERROR "the moved game's screenshot is only ${shot_size} bytes: the art was not found")
endif()

execute_process(COMMAND ${clean_env} ${P}/bin/blockpuzzle-sim --games 20 --seed 3 --quiet
                WORKING_DIRECTORY ${WORK}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0 OR NOT out MATCHES "20 games")
  message(FATAL_ERROR "the moved simulator failed (${rc}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
