# Plays a small compare, then redoes its figures from the per-game file
# with scripts/sim-redo; the same with A and B swapped in that file must fail.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/b.json "{\"score_line_1\": \"18\", \"score_line_2\": \"48\"}")
execute_process(COMMAND ${SIM} --games 300 --seed 2 --quiet --compare ${WORK}/b.json --json ${WORK}/ab.json
                        --games-csv ${WORK}/games.csv
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "blockpuzzle-sim ended with ${status}")
endif()
execute_process(COMMAND ${PYTHON} ${REDO} ${WORK}/ab.json ${WORK}/games.csv RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the figures were not redone:\n${out}")
endif()
file(READ ${WORK}/games.csv games)
string(REPLACE "\nA," "\nX," games "${games}")
string(REPLACE "\nB," "\nA," games "${games}")
string(REPLACE "\nX," "\nB," games "${games}")
file(WRITE ${WORK}/swapped.csv "${games}")
execute_process(COMMAND ${PYTHON} ${REDO} ${WORK}/ab.json ${WORK}/swapped.csv RESULT_VARIABLE status OUTPUT_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "swapped A and B were taken for the report's")
endif()
