# A fresh headless run: the base-parks context binds the emotion catalogue, the saved park
# ("main") becomes current and its emotions are listed, the starting ones unlocked.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/save")
execute_process(COMMAND "${EXE}" --headless --frames 600 --save-dir "${OUT}/save"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bustlefield exited with ${rc}")
endif()
set(all "${out}${err}")
foreach(expected
    "EmotionManager: emotion unlocked: Fun"
    "EmotionManager: emotion catalogue of 11 rows; park main: Fun "
    "Cute \"")
  string(FIND "${all}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing log line: ${expected}\n${all}")
  endif()
endforeach()
