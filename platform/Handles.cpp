// The table of open kernel handles.
#include "platform/Handles.h"

#include <map>

namespace platform {
namespace {

struct HandleTable {
    std::map<std::intptr_t, std::unique_ptr<KernelObject>> objects;
    std::intptr_t next = 0x100;
};

// Never destroyed: objects that close their handles may be destroyed after it at exit.
HandleTable& table() {
    static HandleTable* t = new HandleTable;
    return *t;
}

} // namespace

HANDLE addHandle(std::unique_ptr<KernelObject> object) {
    HandleTable& t = table();
    std::intptr_t id = t.next;
    t.next += 4; // never reused, so a stale handle never reaches a new object
    t.objects[id] = std::move(object);
    return reinterpret_cast<HANDLE>(id);
}

KernelObject* handleObject(HANDLE handle) {
    auto& objects = table().objects;
    auto it = objects.find(reinterpret_cast<std::intptr_t>(handle));
    return it == objects.end() ? nullptr : it->second.get();
}

int openHandleCount() {
    return static_cast<int>(table().objects.size());
}

} // namespace platform

BOOL CloseHandle(HANDLE handle) {
    auto& objects = platform::table().objects;
    auto it = objects.find(reinterpret_cast<std::intptr_t>(handle));
    if (it == objects.end())
        return FALSE;
    // Taken out first: an object's destructor may itself close handles.
    std::unique_ptr<platform::KernelObject> object = std::move(it->second);
    objects.erase(it);
    return TRUE;
}
