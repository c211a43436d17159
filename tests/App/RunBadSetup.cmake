# The executable refuses a setup it cannot run with: a clear message and an
# exit code, before anything runs (or, for the screenshot, at the end).
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/save" "${OUT}/empty-data")
file(WRITE "${OUT}/a-file" "not a folder")

function(expect name code fragment)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "${name}: exit ${rc}, expected ${code}\n${err}")
  endif()
  if(NOT "${err}" MATCHES "${fragment}")
    message(FATAL_ERROR "${name}: stderr lacks '${fragment}':\n${err}")
  endif()
endfunction()

expect("save folder under a file" 1 "save folder .* cannot be created"
       "${EXE}" --headless --frames 1 --save-dir "${OUT}/a-file/save")
expect("data folder without data" 2 "does not hold the game's data"
       "${EXE}" --headless --frames 1 --save-dir "${OUT}/save" --data "${OUT}/empty-data")
expect("window without a display" 1 "--headless"
       ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER --unset=DISPLAY --unset=WAYLAND_DISPLAY
       "${EXE}" --save-dir "${OUT}/save")
expect("unwritable screenshot" 1 "Screenshot: could not write"
       "${EXE}" --headless --frames 5 --save-dir "${OUT}/save" --screenshot "${OUT}/no-such-folder/out.png")
