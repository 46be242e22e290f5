# Writes OUT, the package's copyright file in Debian's machine-readable
# format, from the project's LICENSE (IN): its copyright line and its text,
# which Debian calls the Expat licence, so that the two never differ.
# CONTACT is the address of the Fretix developers.
file(READ ${IN} licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.+[^\n])\n*$")
  message(FATAL_ERROR "${IN} holds no copyright line followed by the licence's text")
endif()
set(holder "${CMAKE_MATCH_1}")
# Every line of the text one blank in, an empty line written " .".
string(REPLACE "\n" "\n " text " ${CMAKE_MATCH_2}")
string(REPLACE "\n \n" "\n .\n" text "${text}")
file(WRITE ${OUT}
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Fretix\n"
     "Upstream-Contact: The Fretix developers <${CONTACT}>\n"
     "\n"
     "Files: *\n"
     "Copyright: ${holder}\n"
     "License: Expat\n"
     "${text}\n")
