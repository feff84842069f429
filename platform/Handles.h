// The handheld's kernel handles: one table of open objects (files, searches, ...) and CloseHandle.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Types.h"

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(std::intptr_t(-1));

// Frees a handle of any kind; FALSE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);

namespace platform {

// What a handle stands for; each kind of handle derives its own object.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// Enters the object in the table; the table owns it until CloseHandle.
HANDLE addHandle(std::unique_ptr<KernelObject> object);
// The object behind an open handle, or null.
KernelObject* handleObject(HANDLE handle);
template <typename T> T* handleAs(HANDLE handle) {
    return dynamic_cast<T*>(handleObject(handle));
}
// The number of open handles (tests check for leaks with it).
int openHandleCount();

} // namespace platform
