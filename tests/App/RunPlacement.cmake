# The main park's level through placement in the running game: a new player's
# park gets its starting attractions, every saved attraction is placed in its
# slot before AllParkBuildingsPlaced, and a second run over the same save
# places them again from the save without granting anything new.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/save")

function(run_game label)
  execute_process(COMMAND "${EXE}" --headless --frames 400 --save-dir "${OUT}/save"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: bustlefield exited with ${rc}\n${err}")
  endif()
  set(log "${out}\n${err}" PARENT_SCOPE)
endfunction()

function(expect_in_order label log)
  set(at -1)
  foreach(line IN LISTS ARGN)
    string(FIND "${log}" "${line}" pos)
    if(pos LESS 0)
      message(FATAL_ERROR "${label}: the log does not show \"${line}\"\n${log}")
    endif()
    if(NOT pos GREATER at)
      message(FATAL_ERROR "${label}: \"${line}\" is logged out of order\n${log}")
    endif()
    set(at ${pos})
  endforeach()
endfunction()

run_game("first run")
expect_in_order("first run" "${log}"
  "[SlotsManager] a new park starts with ride_carousel in Slot 1"
  "[SlotsManager] placed ride_carousel in Slot 1"
  "[SlotsManager] placed ride_teacups in Slot 2"
  "[SlotsManager] AllParkBuildingsPlaced main (2 building(s) in slots)")
string(REGEX MATCHALL "(^|\n)E [^\n]*" errors "${log}")
if(errors)
  message(FATAL_ERROR "first run logged errors:${errors}")
endif()

run_game("second run")
string(FIND "${log}" "a new park starts with" granted)
if(NOT granted LESS 0)
  message(FATAL_ERROR "second run: the starting attractions were granted again\n${log}")
endif()
expect_in_order("second run" "${log}"
  "[SlotsManager] placed ride_carousel in Slot 1"
  "[SlotsManager] placed ride_teacups in Slot 2"
  "[SlotsManager] AllParkBuildingsPlaced main (2 building(s) in slots)")
