# A new player's five minutes of game time over the main park from one seed in
# a fresh save folder (-DSECONDS=S for another length), ending with the Gold
# balance -DEXPECT_GOLD=N (the last stay-time report's token_coin); with
# -DRUNS=2 it runs twice in two folders and both must end alike (the suite
# checks the same seed's sameness in-process, by the park's state hash: see
# SeededRunTests.cpp). With -DFOLLOW_GUIDE=ON the player
# follows the tutorial (--follow-guide): it taps what the guide frames, reads
# the texts and buys what the guide asks for once it can pay. With
# -DEXPECT_EARNING=ON the balance must also have grown past the starting 500,
# and the gold earned (every positive change of the run's closing "Gold by
# reason this run:" line) must come from visitors alone: tickets, rides, the
# exit shop's parting gifts and the popcorn stand by the way; what the tutorial
# spends on an upgrade or an area is spending, not earning.
file(REMOVE_RECURSE "${OUT}")
if(NOT SECONDS)
  set(SECONDS 300)
endif()
if(NOT RUNS)
  set(RUNS 1)
endif()

function(run_game label dir)
  file(MAKE_DIRECTORY "${OUT}/${dir}")
  set(follow)
  if(FOLLOW_GUIDE)
    set(follow --follow-guide)
  endif()
  execute_process(COMMAND "${EXE}" --headless --seconds ${SECONDS} --seed 20261229 --save-dir "${OUT}/${dir}"
                          --screenshot "${OUT}/${dir}/park.png" ${follow}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: bustlefield exited with ${rc}\n${err}")
  endif()
  set(log "${out}\n${err}")
  string(REGEX MATCHALL "(^|\n)E [^\n]*" errors "${log}")
  if(errors)
    message(FATAL_ERROR "${label} logged errors:${errors}")
  endif()
  string(FIND "${log}" "Random draws start from seed 20261229" seeded)
  if(seeded LESS 0)
    message(FATAL_ERROR "${label}: the run did not take its seed")
  endif()
  string(REGEX MATCHALL "token_coin=[0-9]+" coins "${log}")
  list(LENGTH coins n)
  if(n EQUAL 0)
    message(FATAL_ERROR "${label}: no stay-time report with the balance\n${log}")
  endif()
  list(GET coins -1 last)
  string(REPLACE "token_coin=" "" balance "${last}")
  set(balance "${balance}" PARENT_SCOPE)
  string(REGEX MATCH "Gold by reason this run:[^\n]*" reasons "${log}")
  if(NOT reasons)
    message(FATAL_ERROR "${label}: no line of the gold by reason")
  endif()
  set(reasons "${reasons}" PARENT_SCOPE)
  string(REGEX MATCHALL "\\[GuideFollower\\] [^\n]*" taps "${log}")
  set(taps "${taps}" PARENT_SCOPE)
endfunction()

run_game("first run" first)
set(first "${balance}")
set(first_taps "${taps}")
if(RUNS GREATER 1)
  run_game("second run" second)
endif()
if(FOLLOW_GUIDE)
  list(LENGTH taps tap_count)
  if(tap_count EQUAL 0)
    message(FATAL_ERROR "the new player who follows the guide tapped nothing")
  endif()
  if(NOT first_taps STREQUAL taps)
    message(FATAL_ERROR "the same seed tapped differently:\n${first_taps}\n---\n${taps}")
  endif()
  # The opening steps in order of play: open the ride, its panel, a module, the upgrade, the area
  # (the expansion step speaks once the balance covers the area, so its confirm buys at once).
  foreach(needed "on Button in the guide's hole" "on the park in the guide's hole" "on ModuleButton0 in the guide's hole"
                 "on UpgradeButton in the guide's hole" "on ExpandButtonRight in the guide's hole"
                 "on Confirm in the guide's hole")
    string(FIND "${taps}" "${needed}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the new player never tapped ${needed}:\n${taps}")
    endif()
  endforeach()
  foreach(refused "the expansion's confirm button again" "LackSoftCurrency")
    string(FIND "${taps}" "${refused}" at)
    if(NOT at LESS 0)
      message(FATAL_ERROR "the guide led the new player to an area the balance did not cover (${refused}):\n${taps}")
    endif()
  endforeach()
endif()
message(STATUS "Gold after ${SECONDS} s: ${first}")
if(NOT first EQUAL balance)
  message(FATAL_ERROR "the same seed ended with ${first} and then ${balance} Gold")
endif()
if(DEFINED EXPECT_GOLD AND NOT first EQUAL EXPECT_GOLD)
  message(FATAL_ERROR "${SECONDS} s of the seeded new player ended with ${first} Gold, not ${EXPECT_GOLD}")
endif()
if(EXPECT_EARNING AND NOT first GREATER 500)
  message(FATAL_ERROR "five minutes of a new player's park earned nothing: ${first} Gold")
endif()
message(STATUS "${reasons}")
if(EXPECT_EARNING)
  foreach(reason EntranceIncome AttractionIncome ExitShop)
    if(NOT reasons MATCHES " ${reason}=[1-9]")
      message(FATAL_ERROR "five minutes of a new player's park earned nothing through ${reason}: ${reasons}")
    endif()
  endforeach()
  # Visitors' payments only: tickets, parting gifts and the popcorn stand by the way in.
  # Spending (a negative total) is the player's; any other positive total is not earned.
  string(REGEX REPLACE " (EntranceIncome|AttractionIncome|ExitShop|FoodStandIncome)=-?[0-9]+" "" others "${reasons}")
  string(REGEX REPLACE " [A-Za-z]+=-[0-9]+" "" others "${others}")
  if(NOT others MATCHES ":$")
    message(FATAL_ERROR "gold was earned through more than the visitors' payments: ${reasons}")
  endif()
endif()
