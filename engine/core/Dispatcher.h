// The configuration tree: nodes with children ordered byte-wise by name, dotted-path lookups,
// and the fatal reporters of the configuration readers.
#pragma once

#include <map>
#include <vector>

#include "engine/core/ConfigValue.h"

class Dispatcher : public ConfigObject {
public:
    ~Dispatcher() override;
    Dispatcher* asDispatcher() override { return this; }

    // Stores the object under the name, releasing what was there.
    virtual void setChild(const NarrowString& name, ConfigObject* object);
    // Removes and releases every child.
    virtual void clear();

    CountedRef<ConfigObject> findChild(const NarrowString& name) const;
    // The smallest child name, or "" for a node without children.
    NarrowString firstChildName() const;
    // The name after `name`, or "" when it is the last one or no child at all.
    NarrowString nextChildName(const NarrowString& name) const;
    // The child node of that name; a missing child or a value is replaced by a new empty node.
    CountedRef<Dispatcher> getOrCreateChild(const NarrowString& name);
    // The object at a dotted path ("Army.Units"), or null.
    CountedRef<ConfigObject> lookupPath(const NarrowString& path) const;

    size_t childCount() const { return m_children.size(); }
    // Every child name in order; unlike the first/next walk this includes a child named "".
    std::vector<NarrowString> childNames() const;

    // The value at `path` below `node` (kept alive by the tree), or null for a node or nothing.
    static ConfigValue* findValue(const Dispatcher* node, const NarrowString& path);
    static CountedRef<Dispatcher> findNode(const Dispatcher* node, const NarrowString& path);

private:
    std::map<NarrowString, CountedRef<ConfigObject>> m_children;
};

// The one global root of the main configuration: building it makes it the root, destroying it
// clears the root.
class RootDispatcher final : public Dispatcher {
public:
    RootDispatcher();
    ~RootDispatcher() override;
};

// The global root, or null before the game data is set up.
RootDispatcher* rootDispatcher();
// The one owner of the game's root: a new empty root, held until the next call or until
// releaseRootDispatcher (the previous root is released first). Parsing ov.ini into a root that
// nobody held would free it when the parse ends.
RootDispatcher& createRootDispatcher();
void releaseRootDispatcher();

// Fatal reports of the configuration readers, naming the reading object ("Spell System", ...).
[[noreturn]] void dispatcherUsageError(const NarrowString& sourceName, const NarrowString& message);
[[noreturn]] void idNotFoundError(const NarrowString& sourceName, const NarrowString& id);
[[noreturn]] void cantGetValueError(const NarrowString& sourceName, const NarrowString& id);
