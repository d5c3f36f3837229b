# A seeded round ends in the same state on every run, and another seed ends elsewhere:
# GAME with ARGS is run RUNS times with SEED and once with SEED + 1, each in a fresh data folder,
# and the hashes it prints are compared. Every run uses the same data folder (emptied first): its
# path is part of the state.
separate_arguments(args UNIX_COMMAND "${ARGS}")
function(hash_of seed run out)
  set(data ${WORK}/determinism_data)
  file(REMOVE_RECURSE ${data})
  execute_process(COMMAND ${GAME} --headless ${args} --seed ${seed} --data-dir ${data} --state-hash
                  OUTPUT_VARIABLE stdout RESULT_VARIABLE rc)
  file(REMOVE_RECURSE ${data})
  string(REGEX MATCH "state hash ([0-9a-f]+)" found "${stdout}")
  if(NOT rc EQUAL 0 OR NOT found)
    message(FATAL_ERROR "run ${run} with seed ${seed} failed (${rc}): ${stdout}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

hash_of(${SEED} 0 first)
foreach(run RANGE 1 ${RUNS})
  if(run EQUAL RUNS)
    break()
  endif()
  hash_of(${SEED} ${run} again)
  if(NOT again STREQUAL first)
    message(FATAL_ERROR "seed ${SEED}: run ${run} ended in state ${again}, run 0 in ${first}")
  endif()
endforeach()
math(EXPR other "${SEED} + 1")
hash_of(${other} 0 different)
if(different STREQUAL first)
  message(FATAL_ERROR "seeds ${SEED} and ${other} ended in the same state ${first}")
endif()
message(STATUS "seed ${SEED}: ${RUNS} runs ended in state ${first}; seed ${other} in ${different}")
