# One paid product through every ending of its order, in real processes on one
# save folder: the first run buys it as the player does (--buy) and the
# emulated platform answers as CASE says, or the process is killed at a named
# step (--kill-at); the next runs start on the same folders. At the end the
# product is delivered exactly once (the balances a plain successful purchase
# ends with), its order is reported once and no longer listed, and a further
# start replays nothing. A cancelled or failed order delivers nothing.
#
#   cmake -DEXE=bustlefield -DOUT=dir -DPRODUCT=Gems1 [-DCASES=success;kill-delivery-saved] -P RunPurchase.cmake
#
# The cases, each on a save folder of its own, success first (it gives what a
# delivery holds): success, cancel, fail, lost (paid, the answer never comes),
# and kill-STEP with STEP each of --kill-at's steps. -DEXPECT_BALANCE_CHANGE=ON
# for a product that pays a currency; -DPAST_TUTORIAL=folder for one a live
# offer sells (see below); -DDELIVERED_AT_REPLAY=ON for one whose
# fresh purchase nothing delivers (the piggy bank's jar bought outside its
# popup, which only the replay at the next start pays out).
if(NOT EXE OR NOT OUT OR (NOT PRODUCT AND NOT MAKE_PLAYER))
  message(FATAL_ERROR "EXE, OUT and PRODUCT (or MAKE_PLAYER) are needed")
endif()
if(NOT CASES)
  set(CASES success cancel fail lost kill-order-paid kill-delivery-unsaved kill-delivery-saved kill-delivery-reported)
endif()
if(NOT MAKE_PLAYER)
  file(REMOVE_RECURSE "${OUT}")
endif()
file(MAKE_DIRECTORY "${OUT}")
set(SECONDS 6)

# A fixed server time, so the runs' offers and timers are the same each time.
function(write_publisher file result)
  file(WRITE "${file}" "{\"pay\": {\"result\": \"${result}\"}, \"webServices\": {\"time\": {\"fixedMs\": 1798761600000}}}")
endfunction()
write_publisher("${OUT}/success.json" "Paysuccess")
write_publisher("${OUT}/cancel.json" "Paycancel")
write_publisher("${OUT}/fail.json" "Payfail")
write_publisher("${OUT}/lost.json" "lost")

