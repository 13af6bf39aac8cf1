# Plays the first-launch tutorial (with a screenshot) and a simulator run
# with the programs of BIN_DIR, with no variable that could point back at the
# source or build tree: installed programs find their data beside themselves.
# WHAT names the copy in the messages ("moved", "packaged").
function(bp_play_installed bin_dir run_dir script what)
  set(clean_env ${CMAKE_COMMAND} -E env --unset=BP_DATA_DIR --unset=BP_ASSET_DIR --unset=BP_SOURCE_DIR)
  file(MAKE_DIRECTORY ${run_dir})
  execute_process(COMMAND ${clean_env} ${bin_dir}/blockpuzzle --headless --data-dir ${run_dir}/data --script ${script}
                          --screenshot ${run_dir}/shot.png
                  WORKING_DIRECTORY ${run_dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${what} game exited with ${rc}:\n${err}")
  endif()
  if(NOT out MATCHES "\"typePlay\":\"Normal\"")
    message(FATAL_ERROR "the ${what} game did not finish the tutorial:\n${out}")
  endif()
  file(SIZE ${run_dir}/shot.png shot_size)
  if(shot_size LESS 20000)
    message(FATAL_ERROR "the ${what} game's screenshot is only ${shot_size} bytes: the art was not found")
  endif()

  execute_process(COMMAND ${clean_env} ${bin_dir}/blockpuzzle-sim --games 20 --seed 3 --quiet
                  WORKING_DIRECTORY ${run_dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "20 games")
    message(FATAL_ERROR "the ${what} simulator failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()
