# A short long session (--play) twice from one seed in fresh save folders: the
# tutorial followed, then the park played on by taps. Each run must exit 0 with
# its gate clean ("[Gate] clean": no request unanswered, no warning or error
# outside the gate's allow table, no identifier drawn as text, no screen left
# that cannot be closed, the park never frozen, no save with a negative
# balance), must have opened and closed screens (the world map, the task
# board, the collection, the settings and the currency explanation among
# them), must find in the save it left on the disk every tutorial step it
# finished, and the second run must act exactly as the first.
file(REMOVE_RECURSE "${OUT}")

function(play label dir)
  file(MAKE_DIRECTORY "${OUT}/${dir}")
  execute_process(COMMAND "${EXE}" --headless --play --seconds ${SECONDS} --seed ${SEED} --save-dir "${OUT}/${dir}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  set(log "${out}\n${err}")
  string(REGEX MATCHALL "\\[Gate\\] [^\n]*" gate "${log}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: bustlefield --play exited with ${rc}\n${gate}")
  endif()
  string(FIND "${log}" "[Gate] clean" clean)
  if(clean LESS 0)
    message(FATAL_ERROR "${label}: the gate is not clean:\n${gate}")
  endif()
  # The steps the play finished are read back from the save the run left on the disk.
  string(REGEX MATCH "the save on the disk holds the [0-9]+ tutorial steps reached" saved "${log}")
  if(NOT saved)
    message(FATAL_ERROR "${label}: the run's save was not checked for the tutorial steps it reached\n${gate}")
  endif()
  string(REGEX MATCHALL "\\[Player\\] frame [0-9]+: [^\n]*" actions "${log}")
  set(actions "${actions}" PARENT_SCOPE)
endfunction()

play("first run" first)
set(first "${actions}")
play("second run" second)

string(FIND "${first}" "the tutorial asks nothing more: the player plays on its own" own)
if(own LESS 0)
  message(FATAL_ERROR "the player never played past the tutorial:\n${first}")
endif()
foreach(screen "world map" "TaskBoard" "Pass" "CollectionScreen" "Settings" "CurrencyInfo" "box-opening show")
  foreach(verb opens closes)
    string(FIND "${first}" ": ${verb} ${screen}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the player never ${verb} ${screen}:\n${first}")
    endif()
  endforeach()
endforeach()
string(REGEX MATCH "opened ([0-9]+) screens and closed ([0-9]+)" counts "${first}")
if(NOT counts OR CMAKE_MATCH_1 LESS 5 OR CMAKE_MATCH_2 LESS 5)
  message(FATAL_ERROR "the player opened and closed too few screens: ${counts}")
endif()
if(NOT first STREQUAL actions)
  message(FATAL_ERROR "the same seed played differently:\n${first}\n---\n${actions}")
endif()
message(STATUS "${counts}")
