# A seeded round ends in the same state on every run, on every build and machine, and another seed
# ends elsewhere: GAME with ARGS is run RUNS times with SEED and once with SEED + 1, each in a fresh
# data folder; the hashes it prints are compared with each other and with the one stored for NAME in
# GOLDEN (unless GOLDEN is empty); every other repeat reads the assets (ASSETS, the folder beside the
# binary, which in a cross build is not where GAME's emulator wrapper lies) from a copy in another
# folder. Each autoplay total named in REQUIRE (shots, kills, rounds, ...) must be above zero in the
# compared runs (a bot that never fires repeats itself trivially), and stdout must match EXPECT when
# given. With QT_UPDATE_GOLDEN=1 in the environment the hash found is stored for NAME instead
# (`make golden-hashes`).
separate_arguments(args UNIX_COMMAND "${ARGS}")
function(hash_of seed run out)
  set(data ${WORK}/determinism_data)
  file(REMOVE_RECURSE ${data})
  # Every other repeat reads its assets from a copy elsewhere: where the build lies is not the run's.
  set(env "")
  if(run GREATER 0 AND run MATCHES "[13579]$")
    set(env ${CMAKE_COMMAND} -E env QUARRYTRAIL_ASSETS_DIR=${moved_assets})
  endif()
  execute_process(COMMAND ${env} ${GAME} --headless ${args} --seed ${seed} --data-dir ${data} --state-hash
                  OUTPUT_VARIABLE stdout RESULT_VARIABLE rc)
  file(REMOVE_RECURSE ${data})
  string(REGEX MATCH "state hash ([0-9a-f]+)" found "${stdout}")
  if(NOT rc EQUAL 0 OR NOT found)
    message(FATAL_ERROR "run ${run} with seed ${seed} failed (${rc}): ${stdout}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  if(seed EQUAL SEED AND run EQUAL 0)
    foreach(total IN LISTS REQUIRE)
      if(NOT stdout MATCHES "autoplay totals [^\n]*\"${total}\":([0-9]+)" OR CMAKE_MATCH_1 EQUAL 0)
        message(FATAL_ERROR "seed ${SEED}: no ${total} in the compared round, nothing to compare: ${stdout}")
      endif()
    endforeach()
    if(EXPECT AND NOT stdout MATCHES "${EXPECT}")
      message(FATAL_ERROR "seed ${SEED}: the run did not show '${EXPECT}': ${stdout}")
    endif()
  endif()
endfunction()

set(moved_assets ${WORK}/assets_copied_to_another_folder)
file(REMOVE_RECURSE ${moved_assets})
file(COPY ${ASSETS}/ DESTINATION ${moved_assets})

hash_of(${SEED} 0 first)

if(NOT GOLDEN)
  # no stored state to compare with in this build
elseif(DEFINED ENV{QT_UPDATE_GOLDEN} AND "$ENV{QT_UPDATE_GOLDEN}" STREQUAL "1")
  file(STRINGS ${GOLDEN} lines)
  set(text "")
  set(written FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${NAME} ")
      set(line "${NAME} ${first}")
      set(written TRUE)
    endif()
    string(APPEND text "${line}\n")
  endforeach()
  if(NOT written)
    string(APPEND text "${NAME} ${first}\n")
  endif()
  file(WRITE ${GOLDEN} "${text}")
  message(STATUS "${NAME}: stored ${first} in ${GOLDEN}")
else()
  file(STRINGS ${GOLDEN} stored REGEX "^${NAME} ")
  if(NOT stored STREQUAL "${NAME} ${first}")
    message(FATAL_ERROR "${NAME}, seed ${SEED}: ended in state ${first}, but ${GOLDEN} has '${stored}'. "
                        "If the change of outcome is meant, store the new hashes with `make golden-hashes`.")
  endif()
endif()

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
message(STATUS "seed ${SEED}: ${RUNS} runs ended in state ${first}, as stored; seed ${other} in ${different}")
