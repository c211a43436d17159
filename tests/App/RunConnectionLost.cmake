# The online guard in the running game. The web services drop the connection
# from 10 s to 230 s of a new player's run: three failed heartbeats (one a
# minute) open the lost-connection popup, which stops the park and saves; the
# back key at 230 s taps its retry, the game logs in again with the save it
# kept, and the heartbeat beats again once the services are back. A second run
# whose services answer 503 opens the maintenance popup instead.
file(REMOVE_RECURSE "${OUT}")

function(read_log dir out)
  file(READ "${dir}/bustlefield.log" log)
  set(${out} "${log}" PARENT_SCOPE)
endfunction()

function(expect_in log text what)
  string(FIND "${log}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no \"${text}\" in the log")
  endif()
endfunction()

# Where a text first occurs after a position (-1: nowhere).
function(find_after log text from out)
  string(SUBSTRING "${log}" ${from} -1 rest)
  string(FIND "${rest}" "${text}" at)
  if(NOT at EQUAL -1)
    math(EXPR at "${at} + ${from}")
  endif()
  set(${out} ${at} PARENT_SCOPE)
endfunction()

# 1. The connection drops during play and comes back.
file(MAKE_DIRECTORY "${OUT}/lost")
execute_process(COMMAND "${EXE}" --headless --follow-guide --seconds 330 --seed 20261229 --save-dir "${OUT}/lost"
                        --publisher "${DATA}/ConnectionDropsMidRun.json" --back-key-at 13800
                RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bustlefield exited with ${rc}")
endif()
read_log("${OUT}/lost" log)
string(FIND "${log}" "OnlineHeartbeat: Start" start)
if(start EQUAL -1)
  message(FATAL_ERROR "the heartbeat never started in the park")
endif()
find_after("${log}" "ProcessHeartbeatError consecutiveTimeOuts=3, LastStatus=Disconnected" ${start} lost)
if(lost EQUAL -1)
  message(FATAL_ERROR "three failed heartbeats did not declare the connection lost")
endif()
find_after("${log}" "OnParkStoppedEvent: e.popupToWaitClosing=LoseConnection" ${lost} stopped)
find_after("${log}" "Popup shown: LoseConnectionPopup" ${lost} shown)
if(stopped EQUAL -1 OR shown EQUAL -1)
  message(FATAL_ERROR "the lost connection did not stop the park behind its popup")
endif()
find_after("${log}" "Popup hidden: LoseConnectionPopup" ${shown} hidden)
find_after("${log}" "[LoseConnection] retry: the game starts again from the login" ${shown} retry)
if(hidden EQUAL -1 OR retry EQUAL -1)
  message(FATAL_ERROR "the retry did not close the popup and reset the game")
endif()
find_after("${log}" "stage ParkLevelScene reached" ${retry} again)
if(again EQUAL -1)
  message(FATAL_ERROR "the park did not load again after the retry")
endif()
# The same player goes on: the opening tutorial is not asked again.
find_after("${log}" "[TutorialController] steps to run:" ${retry} steps)
string(SUBSTRING "${log}" ${steps} 200 stepsLine)
string(FIND "${stepsLine}" "FirstBuild" fresh)
if(NOT fresh EQUAL -1)
  message(FATAL_ERROR "the park after the retry is a new player's: ${stepsLine}")
endif()
find_after("${log}" "OnlineHeartbeat: Start" ${again} restarted)
find_after("${log}" "OnlineHeartbeat: OnTimeUTCFetched LastStatus=Connected" ${again} connected)
if(restarted EQUAL -1 OR connected EQUAL -1)
  message(FATAL_ERROR "the heartbeat did not beat again once the services were back")
endif()

# 2. The servers go down for maintenance.
file(MAKE_DIRECTORY "${OUT}/maintenance")
execute_process(COMMAND "${EXE}" --headless --follow-guide --seconds 200 --seed 20261229 --save-dir "${OUT}/maintenance"
                        --publisher "${DATA}/ServersUnderMaintenance.json"
                RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bustlefield exited with ${rc} (maintenance)")
endif()
read_log("${OUT}/maintenance" log)
expect_in("${log}" "status=503" "the time service did not answer 503")
expect_in("${log}" "Popup shown: MaintenancePopup" "the maintenance popup")
string(FIND "${log}" "Popup shown: LoseConnectionPopup" wrong)
if(NOT wrong EQUAL -1)
  message(FATAL_ERROR "a server error opened the lost-connection popup")
endif()
