// Child processes for the tests that run whole programs: fork, exec and a pipe for standard output.
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

ChildResult runChild(const std::vector<std::string>& args, void (*whileRunning)(),
                     const std::vector<std::string>& environment) {
    ChildResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        for (const std::string& e : environment)
            ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return result;
    }
    int status = 0;
    bool done = false;
    for (int rounds = 0; rounds < 3000; ++rounds) { // at most about 30 seconds
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char buffer[4096];
            ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
            if (n > 0)
                result.output.append(buffer, static_cast<size_t>(n));
        }
        if (whileRunning)
            whileRunning();
        if (!done && ::waitpid(pid, &status, WNOHANG) == pid)
            done = true;
        if (done && ::poll(&p, 1, 0) <= 0)
            break;
    }
    if (!done) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::close(pipeFds[0]);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace testing_support