# run(label save publisher expect_killed args...): the run's log in ${label}_log.
function(run label save publisher killed)
  execute_process(COMMAND "${EXE}" --headless --seconds ${SECONDS} --save-dir "${save}" --publisher "${publisher}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  set(log "${out}\n${err}")
  file(WRITE "${save}-${label}.log" "${log}")
  set(${label}_killed OFF PARENT_SCOPE)
  if(killed STREQUAL "MAYBE" AND rc EQUAL 0)
    # Not killed: the step was not reached in this run.
  elseif(killed STREQUAL "MAYBE" OR killed)
    if(rc EQUAL 0 OR NOT log MATCHES "\\[KillPoint\\] [^\n]*: the process is killed here")
      message(FATAL_ERROR "${label}: the run was not killed at its step (exit ${rc}); see ${save}-${label}.log")
    endif()
    set(${label}_killed ON PARENT_SCOPE)
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: bustlefield exited with ${rc}; see ${save}-${label}.log")
  endif()
  set(${label}_log "${log}" PARENT_SCOPE)
endfunction()

# The balances of the last statistics line of a run: what its save holds.
function(balances label log outvar)
  string(REGEX MATCHALL "self_stay_time\", \\{[^}]*\\}" lines "${log}")
  list(LENGTH lines n)
  if(n EQUAL 0)
    message(FATAL_ERROR "${label}: no balances were logged; see ${save}-${label}.log")
  endif()
  list(GET lines -1 last)
  # Gold is left out: the visitors pay it as the park runs.
  string(REGEX MATCH "token_diamond=[0-9]+, token_candy=[0-9]+, star=[0-9]+" found "${last}")
  set(${outvar} "${found}" PARENT_SCOPE)
endfunction()

function(count_of text fragment outvar)
  string(REGEX MATCHALL "${fragment}" hits "${text}")
  list(LENGTH hits n)
  set(${outvar} ${n} PARENT_SCOPE)
endfunction()

function(listed_orders save outvar)
  set(text "[]")
  if(EXISTS "${save}/publisher/orders.json")
    file(READ "${save}/publisher/orders.json" text)
  endif()
  set(${outvar} "${text}" PARENT_SCOPE)
endfunction()

# The player who buys: a new one, or (-DPAST_TUTORIAL=folder, for the products
# live offers sell, which the opening tutorial holds back) one who followed the
# tutorial's guide for seven minutes, made once by -DMAKE_PLAYER=ON into
# OUT/player (its balances in OUT/player.balances), every case starting from a
# copy of that save folder. Its balances, untouched by any purchase, are what
# a cancelled or failed order ends with.
if(MAKE_PLAYER)
  file(REMOVE_RECURSE "${OUT}/player")
  execute_process(COMMAND "${EXE}" --headless --follow-guide --seconds 420 --seed 20261229 --save-dir "${OUT}/player"
                          --publisher "${OUT}/success.json"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the tutorial run exited with ${rc}\n${err}")
  endif()
  balances(player "${out}\n${err}" untouched)
  file(WRITE "${OUT}/player.balances" "${untouched}")
  message(STATUS "a player past the tutorial in ${OUT}/player: ${untouched}")
  return()
endif()
if(PAST_TUTORIAL)
  if(NOT EXISTS "${PAST_TUTORIAL}.balances")
    message(FATAL_ERROR "no player past the tutorial in ${PAST_TUTORIAL}")
  endif()
  file(READ "${PAST_TUTORIAL}.balances" untouched)
else()
  set(untouched "token_diamond=20, token_candy=20, star=0")
endif()

# The plain successful purchase first: what the product gives.
function(play_case case)
  set(save "${OUT}/${case}")
  set(third_log "")
  if(PAST_TUTORIAL)
    file(COPY "${PAST_TUTORIAL}/" DESTINATION "${save}")
  endif()
  if(case STREQUAL "success" OR case STREQUAL "cancel" OR case STREQUAL "fail")
    run(first "${save}" "${OUT}/${case}.json" OFF --buy ${PRODUCT}@1)
  elseif(case STREQUAL "lost")
    run(first "${save}" "${OUT}/lost.json" OFF --buy ${PRODUCT}@1)
  elseif(case MATCHES "^kill-(.+)$")
    # The run that delivers is killed at the step: the buying run, or for a
    # product only the replay delivers (the piggy bank's jar bought outside
    # its popup), the next start.
    set(step ${CMAKE_MATCH_1})
    set(maybe ON)
    if(DELIVERED_AT_REPLAY)
      set(maybe MAYBE)
    endif()
    run(first "${save}" "${OUT}/success.json" ${maybe} --buy ${PRODUCT}@1 --kill-at ${step})
    if(NOT first_killed)
      run(replay "${save}" "${OUT}/success.json" ON --kill-at ${step})
      set(first_log "${first_log}\n${replay_log}")
    endif()
  else()
    message(FATAL_ERROR "unknown case ${case}")
  endif()
  if(case STREQUAL "cancel" OR case STREQUAL "fail")
    # Nothing was paid: the run itself shows the end.
    set(last_log "${first_log}")
    set(all "${first_log}")
  else()
    run(second "${save}" "${OUT}/success.json" OFF)
    run(third "${save}" "${OUT}/success.json" OFF)
    set(last_log "${third_log}")
    set(all "${first_log}\n${second_log}\n${third_log}")
  endif()
  balances(${case} "${last_log}" final)
  listed_orders("${save}" listed)
  count_of("${all}" "\\[PurchaseManager\\] order [^ ]+ reported" reports)
  count_of("${third_log}" "\\[PurchaseManager\\] order [^ ]+ delivered" delivered_late)
  count_of("${third_log}" "pay 补单回调 status" replayed_late)
  if(case STREQUAL "cancel" OR case STREQUAL "fail")
    if(NOT final STREQUAL untouched)
      message(FATAL_ERROR "${PRODUCT} ${case}: nothing paid must give nothing, but the balances are ${final} (before: ${untouched})")
    endif()
    if(NOT reports EQUAL 0)
      message(FATAL_ERROR "${PRODUCT} ${case}: an order nobody paid was reported ${reports} times")
    endif()
  else()
    if(case STREQUAL "success")
      set(delivered "${final}" PARENT_SCOPE)
      if(final STREQUAL untouched AND EXPECT_BALANCE_CHANGE)
        message(FATAL_ERROR "${PRODUCT} success: the purchase changed no balance (${final})")
      endif()
    elseif(NOT final STREQUAL delivered)
      message(FATAL_ERROR "${PRODUCT} ${case}: delivered once gives ${delivered}, but the save holds ${final} (nothing bought: ${untouched})")
    endif()
    if(NOT reports EQUAL 1)
      message(FATAL_ERROR "${PRODUCT} ${case}: the order was reported ${reports} times, not once")
    endif()
  endif()
  if(NOT listed MATCHES "^\\[\\]$")
    message(FATAL_ERROR "${PRODUCT} ${case}: the platform still lists ${listed}")
  endif()
  if(delivered_late GREATER 0 OR replayed_late GREATER 0)
    message(FATAL_ERROR "${PRODUCT} ${case}: the third start delivered or replayed an order again")
  endif()
  message(STATUS "${PRODUCT} ${case}: ${final}, reported ${reports} time(s), nothing listed")
endfunction()

foreach(case IN LISTS CASES)
  play_case(${case})
endforeach()
