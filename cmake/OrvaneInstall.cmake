# Where the installed game's files go, and the one rule that installs its device data, which the game
# and the setup launcher's application manager both take from there.
include(GNUInstallDirs)

set(ORVANE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/orvane/device)
# The installed data from the installed program's folder: the program finds its data through it,
# wherever the prefix is.
file(RELATIVE_PATH ORVANE_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/orvane/device)

# orvane_install_device_data([COMPONENT name]): the device root the build made, without what playing
# on it in the build tree leaves there (the settings, saved games, temporary files, the single-instance
# lock and socket, random maps), with the settings template, and last the stamp that names this data.
function(orvane_install_device_data)
  cmake_parse_arguments(ARG "" "COMPONENT" "" ${ARGN})
  set(component)
  if(ARG_COMPONENT)
    set(component COMPONENT ${ARG_COMPONENT})
  endif()
  install(DIRECTORY ${PROJECT_BINARY_DIR}/device/ DESTINATION ${ORVANE_INSTALL_DATA_DIR} ${component}
          PATTERN ".*" EXCLUDE PATTERN "*.sav" EXCLUDE PATTERN "*.bak" EXCLUDE PATTERN "*.tmp" EXCLUDE
          PATTERN "OVMRG" EXCLUDE PATTERN "Orvane.CFG" EXCLUDE)
  install(FILES ${PROJECT_SOURCE_DIR}/data/Orvane.CFG DESTINATION ${ORVANE_INSTALL_DATA_DIR} ${component})
  install(CODE "set(ORVANE_DATA_DIR \"${ORVANE_INSTALL_DATA_DIR}\")" ${component})
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDataStamp.cmake ${component})
endfunction()
