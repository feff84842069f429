# The whole orvane-setup program, headless with an input script: it lists the configurations of its
# current folder, starts the real stand-in manager with the chosen one (which installs it), and its
# exit status tells whether the manager was started.
# Run as: cmake -DSETUP=... -DAPPMGR=... -DWORK_DIR=... -P LauncherProgramTest.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/setup")
file(WRITE "${WORK_DIR}/device/Orvane.CFG" "CurLanguage=English\n")
file(WRITE "${WORK_DIR}/device/Fonts/arial.fnm" "font")
file(WRITE "${WORK_DIR}/setup/b.ini" ";Alpha device\r\nSource=..\\device\r\nDeviceRoot=..\\alpha\r\n")
file(WRITE "${WORK_DIR}/setup/a.ini" ";Zeta device\r\nSource=..\\device\r\nDeviceRoot=..\\zeta\r\n")
string(REPLACE "/" "\\" manager "Z:${APPMGR}")
set(key "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE")
file(WRITE "${WORK_DIR}/registry" "${key}\t@\tREG_SZ\t${manager}\n")

# Runs the launcher in the setup folder with `script`; checks its exit status and returns its stderr.
function(run_setup script expected_status out_stderr)
  file(WRITE "${WORK_DIR}/script.txt" "${script}")
  execute_process(COMMAND "${SETUP}" --headless --script "${WORK_DIR}/script.txt" --registry "${WORK_DIR}/registry"
                  WORKING_DIRECTORY "${WORK_DIR}/setup" RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "exit status ${status}, expected ${expected_status}, for:\n${script}\n${out}\n${err}")
  endif()
  set(${out_stderr} "${err}" PARENT_SCOPE)
endfunction()

function(wait_for file)
  foreach(i RANGE 100)
    if(EXISTS "${file}")
      return()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.05)
  endforeach()
  message(FATAL_ERROR "the manager did not install ${file}")
endfunction()

# Row 1 of the sorted list is "Zeta device", the file a.ini.
run_setup("select 1\npress OK\n" 0 err)
wait_for("${WORK_DIR}/zeta/Fonts/arial.fnm")
if(EXISTS "${WORK_DIR}/alpha")
  message(FATAL_ERROR "the other row's configuration was installed")
endif()

run_setup("press CANCEL\n" 1 err)

file(WRITE "${WORK_DIR}/registry" "# nothing registered\n")
run_setup("" 1 err)
if(NOT err MATCHES "ceAppMgr.exe not found")
  message(FATAL_ERROR "no box for the missing manager:\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
