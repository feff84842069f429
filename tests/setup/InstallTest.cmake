# Installing the launcher writes the registry value that points at the installed manager, keeps the
# other lines of the registry file, and replaces its own value on a second install; the installed
# manager installs the shipped sample configuration.
# Run as: cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallTest.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/config/orvane")
set(registry "${WORK_DIR}/config/orvane/registry")
set(key "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE")
file(WRITE "${registry}" "# mine\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Other\t@\tREG_SZ\tkept\n${key}\t@\tREG_SZ\tZ:\\old\\mgr")

function(install_into prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK_DIR}/config --unset=DESTDIR
                          ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component setup --prefix "${prefix}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${output}")
  endif()
endfunction()

function(expect_registry manager)
  file(READ "${registry}" content)
  string(REPLACE "/" "\\" desktop "Z:${manager}")
  set(expected "# mine\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Other\t@\tREG_SZ\tkept\n${key}\t@\tREG_SZ\t${desktop}\n")
  if(NOT content STREQUAL expected)
    message(FATAL_ERROR "registry file:\n${content}\nexpected:\n${expected}")
  endif()
endfunction()

install_into("${WORK_DIR}/first")
expect_registry("${WORK_DIR}/first/bin/orvane-appmgr")
foreach(file bin/orvane-appmgr bin/orvane-setup share/orvane/setup/Handheld.ini)
  if(NOT EXISTS "${WORK_DIR}/first/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The installed manager installs the shipped sample configuration from its installed place: the
# device files beside it into %HOME%\Orvane\device, and a second time keeps the player's settings.
set(device "${WORK_DIR}/first/share/orvane/device")
if(NOT EXISTS "${device}/Orvane.CFG")
  file(WRITE "${device}/Orvane.CFG" "CurLanguage=English\n")
endif()
function(install_sample)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK_DIR}/home "${WORK_DIR}/first/bin/orvane-appmgr"
                          "Z:${WORK_DIR}/first/share/orvane/setup/Handheld.ini"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the manager failed on the sample: ${output}")
  endif()
endfunction()
install_sample()
file(GLOB_RECURSE source_files RELATIVE "${device}" "${device}/*")
foreach(file ${source_files})
  if(NOT EXISTS "${WORK_DIR}/home/Orvane/device/${file}")
    message(FATAL_ERROR "the sample did not install ${file}")
  endif()
endforeach()
file(WRITE "${WORK_DIR}/home/Orvane/device/Orvane.CFG" "the player's own")
install_sample()
file(READ "${WORK_DIR}/home/Orvane/device/Orvane.CFG" settings)
if(NOT settings STREQUAL "the player's own")
  message(FATAL_ERROR "the player's settings were replaced")
endif()

install_into("${WORK_DIR}/second")
expect_registry("${WORK_DIR}/second/bin/orvane-appmgr")
file(REMOVE_RECURSE "${WORK_DIR}")
