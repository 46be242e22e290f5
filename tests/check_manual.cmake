# Fails when the manual page PAGE draws any warning from groff (all warnings
# on) or mandoc's lint, or lacks one of the sections a user looks for.
execute_process(COMMAND ${GROFF} -ww -z -man ${PAGE} RESULT_VARIABLE groff_status
                OUTPUT_VARIABLE groff_out ERROR_VARIABLE groff_out)
execute_process(COMMAND ${MANDOC} -Tlint -W warning ${PAGE} RESULT_VARIABLE mandoc_status
                OUTPUT_VARIABLE mandoc_out ERROR_VARIABLE mandoc_out)
file(READ ${PAGE} source)
set(failures "")
if(NOT groff_status EQUAL 0 OR NOT groff_out STREQUAL "")
  string(APPEND failures "groff (${groff_status}):\n${groff_out}")
endif()
if(NOT mandoc_status EQUAL 0 OR NOT mandoc_out STREQUAL "")
  string(APPEND failures "mandoc (${mandoc_status}):\n${mandoc_out}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES SIGNALS "EXIT STATUS")
  if(NOT source MATCHES "\n\\.SH \"?${section}\"?\n")
    string(APPEND failures "no section ${section}\n")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
