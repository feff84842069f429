// The configuration tree.
#include "engine/core/Dispatcher.h"

#include "engine/core/FatalError.h"

namespace {
// Does not own the root: the constructor of RootDispatcher sets it and the destructor clears it.
RootDispatcher* g_root = nullptr;

// This counted reference is what keeps the root alive; the static is built at the first call.
CountedRef<RootDispatcher>& ownedRoot() {
    static CountedRef<RootDispatcher> root;
    return root;
}
} // namespace

Dispatcher::~Dispatcher() = default;

// The map's holder takes its reference to the new object before it releases the old one, so
// storing the same object again is harmless. A null object leaves the name in the map: findChild
// gives null for it, but childCount and childNames still include it.
void Dispatcher::setChild(const NarrowString& name, ConfigObject* object) {
    m_children[name] = object;
}

void Dispatcher::clear() {
    // Move the children out first: a child's destructor must not see a half-cleared map.
    auto old = std::move(m_children);
    // A moved-from map is not guaranteed to be empty, so it is cleared here. The children
    // themselves are released when `old` goes out of scope.
    m_children.clear();
}

CountedRef<ConfigObject> Dispatcher::findChild(const NarrowString& name) const {
    auto it = m_children.find(name);
    return it == m_children.end() ? nullptr : it->second;
}

NarrowString Dispatcher::firstChildName() const {
    return m_children.empty() ? NarrowString() : m_children.begin()->first;
}

// The walk looks the name up again at each step and keeps no iterator, so the tree may change
// between calls. If `name` itself was removed meanwhile, the walk ends.
NarrowString Dispatcher::nextChildName(const NarrowString& name) const {
    auto it = m_children.find(name);
    if (it == m_children.end() || ++it == m_children.end())
        return {};
    return it->first;
}

std::vector<NarrowString> Dispatcher::childNames() const {
    std::vector<NarrowString> names;
    for (const auto& child : m_children)
        names.push_back(child.first);
    return names;
}

CountedRef<Dispatcher> Dispatcher::getOrCreateChild(const NarrowString& name) {
    CountedRef<ConfigObject> child = findChild(name);
    if (child && child->asDispatcher())
        return child->asDispatcher();
    CountedRef<Dispatcher> node = makeRef<Dispatcher>();
    setChild(name, node.get());
    return node;
}

// For "Army.Units" the first pass finds the dot at 4 and looks up "Army" in this node; the second
// starts at 5, finds no dot and returns the child "Units" of that node. An empty path looks up a
// child named "".
CountedRef<ConfigObject> Dispatcher::lookupPath(const NarrowString& path) const {
    const Dispatcher* node = this;
    CountedRef<ConfigObject> current;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        NarrowString part = path.substr(start, dot == NarrowString::npos ? NarrowString::npos : dot - start);
        // Null only on the first pass, where the search starts at this node. Later `current` holds
        // the object that the raw pointer `node` refers to, and it is replaced only after
        // findChild has returned.
        if (current) {
            node = current->asDispatcher();
            if (!node)
                return nullptr;
        }
        current = node->findChild(part);
        if (!current || dot == NarrowString::npos)
            return current;
        start = dot + 1;
    }
}

// The result is a plain pointer: it must not be kept across a setChild on that name or a clear,
// either of which can free the value.
ConfigValue* Dispatcher::findValue(const Dispatcher* node, const NarrowString& path) {
    if (!node)
        return nullptr;
    CountedRef<ConfigObject> object = node->lookupPath(path);
    // The tree keeps the value alive after this reference goes.
    return object ? object->asValue() : nullptr;
}

CountedRef<Dispatcher> Dispatcher::findNode(const Dispatcher* node, const NarrowString& path) {
    if (!node)
        return nullptr;
    CountedRef<ConfigObject> object = node->lookupPath(path);
    return object ? object->asDispatcher() : nullptr;
}

RootDispatcher::RootDispatcher() {
    g_root = this;
}

RootDispatcher::~RootDispatcher() {
    // If another root was built after this one, the global already points to that one and must
    // stay.
    if (g_root == this)
        g_root = nullptr;
    // Runs after the global is cleared, so children destroyed here no longer find this root
    // through rootDispatcher.
    clear();
}

RootDispatcher* rootDispatcher() {
    return g_root;
}

RootDispatcher& createRootDispatcher() {
    // The old root goes first, so that its destructor does not clear the new one's global.
    ownedRoot().reset();
    ownedRoot() = new RootDispatcher;
    return *ownedRoot();
}

void releaseRootDispatcher() {
    ownedRoot().reset();
}

void dispatcherUsageError(const NarrowString& sourceName, const NarrowString& message) {
    fatalError("Error of dispatcher using: %s in %s", message.c_str(), sourceName.c_str());
}

void idNotFoundError(const NarrowString& sourceName, const NarrowString& id) {
    fatalError("Not found ID <%s> in %s", id.c_str(), sourceName.c_str());
}

void cantGetValueError(const NarrowString& sourceName, const NarrowString& id) {
    fatalError("Cant get value of <%s> in %s", id.c_str(), sourceName.c_str());
}
