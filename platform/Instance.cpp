// The single-instance guard: a lock file and a local socket in the device root.
#include "platform/Instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/WindowSystem.h"

namespace platform {
namespace {

constexpr const char* kLockName = "/.orvane.lock";
constexpr const char* kSocketName = "/.orvane.sock";
// First of the handle values that findRemoteWindow makes up; whether a handle is remote is decided
// by the map, not by this range.
constexpr std::uintptr_t kRemoteBase = 0x7F000000;

struct InstanceState {
    std::string root;
    int lockFd = -1;
    int listenFd = -1;
    InstanceRole role = InstanceRole::Unguarded;
    std::map<std::uintptr_t, std::string> remote; // remote window handle -> class name (UTF-8 of ASCII)
    std::uintptr_t nextRemote = kRemoteBase;
};

InstanceState& inst() {
    static InstanceState s;
    return s;
}

bool socketAddress(const std::string& root, sockaddr_un& addr) {
    std::string path = root + kSocketName;
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    // The path must leave room for its terminating zero. If it does not, a first start still holds
    // the lock but cannot listen, and a second one gets no answers.
    if (path.size() >= sizeof(addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Call it only with the lock held, since it removes whatever socket file is there. A failure
// leaves listenFd at -1 and the role First: later starts still become Second, but their requests
// fail.
void startListening(InstanceState& s) {
    sockaddr_un addr{};
    if (!socketAddress(s.root, addr))
        return;
    ::unlink(addr.sun_path); // a socket left by a program that died; we hold the lock now
    // Non-blocking, so the accept loop in serviceInstanceRequests ends once no request waits.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    s.listenFd = fd;
}

// One request a line: "find CLASS" or "raise CLASS"; the answer is "yes" or "no".
std::string ask(const std::string& request) {
    sockaddr_un addr{};
    if (!socketAddress(inst().root, addr))
        return "";
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return "";
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        std::string line = request + "\n";
        if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
            char buffer[16];
            pollfd p{fd, POLLIN, 0};
            // The limit of 3000 ms holds for each wait, not for the whole answer. The other
            // program replies only when it services requests, so a busy one can let this run out.
            while (answer.find('\n') == std::string::npos && ::poll(&p, 1, 3000) > 0) {
                ssize_t n = ::read(fd, buffer, sizeof(buffer));
                if (n <= 0)
                    break;
                answer.append(buffer, static_cast<size_t>(n));
            }
        }
    }
    ::close(fd);
    auto end = answer.find('\n');
    return end == std::string::npos ? "" : answer.substr(0, end);
}

HWND localWindow(const std::string& className) {
    for (HWND h : detail::topLevelWindows()) {
        detail::Window* w = detail::find(h);
        if (w && detail::narrow(w->className) == className)
            return h;
    }
    return nullptr;
}

std::string answerRequest(const std::string& line) {
    auto space = line.find(' ');
    if (space == std::string::npos)
        return "no";
    std::string verb = line.substr(0, space);
    // The window is looked up before the verb matters: find, and any verb but raise, only reports
    // that it exists.
    HWND window = localWindow(line.substr(space + 1));
    if (!window)
        return "no";
    if (verb == "raise") {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    return "yes";
}

void serveOne(int fd) {
    std::string line;
    char buffer[256];
    pollfd p{fd, POLLIN, 0};
    // Bounds the time the message loop stands still: at most 1000 ms for each wait, and no further
    // read once 1024 bytes have come without a newline.
    while (line.find('\n') == std::string::npos && line.size() < 1024 && ::poll(&p, 1, 1000) > 0) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    auto end = line.find('\n');
    if (end != std::string::npos) {
        std::string reply = answerRequest(line.substr(0, end)) + "\n";
        ssize_t ignored = ::write(fd, reply.data(), reply.size());
        (void)ignored;
    }
    ::close(fd);
}

} // namespace

InstanceRole claimInstance(const std::string& hostRoot) {
    // An earlier claim must go first: flock treats two opens of one file as rivals even within a
    // process, so this process would otherwise find itself Second.
    releaseInstance();
    InstanceState& s = inst();
    s.root = hostRoot;
    s.lockFd = ::open((hostRoot + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (s.lockFd < 0)
        return s.role = InstanceRole::Unguarded;
    if (::flock(s.lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(s.lockFd);
        s.lockFd = -1;
        return s.role = InstanceRole::Second;
    }
    startListening(s);
    return s.role = InstanceRole::First;
}

void releaseInstance() {
    InstanceState& s = inst();
    if (s.listenFd >= 0) {
        ::close(s.listenFd);
        // The socket file goes while the lock is still held, so it cannot be the fresh socket of a
        // new first start. A second start never gets here, as it does not listen.
        sockaddr_un addr{};
        if (socketAddress(s.root, addr))
            ::unlink(addr.sun_path);
    }
    if (s.lockFd >= 0)
        ::close(s.lockFd); // closing drops the lock
    // Remote handles given out earlier are forgotten here, and their numbers start over.
    s = InstanceState{};
}

void serviceInstanceRequests() {
    InstanceState& s = inst();
    if (s.listenFd < 0)
        return;
    for (;;) {
        int fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        serveOne(fd);
    }
}

HWND findRemoteWindow(LPCWSTR className) {
    InstanceState& s = inst();
    if (s.role != InstanceRole::Second || !className)
        return nullptr;
    std::string cls = detail::narrow(className);
    if (ask("find " + cls) != "yes")
        return nullptr;
    // Each successful search makes a new handle, 0x7F000000 and then 0x7F000001, even for the same
    // class.
    std::uintptr_t id = s.nextRemote++;
    s.remote[id] = cls;
    return reinterpret_cast<HWND>(id);
}

bool isRemoteWindow(HWND window) {
    return inst().remote.count(reinterpret_cast<std::uintptr_t>(window)) != 0;
}

bool raiseRemoteWindow(HWND window) {
    auto it = inst().remote.find(reinterpret_cast<std::uintptr_t>(window));
    if (it == inst().remote.end())
        return false;
    // Only the class name is sent, so the other program searches again and may raise a different
    // window of that class.
    return ask("raise " + it->second) == "yes";
}

} // namespace platform
