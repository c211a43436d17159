# A new player's first minutes from one seed (following the guide) in a fresh
# save folder, then the analytics the run delivered, read from the sent-events
# file the local collector's answers filled ("analytics_sent.jsonl"):
# - the start-up's events once each, the loading stages in their order;
# - the events the play caused once each, their parameters in their order;
# - the soft currency adds up: the balance the last event reports is the
#   starting 500 plus what was gained minus what was spent, every spend came
#   with one CURRENCY_SOFT_SPENT, and the spends match the run's own closing
#   "Gold by reason this run:" line.
# With -DCOLLECTOR_DOWN=ON the collector refuses everything for the first
# 100 s of the run and answers after: the same events still arrive, once each.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
if(NOT SECONDS)
  set(SECONDS 150)
endif()
set(extra)
if(COLLECTOR_DOWN)
  file(WRITE "${OUT}/publisher.json"
       "{\"webServices\": {\"outages\": [{\"from\": 0, \"to\": 100, \"mode\": \"fail\", \"services\": [\"collector\"]}]}}")
  set(extra --publisher "${OUT}/publisher.json")
endif()
execute_process(COMMAND "${EXE}" --headless --follow-guide --seconds ${SECONDS} --seed 20261229 --save-dir "${OUT}/save" ${extra}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bustlefield exited with ${rc}\n${err}")
endif()
set(log "${out}\n${err}")
string(REGEX MATCHALL "(^|\n)E [^\n]*" errors "${log}")
if(errors)
  message(FATAL_ERROR "the run logged errors:${errors}")
endif()
if(COLLECTOR_DOWN)
  string(FIND "${log}" "the collector did not take an event" refused)
  string(FIND "${log}" "the collector takes events again" resumed)
  if(refused LESS 0 OR resumed LESS refused)
    message(FATAL_ERROR "the collector was not seen down and then back\n${log}")
  endif()
endif()
if(NOT EXISTS "${OUT}/save/analytics_sent.jsonl")
  message(FATAL_ERROR "no sent-events file in the save folder\n${log}")
endif()
file(STRINGS "${OUT}/save/analytics_sent.jsonl" lines)
list(LENGTH lines count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} events were delivered")
endif()

# Every line one event: its name, destination, the keys of its parameters in order.
set(names)
set(entries)
set(spent 0)
set(lastUser)
set(placed)
set(unlocked)
set(areas)
set(stages)
set(tutorialEnd)
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" name)
  string(JSON endpoint GET "${line}" endpoint)
  # The keys in the order the line holds them (CMake's own JSON reading sorts them).
  string(REGEX MATCH "\"event\":{[^}]*}" eventText "${line}")
  string(REGEX MATCHALL "\"[A-Za-z0-9_]+\":" keyTokens "${eventText}")
  set(keys)
  foreach(token IN LISTS keyTokens)
    string(REGEX REPLACE "^\"([A-Za-z0-9_]+)\":$" "\\1" key "${token}")
    if(NOT key STREQUAL "event")
      list(APPEND keys "${key}")
    endif()
  endforeach()
  # The event as the pin below reads it: its name and its parameters in order, the loading timings left out.
  set(entry "${name}")
  foreach(key IN LISTS keys)
    if(NOT key MATCHES "^(loading_time|time|realtime)$")
      string(JSON value GET "${line}" event ${key})
      string(APPEND entry " ${key}=${value}")
    endif()
  endforeach()
  list(APPEND entries "${entry}")
  string(REPLACE ";" "," keys "${keys}")
  list(APPEND names "${name}")
  string(JSON user GET "${line}" user)
  string(JSON hasSoft ERROR_VARIABLE noSoft GET "${line}" user current_soft)
  if(NOT noSoft)
    set(lastUser "${user}")
  endif()
  if(name STREQUAL "CURRENCY_SOFT_SPENT")
    if(NOT keys MATCHES "^reason,value,park_id,category")
      message(FATAL_ERROR "CURRENCY_SOFT_SPENT parameters out of order: ${keys}")
    endif()
    string(JSON value GET "${line}" event value)
    math(EXPR spent "${spent} + ${value}")
  elseif(name STREQUAL "PARK_RIDE_PLACED")
    if(NOT keys STREQUAL "ride_id,duration,type,park_id,rarity,category")
      message(FATAL_ERROR "PARK_RIDE_PLACED parameters: ${keys}")
    endif()
    string(JSON ride GET "${line}" event ride_id)
    list(APPEND placed "${ride}")
  elseif(name STREQUAL "PARK_RIDE_UNLOCKED")
    if(NOT keys STREQUAL "place,ride_id,reason,park_id,rarity,category")
      message(FATAL_ERROR "PARK_RIDE_UNLOCKED parameters: ${keys}")
    endif()
    string(JSON ride GET "${line}" event ride_id)
    list(APPEND unlocked "${ride}")
  elseif(name STREQUAL "PARK_AREA_UNLOCKED")
    if(NOT keys STREQUAL "id,order,park_id")
      message(FATAL_ERROR "PARK_AREA_UNLOCKED parameters: ${keys}")
    endif()
    string(JSON order GET "${line}" event order)
    list(APPEND areas "${order}")
  elseif(name STREQUAL "APP_LOADING_TIME_STAGE")
    if(NOT keys STREQUAL "stage,time")
      message(FATAL_ERROR "APP_LOADING_TIME_STAGE parameters: ${keys}")
    endif()
    string(JSON stage GET "${line}" event stage)
    list(APPEND stages "${stage}")
  elseif(name STREQUAL "TUTORIAL_STEP_COMPLETED")
    list(APPEND tutorialEnd "${endpoint}")
  elseif(name STREQUAL "LAUNCH_SESSION_STARTED")
    if(NOT keys STREQUAL "session_during_day,number_day,loading_time")
      message(FATAL_ERROR "LAUNCH_SESSION_STARTED parameters: ${keys}")
    endif()
  endif()
endforeach()

# The whole list, as the guide's run of this seed delivers it: an event that gameplay or analytics
# reports another way (or not at all) changes it. Only the first run is pinned; the run with the
# collector down lasts longer.
set(pinned
  "LAUNCH_FIRST_TIME config_name=0.1.0"
  "LAUNCH_SESSION_STARTED session_during_day=1 number_day=0"
  "APP_LOADING_TIME_START"
  "APP_LOADING_TIME_STAGE stage=LoadEngineSplashAndProject"
  "APP_LOADING_TIME_STAGE stage=LoginScene"
  "APP_LOADING_TIME_STAGE stage=DownLoadSettings"
  "APP_LOADING_TIME_STAGE stage=LoadGameConfig"
  "CURRENCY_HARD_GAINED reason=initial value=20"
  "APP_LOADING_TIME_STAGE stage=BaseParksScene"
  "CINEMA_ADS_READY"
  "APP_LOADING_TIME_STAGE stage=ParkLevelScene"
  "APP_LOADING_TIME_FINISH"
  "APP_LOADING_TIME_REAL"
  "PARK_AREA_UNLOCKED id=main_area_1 order=1 park_id=main"
  "PARK_RIDE_UNLOCKED place=none ride_id=builders_hut reason=none park_id=main rarity=Common category="
  "PARK_RIDE_UNLOCKED place=none ride_id=deco_bench reason=none park_id=main rarity=Common category=MENU_DECORATIONS"
  "PARK_RIDE_UNLOCKED place=none ride_id=deco_bush reason=none park_id=main rarity=Common category=MENU_DECORATIONS"
  "PARK_RIDE_UNLOCKED place=none ride_id=deco_fence reason=none park_id=main rarity=Common category=MENU_DECORATIONS"
  "PARK_RIDE_UNLOCKED place=none ride_id=deco_flowerbed reason=none park_id=main rarity=Common category=MENU_DECORATIONS"
  "PARK_RIDE_UNLOCKED place=none ride_id=deco_tree_oak reason=none park_id=main rarity=Common category=MENU_DECORATIONS"
  "PARK_RIDE_UNLOCKED place=none ride_id=entrance_main reason=none park_id=main rarity=Common category="
  "PARK_RIDE_UNLOCKED place=none ride_id=food_popcorn reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "PARK_RIDE_UNLOCKED place=none ride_id=money_vault reason=none park_id=main rarity=Common category="
  "PARK_RIDE_UNLOCKED place=none ride_id=piggy_bank reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "PARK_RIDE_UNLOCKED place=none ride_id=service_hot_tub reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "PARK_RIDE_UNLOCKED place=none ride_id=service_picnic reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "PARK_RIDE_UNLOCKED place=none ride_id=service_toilet reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "SHOP_FEATURE_APPEARED pack=fireworks park_id=main"
  "PARK_RIDE_PLACED ride_id=ride_carousel duration=0 type=Funny park_id=main rarity=Common category=Attraction"
  "TASK_BOARD_COMPLETED task_id=task_get_second_attraction task_type=Journey points=10 duration=0 set_number=1 reward_id=reward_gold_small"
  "PARK_RIDE_PLACED ride_id=ride_teacups duration=600 type=Cute park_id=main rarity=Common category=Attraction"
  "CURRENCY_SOFT_SPENT reason=upgrade_ticket value=50 park_id=main category=none category ride_id=ride_carousel"
  "AREA_EXPANSION_PREVIEW expansion_id=main_area_2 result=purchase"
  "PARK_AREA_UNLOCKED id=main_area_2 order=2 park_id=main"
  "TUTORIAL_STEP_COMPLETED"
  "TUTORIAL_STEP_COMPLETED"
  "PARK_RIDE_UNLOCKED place=none ride_id=big_show_castle reason=none park_id=main rarity=Epic category="
  "PARK_RIDE_UNLOCKED place=none ride_id=deco_light_pole reason=none park_id=main rarity=Common category=MENU_DECORATIONS"
  "PARK_RIDE_UNLOCKED place=none ride_id=food_burger reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "PARK_RIDE_UNLOCKED place=none ride_id=park_portal reason=none park_id=main rarity=Common category="
  "PARK_RIDE_UNLOCKED place=none ride_id=service_fan reason=none park_id=main rarity=Common category=MENU_DECORATIONS"
  "PARK_RIDE_UNLOCKED place=none ride_id=service_photobooth reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "PARK_RIDE_UNLOCKED place=none ride_id=service_rest_area reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "PARK_RIDE_UNLOCKED place=none ride_id=wishing_well reason=none park_id=main rarity=Common category=MENU_SERVICES"
  "CURRENCY_SOFT_SPENT reason=area_unlock value=1000 park_id=main category=none category"
  "WORLD_MAP_PRESSED source=icon park_id=main result=open"
  "WORLD_MAP_PRESSED source=none park_id=worldMap result=return"
)
if(NOT COLLECTOR_DOWN)
  string(REPLACE ";" "\n" got "${entries}")
  string(REPLACE ";" "\n" want "${pinned}")
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "the delivered events differ from the pinned list:\n${got}")
  endif()
