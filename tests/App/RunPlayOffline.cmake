# A short long session (--play) whose connection drops while the game starts
# again: the web services fail from 140 s to 190 s of the run, over the midway
# restart (150 s), and the collector is down for the first 60 s. The first
# scene cannot fetch the server time and shows its no-connection tip; the
# player taps its retry until the connection is back and the park loads again.
# The gate must be clean: the failures of the services the run took down are
# excused for that cause, and the run must say so.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/save")
file(WRITE "${OUT}/publisher.json"
     "{\"webServices\": {\"outages\": [{\"from\": 0, \"to\": 60, \"mode\": \"fail\", \"services\": [\"collector\"]},"
     " {\"from\": 140, \"to\": 190, \"mode\": \"fail\"}]}}")
execute_process(COMMAND "${EXE}" --headless --play --seconds 300 --seed 2 --save-dir "${OUT}/save" --publisher "${OUT}/publisher.json"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
set(log "${out}\n${err}")
string(REGEX MATCHALL "\\[Gate\\] [^\n]*" gate "${log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bustlefield --play exited with ${rc}\n${gate}")
endif()
foreach(expected
    "the game quit (midway)"
    "opens ResetGameTip"
    "to try the connection again"
    "closes ResetGameTip"
    "[Gate] restart 1 at frame"
    "[Gate] allowed"
    "x \"Internet is not Available\""
    "x \"[Analytics] the collector did not take an event\""
    "[Gate] clean")
  string(FIND "${log}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no \"${expected}\" in the run\n${gate}")
  endif()
endforeach()
# The park came back after the tip: the restart's watch ended with the balances accounted for.
string(REGEX MATCH "\\[Gate\\] restart 1 at frame [0-9]+ \\([^)]*\\): [^\n]*every balance accounted for" watched "${log}")
if(NOT watched)
  message(FATAL_ERROR "the park did not load again after the no-connection tip\n${gate}")
endif()
