// One program per device root: a lock and a socket in the root let a second start find the first window.
#pragma once

#include <string>

#include "platform/Types.h"

namespace platform {

enum class InstanceRole { First, Second, Unguarded };

// Claims the device root (a host folder) for this process. First: this process holds the lock and
// answers later starts. Second: another process holds it; FindWindowW then asks that process.
// Unguarded: the lock could not be made (the root is not writable); the program runs alone.
InstanceRole claimInstance(const std::string& hostRoot);
void releaseInstance();

// Answers waiting requests of later starts (the message loop calls it).
void serviceInstanceRequests();

// A window of the program that holds the root, found by class name; null when there is none.
HWND findRemoteWindow(LPCWSTR className);
bool isRemoteWindow(HWND window);
// Brings that window to the front; false when the other program did not answer.
bool raiseRemoteWindow(HWND window);

} // namespace platform
