cmake_policy(SET CMP0057 NEW)
# Damaged inputs and bad setups a new user makes, one run each, from the
# fixtures in faults/ and from copies of the repository's Data/ with a folder
# missing. Each case ends soundly: a refusal with its exit code and message,
# or a run that logs the fault once and keeps the player's data.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

function(run name)
  cmake_parse_arguments(R "" "CODE;SAVE" "ARGS" ${ARGN})
  if(NOT R_SAVE)
    set(R_SAVE "${OUT}/${name}/save")
  endif()
  file(MAKE_DIRECTORY "${R_SAVE}")
  execute_process(COMMAND "${EXE}" --headless --save-dir "${R_SAVE}" ${R_ARGS}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 240)
  if(NOT rc EQUAL R_CODE)
    message(FATAL_ERROR "${name}: exit ${rc}, expected ${R_CODE}\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
  set(last_log "" PARENT_SCOPE)
  if(EXISTS "${R_SAVE}/bustlefield.log")
    file(READ "${R_SAVE}/bustlefield.log" log)
    set(last_log "${log}" PARENT_SCOPE)
  endif()
endfunction()

function(expect_in name text fragment)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: lacks '${fragment}':\n${text}")
  endif()
endfunction()

function(expect_not_in name text fragment)
  string(FIND "${text}" "${fragment}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${name}: holds '${fragment}'")
  endif()
endfunction()

# A data folder of links to Data/'s folders, without the ones named.
function(data_without dir)
  file(MAKE_DIRECTORY "${dir}")
  file(GLOB entries RELATIVE "${DATA}" "${DATA}/*")
  foreach(entry IN LISTS entries)
    if(NOT entry IN_LIST ARGN)
      file(CREATE_LINK "${DATA}/${entry}" "${dir}/${entry}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# ---- refused at start ----------------------------------------------------------------

foreach(folder Scenes Templates)
  data_without("${OUT}/no-${folder}/data" ${folder})
  run(no-${folder} CODE 2 ARGS --frames 1 --data "${OUT}/no-${folder}/data")
  expect_in(no-${folder} "${last_err}" "the folder ${folder}/ is missing")
endforeach()

file(MAKE_DIRECTORY "${OUT}/save-file-is-a-folder/save/progress.dat")
run(save-file-is-a-folder CODE 1 ARGS --frames 1)
expect_in(save-file-is-a-folder "${last_err}" "progress.dat is a folder, so the game cannot save there")

# ---- runs that report the fault and go on ------------------------------------------------

run(publisher-is-a-folder CODE 0 ARGS --frames 1 --publisher "${FAULTS}")
expect_in(publisher-is-a-folder "${last_log}" "is a folder, not a settings file; using the default platform")
expect_not_in(publisher-is-a-folder "${last_log}" "not valid JSON")

run(publisher-mistakes CODE 0 ARGS --frames 1 --publisher "${FAULTS}/publisher-mistakes.json")
foreach(member device.netState device.auditSwitch userData.persist tools.exitEndsRun pay.ready ads.sendStart
               webServices.port)
  expect_in(publisher-mistakes "${last_log}" "${member}: expected")
endforeach()

run(no-frame CODE 0 ARGS --frames 0)
expect_not_in(no-frame "${last_log}" "could not connect")

# A save holding null: kept aside, and the new game's save written beside it.
file(MAKE_DIRECTORY "${OUT}/null-save/save")
file(COPY "${FAULTS}/null-save/progress.dat" DESTINATION "${OUT}/null-save/save")
run(null-save CODE 0 ARGS --seconds 20 --seed 7)
expect_in(null-save "${last_log}" "the unreadable save was kept aside as")
file(READ "${OUT}/null-save/save/progress.dat.corrupt-1" aside)
if(NOT aside STREQUAL "null")
  message(FATAL_ERROR "null-save: the kept copy holds '${aside}'")
endif()

# A configuration that cannot be read: the park is not entered, the reload
# popup is up, and the save of an earlier run is left as it was.
run(broken-config-first-run CODE 0 SAVE "${OUT}/broken-config/save" ARGS --seconds 30 --seed 7)
file(READ "${OUT}/broken-config/save/progress.dat" before HEX)
data_without("${OUT}/broken-config/data" Configs)
file(MAKE_DIRECTORY "${OUT}/broken-config/data/Configs")
file(GLOB configs RELATIVE "${DATA}/Configs" "${DATA}/Configs/*")
foreach(entry IN LISTS configs)
  if(NOT entry STREQUAL "ConfigDataNew.json")
    file(CREATE_LINK "${DATA}/Configs/${entry}" "${OUT}/broken-config/data/Configs/${entry}" SYMBOLIC)
  endif()
endforeach()
file(COPY "${FAULTS}/broken-config/ConfigDataNew.json" DESTINATION "${OUT}/broken-config/data/Configs")
file(REMOVE "${OUT}/broken-config/save/bustlefield.log")
# The back key at ten seconds taps the popup's retry: the file is read again,
# still broken, and the popup comes back. (The key also asks the platform's
# exit, which this run's platform answers without ending it.)
run(broken-config CODE 0 SAVE "${OUT}/broken-config/save"
    ARGS --seconds 30 --seed 7 --data "${OUT}/broken-config/data" --back-key-at 600
         --publisher "${FAULTS}/exit-keeps-running.json" --screenshot "${OUT}/broken-config/screen.png")
expect_in(broken-config "${last_log}" "The built-in configuration cannot be read: the park is not entered")
expect_in(broken-config "${last_log}" "重新加载资源！")
string(REGEX MATCHALL "Popup shown: ReLoadAssetsPopup" shown "${last_log}")
list(LENGTH shown times)
if(NOT times EQUAL 2)
  message(FATAL_ERROR "broken-config: the reload popup was shown ${times} time(s), expected once and once after the retry")
endif()
expect_not_in(broken-config "${last_log}" "ParkInitialised")
file(READ "${OUT}/broken-config/save/progress.dat" after HEX)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "broken-config: the save was written over while the configuration could not be read")
endif()
