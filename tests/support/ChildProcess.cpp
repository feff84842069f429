// Child processes for the tests that run whole programs: fork, exec and a pipe for standard output.
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

// Forks and runs the program with standard output (and, when asked, standard error) on the pipe's
// writing end, which the parent closes; the child's id, or -1.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const int (&pipeFds)[2], bool withErrors) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        if (withErrors)
            ::dup2(pipeFds[1], 2);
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
    return pid;
}

} // namespace

ChildResult runChild(const std::vector<std::string>& args, void (*whileRunning)(),
                     const std::vector<std::string>& environment) {
    ChildResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    pid_t pid = spawn(args, environment, pipeFds, false);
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

StartedChild::StartedChild(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    m_pid = spawn(args, {}, pipeFds, true);
    m_fd = pipeFds[0];
}

StartedChild::~StartedChild() {
    if (m_pid > 0) {
        signal(SIGKILL);
        wait();
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

void StartedChild::signal(int number) {
    if (m_pid > 0)
        ::kill(m_pid, number);
}

void StartedChild::readAvailable(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return;
    char buffer[4096];
    ssize_t n = ::read(m_fd, buffer, sizeof(buffer));
    if (n > 0)
        m_output.append(buffer, static_cast<size_t>(n));
}

int StartedChild::wait() {
    if (m_pid <= 0)
        return -1;
    int status = 0;
    while (::waitpid(m_pid, &status, WNOHANG) != m_pid)
        readAvailable(5);
    m_pid = -1;
    // The program has ended: what is left in the pipe ends at its end.
    for (size_t before = ~size_t(0); before != m_output.size();) {
        before = m_output.size();
        readAvailable(0);
    }
    m_signalled = WIFSIGNALED(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testing_support
