# Hostile sizes and depths in the shipped data, one run each over a copy of
# Data/ with one file changed: the game logs the fault once, naming it, and
# plays on into the park.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# A data folder of links to Data/'s folders, with the named folder copied instead.
function(data_with_copy dir folder)
  file(MAKE_DIRECTORY "${dir}")
  file(GLOB entries RELATIVE "${DATA}" "${DATA}/*")
  foreach(entry IN LISTS entries)
    if(entry STREQUAL folder)
      file(COPY "${DATA}/${entry}" DESTINATION "${dir}")
    else()
      file(CREATE_LINK "${DATA}/${entry}" "${dir}/${entry}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The first occurrence of `from` in the file replaced by `to`.
function(replace_first file from to)
  file(READ "${file}" text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer holds:\n${from}")
  endif()
  string(LENGTH "${from}" length)
  string(SUBSTRING "${text}" 0 ${at} before)
  math(EXPR rest "${at} + ${length}")
  string(SUBSTRING "${text}" ${rest} -1 after)
  file(WRITE "${file}" "${before}${to}${after}")
endfunction()

function(play name data)
  file(MAKE_DIRECTORY "${OUT}/${name}/save")
  execute_process(COMMAND "${EXE}" --headless --frames 600 --data "${data}" --save-dir "${OUT}/${name}/save" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}, expected 0\n${err}")
  endif()
  set(log "${out}\n${err}" PARENT_SCOPE)
endfunction()

function(expect name log fragment count)
  string(REGEX MATCHALL "${fragment}" found "${log}")
  list(LENGTH found n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "${name}: '${fragment}' logged ${n} times, expected ${count}:\n${log}")
  endif()
endfunction()

# The main park's exit trigger 1e10 units wide: it used to abort the game.
data_with_copy("${OUT}/wide/data" Scenes)
replace_first("${OUT}/wide/data/Scenes/MainParkLevel.json"
  "\"size\": [\n        2,\n        1\n       ]\n      }\n     ],\n     \"tag\": \"ExitShop\""
  "\"size\": [\n        -1e10,\n        1\n       ]\n      }\n     ],\n     \"tag\": \"ExitShop\"")
play(wide "${OUT}/wide/data")
expect(wide "${log}" "Physics2D: the collider of ParkLayout/Exit reaches 5e\\+09 units, beyond the 1e\\+06 units a shape may reach" 1)
expect(wide "${log}" "stage ParkLevelScene reached" 1)

# 100,000 combined offer conditions in one chain, the head named by an offer:
# it used to overflow the stack.
data_with_copy("${OUT}/chain/data" Configs)
# Appended to a file row by row: a string grown 100,000 times would take minutes.
set(rows "${OUT}/chain/rows.json")
file(WRITE "${rows}" "")
foreach(i RANGE 0 99998)
  math(EXPR next "${i} + 1")
  file(APPEND "${rows}" "{\"id\":\"link_${i}\",\"left\":\"cond_new_player\",\"logicalOperator\":0,\"right\":\"link_${next}\"},")
endforeach()
file(APPEND "${rows}" "{\"id\":\"link_99999\",\"left\":\"cond_new_player\",\"logicalOperator\":0,\"right\":\"cond_new_player\"},")
file(READ "${rows}" chain)
replace_first("${OUT}/chain/data/Configs/ConfigDataNew.json" "\"offerCombinedConditions\": [" "\"offerCombinedConditions\": [${chain}")
replace_first("${OUT}/chain/data/Configs/ConfigDataNew.json" "\"conditions\": \"cond_starter\"" "\"conditions\": \"link_0\"")
play(chain "${OUT}/chain/data")
expect(chain "${log}" "offerCombinedConditions 'link_0': combined conditions nest 100000 deep, more than 256" 1)
expect(chain "${log}" "stage ParkLevelScene reached" 1)

# A developer build finds a broken effect template at start, before any
# visitor shows an emotion.
data_with_copy("${OUT}/developer/data" Templates)
file(WRITE "${OUT}/developer/data/Templates/Prefabs/Effects/EmotionAnim.json" "{\"format\": 1, \"root\": ")
file(WRITE "${OUT}/developer/publisher.json"
  "{\"files\": {\"CustomConfig.xml\": \"<root><common>0</common><debug>1</debug></root>\"}}")
play(developer "${OUT}/developer/data" --publisher "${OUT}/developer/publisher.json")
expect(developer "${log}" "\\[SceneFiles\\] Templates/Prefabs/Effects/EmotionAnim.json: not valid JSON" 1)
expect(developer "${log}" "scene and template files: 1 do not load cleanly \\(Templates/Prefabs/Effects/EmotionAnim.json\\)" 1)
expect(developer "${log}" "stage ParkLevelScene reached" 1)
