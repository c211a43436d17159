# Runs the game headless with the account-anomaly dialog up and presses the
# back key: the dialog's button answers it.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/save")
execute_process(COMMAND "${EXE}" --headless --frames 240 --back-key-at 200 --screenshot "${OUT}/dialog.png"
                        --save-dir "${OUT}/save" --publisher "${PUBLISHER}"
                RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bustlefield exited with ${rc}")
endif()
file(READ "${OUT}/save/bustlefield.log" log)
string(FIND "${log}" "Popup shown: AccountAnomalyPopup" shown)
if(shown EQUAL -1)
  message(FATAL_ERROR "the account-anomaly dialog did not open")
endif()
string(FIND "${log}" "the back key taps the last of 1 buttons" tapped)
if(tapped EQUAL -1)
  message(FATAL_ERROR "the back key did not reach the dialog's button")
endif()