endif()

# The start-up, once.
foreach(once LAUNCH_FIRST_TIME LAUNCH_SESSION_STARTED APP_LOADING_TIME_START APP_LOADING_TIME_FINISH APP_LOADING_TIME_REAL)
  set(seen ${names})
  list(FILTER seen INCLUDE REGEX "^${once}$")
  list(LENGTH seen n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${once} was delivered ${n} times")
  endif()
endforeach()
list(GET names 0 first)
if(NOT first STREQUAL "LAUNCH_FIRST_TIME")
  message(FATAL_ERROR "the first event was ${first}")
endif()
if(NOT stages STREQUAL "LoadEngineSplashAndProject;LoginScene;DownLoadSettings;LoadGameConfig;BaseParksScene;ParkLevelScene")
  message(FATAL_ERROR "loading stages: ${stages}")
endif()
# The play: the first two areas (the second ends the tutorial, once to each of its two services),
# the two rides the guide places, and every building an area opened, each once.
if(NOT areas STREQUAL "1;2")
  message(FATAL_ERROR "area orders: ${areas}")
endif()
if(NOT tutorialEnd STREQUAL "ADJUST;FIREBASE")
  message(FATAL_ERROR "TUTORIAL_STEP_COMPLETED went to: ${tutorialEnd}")
endif()
if(NOT placed STREQUAL "ride_carousel;ride_teacups")
  message(FATAL_ERROR "rides placed: ${placed}")
endif()
set(unique ${unlocked})
list(REMOVE_DUPLICATES unique)
list(LENGTH unlocked nUnlocked)
list(LENGTH unique nUnique)
if(NOT nUnlocked EQUAL nUnique OR nUnlocked LESS 10)
  message(FATAL_ERROR "buildings unlocked (${nUnlocked}, ${nUnique} distinct): ${unlocked}")
endif()

# The soft currency adds up.
if(NOT lastUser)
  message(FATAL_ERROR "no delivered event carried the player's balances")
endif()
string(JSON balance GET "${lastUser}" current_soft)
string(JSON gained GET "${lastUser}" total_soft_gained)
string(JSON totalSpent GET "${lastUser}" total_soft_spent)
math(EXPR expected "500 + ${gained} - ${totalSpent}")
if(NOT balance EQUAL expected)
  message(FATAL_ERROR "balance ${balance} is not 500 + gained ${gained} - spent ${totalSpent}")
endif()
if(NOT totalSpent EQUAL spent)
  message(FATAL_ERROR "the spends add up to ${spent} in CURRENCY_SOFT_SPENT but to ${totalSpent} in the totals")
endif()
string(REGEX MATCH "Gold by reason this run:[^\n]*" reasons "${log}")
string(REGEX MATCHALL "=-[0-9]+" negatives "${reasons}")
set(ledgerSpent 0)
foreach(n IN LISTS negatives)
  string(REPLACE "=-" "" n "${n}")
  math(EXPR ledgerSpent "${ledgerSpent} + ${n}")
endforeach()
if(NOT ledgerSpent EQUAL spent)
  message(FATAL_ERROR "the ledger spent ${ledgerSpent} (${reasons}) but the events report ${spent}")
endif()
if(spent LESS 1)
  message(FATAL_ERROR "the guide spent nothing: ${reasons}")
endif()
message(STATUS "${count} events delivered; spent ${spent}, balance ${balance}")
