// Desktop process creation: CreateProcessA starts a program directly (never through a shell), with
// the arguments split from a desktop command line the way desktop programs split theirs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DesktopTypes.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct STARTUPINFOA {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
};
using LPSTARTUPINFOA = STARTUPINFOA*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;

// Starts `applicationName` (a desktop path; when null, the first argument of the command line)
// with the arguments of `commandLine` and returns at once. Environment and current directory are
// always the caller's. FALSE when the program does not exist, is no executable file or does not start.
// The handles in `info` are null: nothing needs closing.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION info);

namespace platform {

// Splits a desktop command line into arguments: blanks and tabs separate; double quotes group
// and are removed; 2n backslashes before a quote become n and the quote groups, 2n+1 become n and a
// literal quote; inside quotes "" is a literal quote; other backslashes are literal. The first
// argument (the program) ends at the next quote when quoted, else at a blank, without escapes.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

// One process to start: the host program, the desktop command line as given, and its arguments
// (the first is the program's own name).
struct ProcessRequest {
    std::string hostProgram;
    std::string commandLine;
    std::vector<std::string> arguments;
};

// What starts a process; returns the process id, or nothing on failure. Tests replace it to see
// what would be started.
using ProcessStarter = std::function<std::optional<DWORD>(const ProcessRequest& request)>;
void setProcessStarter(ProcessStarter starter); // an empty starter restores the real one
std::optional<DWORD> startHostProcess(const ProcessRequest& request);
// The real starter: posix_spawn of the program with the arguments, no shell.
std::optional<DWORD> spawnProcess(const ProcessRequest& request);

// Waits for a process started here and returns its exit status (-1 when it did not exit normally).
int waitForProcess(DWORD processId);

} // namespace platform
