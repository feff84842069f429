// Desktop process creation over posix_spawn.
#include "platform/desktop/Process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop/DesktopPath.h"

// Turns a desktop command line into a running host process. CreateProcessA splits the line, maps
// the program's path to the host and passes both on as one request; startHostProcess gives it to
// the replacement starter if one is set, else to spawnProcess. The process id is the only link to
// the child afterwards, and waitForProcess takes it to collect the exit status.
extern char** environ;

namespace platform {

namespace {

ProcessStarter& starter() {
    static ProcessStarter current;
    return current;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The program name: quoted up to the next quote, else up to a blank; no escapes.
size_t takeProgramName(const std::string& line, std::string& name) {
    size_t i = 0;
    if (i < line.size() && line[i] == '"') {
        // For "a b" c the closing quote is at 4: the name is the 3 characters between the quotes
        // and parsing goes on at 5. Without a closing quote the rest of the line is the name.
        size_t close = line.find('"', 1);
        name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        return close == std::string::npos ? line.size() : close + 1;
    }
    while (i < line.size() && !isBlank(line[i]))
        name += line[i++];
    return i;
}

// One argument after the program name, starting at `i` (not a blank); returns the index after it.
size_t takeArgument(const std::string& line, size_t i, std::string& argument) {
    bool quoted = false;
    while (i < line.size()) {
        size_t slashes = 0;
        while (i < line.size() && line[i] == '\\') {
            ++slashes;
            ++i;
        }
        if (i < line.size() && line[i] == '"') {
            // Three backslashes and a quote give one backslash and a literal quote; two give one
            // backslash, and the quote opens or closes a group.
            argument.append(slashes / 2, '\\');
            if (slashes % 2 == 1) {
                argument += '"';
            } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                argument += '"';
                // Skips the first quote of the pair; the shared step below skips the second, and
                // the group stays open.
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
            continue;
        }
        argument.append(slashes, '\\');
        // Tested after the backslashes are added, so an argument ending in them, such as dir\,
        // keeps them.
        if (i >= line.size() || (!quoted && isBlank(line[i])))
            break;
        argument += line[i++];
    }
    return i;
}

// The regular-file test is needed because access with X_OK also succeeds for a folder that may be
// entered.
bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> arguments;
    std::string program;
    size_t i = takeProgramName(commandLine, program);
    // Added even when empty, so there is always an element 0, which CreateProcessA reads.
    arguments.push_back(program);
    while (true) {
        // takeArgument would return the same index for a blank, and this loop would not end.
        while (i < commandLine.size() && isBlank(commandLine[i]))
            ++i;
        if (i >= commandLine.size())
            break;
        std::string argument;
        i = takeArgument(commandLine, i, argument);
        arguments.push_back(argument);
    }
    return arguments;
}

std::optional<DWORD> spawnProcess(const ProcessRequest& request) {
    const std::string& hostProgram = request.hostProgram;
    if (!isExecutableFile(hostProgram))
        return std::nullopt;
    std::vector<char*> argv;
    // The pointers lead into the request's own strings, which must stay unchanged until the spawn
    // returns.
    for (const std::string& argument : request.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, not -1, and takes the path as it is, without
    // searching PATH.
    if (::posix_spawn(&pid, hostProgram.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    return static_cast<DWORD>(pid);
}

void setProcessStarter(ProcessStarter newStarter) {
    starter() = std::move(newStarter);
}

std::optional<DWORD> startHostProcess(const ProcessRequest& request) {
    if (starter())
        return starter()(request);
    return spawnProcess(request);
}

int waitForProcess(DWORD processId) {
    int status = 0;
    // Blocks until the child ends and reaps it, so a second wait for the same id gives -1, as does
    // a child ended by a signal.
    if (::waitpid(static_cast<pid_t>(processId), &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace platform

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD, LPVOID, LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION info) {
    platform::ProcessRequest request;
    request.commandLine = commandLine ? commandLine : "";
    request.arguments = platform::splitCommandLine(request.commandLine);
    auto hostProgram =
        platform::hostPathFromDesktop(applicationName ? applicationName : request.arguments[0]);
    if (!hostProgram)
        return FALSE;
    request.hostProgram = *hostProgram;
    auto processId = platform::startHostProcess(request);
    if (!processId)
        return FALSE;
    if (info)
        *info = PROCESS_INFORMATION{nullptr, nullptr, *processId, *processId};
    return TRUE;
}
