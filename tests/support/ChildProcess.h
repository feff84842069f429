// Starts a program with arguments (no shell) and collects its exit status and standard output.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    int status = -1; // the exit status, or -1 when it did not exit normally
    std::string output;
};

// Starts the program; `whileRunning` is called repeatedly (every few milliseconds) until it ends.
// `environment` entries ("NAME=value") are added to the child's environment.
ChildResult runChild(const std::vector<std::string>& args, void (*whileRunning)() = nullptr,
                     const std::vector<std::string>& environment = {});

// A program that runs while the test goes on, with its standard output and error in one pipe; the test
// may end it with a signal. The destructor kills a program still running and waits for it.
class StartedChild {
public:
    explicit StartedChild(const std::vector<std::string>& args);
    ~StartedChild();
    StartedChild(const StartedChild&) = delete;
    StartedChild& operator=(const StartedChild&) = delete;

    bool started() const { return m_pid > 0; }
    void signal(int number);
    // Waits for the end, reading the output to its end; the exit status, or -1 after a signal.
    int wait();
    const std::string& output() const { return m_output; }
    // Whether a signal ended it (known once `wait` returned).
    bool signalled() const { return m_signalled; }

private:
    void readAvailable(int timeoutMs);

    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_output;
    bool m_signalled = false;
};

} // namespace testing_support
