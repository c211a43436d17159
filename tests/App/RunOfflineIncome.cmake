# Leaving and coming back in the running game: the first run stamps the leave
# time when it quits; a run two hours later (the time service's fixed time
# moved) measures the time away from that stamp and spends it; a third run at
# the same time finds no new absence.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/save")
file(WRITE "${OUT}/at-0h.json" "{\"webServices\": {\"time\": {\"fixedMs\": 1798761600000}}}")
file(WRITE "${OUT}/at-2h.json" "{\"webServices\": {\"time\": {\"fixedMs\": 1798768800000}}}")

function(run_game label publisher)
  execute_process(COMMAND "${EXE}" --headless --frames 300 --save-dir "${OUT}/save" --publisher "${publisher}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: bustlefield exited with ${rc}\n${err}")
  endif()
  set(log "${out}\n${err}")
  string(REGEX MATCHALL "(^|\n)E [^\n]*" errors "${log}")
  if(errors)
    message(FATAL_ERROR "${label} logged errors:${errors}")
  endif()
  set(log "${log}" PARENT_SCOPE)
endfunction()

function(expect label log line)
  string(FIND "${log}" "${line}" pos)
  if(pos LESS 0)
    message(FATAL_ERROR "${label}: the log does not show \"${line}\"\n${log}")
  endif()
endfunction()

function(expect_not label log line)
  string(FIND "${log}" "${line}" pos)
  if(NOT pos LESS 0)
    message(FATAL_ERROR "${label}: the log shows \"${line}\"\n${log}")
  endif()
endfunction()

run_game("first run" "${OUT}/at-0h.json")
# The game clock runs while the game plays: the stamp is a few seconds after the start.
expect("first run" "${log}" "[OfflineIncome]: SaveParkLastSession: parkLastSession=01/01/2027 00:00:0")
expect_not("first run" "${log}" "s away")

run_game("two hours later" "${OUT}/at-2h.json")
expect("two hours later" "${log}" "[OfflineIncome]: 获取到了时间")
expect("two hours later" "${log}" "Seconds passed (clamped): 719")
# The park report stored an income in the first run: the time away earns it
# (a new player's popup waits for the wishing-well step).
expect("two hours later" "${log}" "No offline income popup (income ")
expect_not("two hours later" "${log}" "the park earns 0 per minute")
expect("two hours later" "${log}" "SaveParkLastSession: parkLastSession=01/01/2027 02:00:0")

run_game("again at once" "${OUT}/at-2h.json")
expect("again at once" "${log}" "[OfflineIncome]: 获取到了时间")
expect_not("again at once" "${log}" "s away")
