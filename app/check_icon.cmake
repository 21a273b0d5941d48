# Runs the icon generator and compares its output with the committed app/kapelu.ico.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the icon generator failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "app/kapelu.ico is not what scripts/make_icon.py draws: run it and commit the result")
endif()
