# Compresses IN into OUT as Debian's policy asks of an installed manual
# page or changelog (gzip -9n: the same bytes from every build).
execute_process(COMMAND ${GZIP} -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip of ${IN} failed: ${status}")
endif()
