# Install step: records the application manager's path in the desktop registry file, the value the
# launcher reads. ORVANE_MANAGER is the installed manager's host path.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS "Registry value not written: staged install (DESTDIR)")
  return()
endif()

if("$ENV{XDG_CONFIG_HOME}" MATCHES "^/")
  set(registry "$ENV{XDG_CONFIG_HOME}/orvane/registry")
else()
  set(registry "$ENV{HOME}/.config/orvane/registry")
endif()

set(key "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE")
set(key_pattern "HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\CEAPPMGR\\.EXE")
# The manager as a desktop path: the host's root is drive Z:.
string(REPLACE "/" "\\" manager "Z:${ORVANE_MANAGER}")

set(content "")
if(EXISTS "${registry}")
  file(READ "${registry}" content)
endif()
# Earlier values of ours go (each line seen with the line end before it); every other line stays.
string(REGEX REPLACE "\n${key_pattern}\t@\t[^\n]*" "" content "\n${content}")
string(REGEX REPLACE "^\n" "" content "${content}")
if(NOT content STREQUAL "" AND NOT content MATCHES "\n$")
  string(APPEND content "\n")
endif()
string(APPEND content "${key}\t@\tREG_SZ\t${manager}\n")

get_filename_component(folder "${registry}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${registry}.new" "${content}")
file(RENAME "${registry}.new" "${registry}")
message(STATUS "Registry: ${registry}: application manager ${manager}")
