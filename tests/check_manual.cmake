# Fails when the manual page PAGE draws any warning from groff (all warnings
# on) or mandoc's lint, lacks one of the sections a user or a packager looks
# for, sends the reader elsewhere than to the installed README, leaves out
# an option that the PROGRAM's --help names, or tells another version than
# the PROGRAM's --version and the package's VERSION; and when --version
# does not tell LICENSE's copyright and the MIT licence in its second line.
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
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES SIGNALS ENVIRONMENT "EXIT STATUS"
                BUGS AUTHORS COPYRIGHT "SEE ALSO")
  if(NOT source MATCHES "\n\\.SH \"?${section}\"?\n")
    string(APPEND failures "no section ${section}\n")
  endif()
endforeach()
if(NOT source MATCHES "\n\\.SH \"SEE ALSO\"\n[^\n]*README[^\n]*\n\\.IR /usr/share/doc/fretix/README\\.md")
  string(APPEND failures "SEE ALSO does not name /usr/share/doc/fretix/README.md\n")
endif()
if(NOT source MATCHES "\n\\.SH COPYRIGHT\n[^.][^\n]*the Fretix developers\\.\n[^\n]*MIT licence")
  string(APPEND failures "COPYRIGHT does not name the Fretix developers and the MIT licence\n")
endif()
# The years and holder as LICENSE has them.
file(READ ${LICENSE} licence)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)\n" holder "${licence}")
set(holder "${CMAKE_MATCH_1}")
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE told)
if(holder STREQUAL "" OR NOT told MATCHES "^fretix ${VERSION}\nCopyright ${holder}[^\n]* MIT licence[^\n]*\n$")
  string(APPEND failures
         "the program says ${told}, the package is ${VERSION}, copyright ${holder}, under the MIT licence\n")
endif()
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
# The short options and the bare "--" that ends them, where an option line
# of the help names them: at its start or behind a comma.
string(REGEX MATCHALL "(\n  |, )(-[a-z]|--)[ ,]" short "\n${help}")
foreach(found ${short})
  string(REGEX REPLACE "^(\n  |, )(-[a-z]|--)[ ,]$" "\\2" found "${found}")
  list(APPEND options "${found}")
endforeach()
list(REMOVE_DUPLICATES options)
if(options STREQUAL "")
  string(APPEND failures "--help names no option\n")
endif()
# The section OPTIONS, up to the next one.
set(listed "")
string(FIND "${source}" "\n.SH OPTIONS\n" start)
if(start GREATER -1)
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${source}" ${start} -1 listed)
  string(FIND "${listed}" "\n.SH " end)
  string(SUBSTRING "${listed}" 0 ${end} listed)
endif()
foreach(option ${options})
  # Each an item of its own in bold, its dashes written \-.
  string(REPLACE "-" "\\\\-" written "${option}")
  if(NOT listed MATCHES "\n\\.B[IR]? [^\n]*${written}([^a-z-]|$)")
    string(APPEND failures "the page does not list ${option}\n")
  endif()
endforeach()
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT source MATCHES "^\\.TH FRETIX 1 [^\n]* \"Fretix ${version_pattern}\"")
  string(APPEND failures "the page's heading does not tell version ${VERSION}\n")
endif()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
