# Install step: the desktop entry "orvane.desktop" from its template, with the installed program's path.
# ORVANE_DESKTOP_TEMPLATE is the template, ORVANE_BINDIR and ORVANE_APPLICATIONS_DIR folders below the
# prefix.
set(program "${CMAKE_INSTALL_PREFIX}/${ORVANE_BINDIR}/orvane")
# A path of plain characters stands as it is; any other is quoted, with the characters that the
# entry's quoting and its field codes reserve escaped.
if(program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(ORVANE_EXEC "${program}")
else()
  string(REPLACE "\\" "\\\\\\\\" quoted "${program}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(ORVANE_EXEC "\"${quoted}\"")
endif()
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ORVANE_APPLICATIONS_DIR}")
set(entry "${folder}/orvane.desktop")
message(STATUS "Installing: ${entry}")
file(MAKE_DIRECTORY "${folder}")
configure_file("${ORVANE_DESKTOP_TEMPLATE}" "${entry}.tmp" @ONLY)
file(RENAME "${entry}.tmp" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
