// Objects that read their parameters from the configuration tree, and the readers they use.
#pragma once

#include "engine/core/Dispatcher.h"

// A reader of configuration parameters that names itself in the fatal texts of a bad read
// ("DefUnit: Knights", "Spell System"). Not reference counted: classes that are hold it as a second
// base beside RefObject.
class ParamSource {
public:
    virtual ~ParamSource() = default;

    // Writes the object's name for error messages.
    virtual void name(NarrowString& out) const = 0;

    // The required readers look the key up as a direct child of the node (never as a dotted path)
    // and end the program when the node is null, the key is missing or of the wrong kind, or the
    // value has another type. The node reference is consumed: it is released on return.
    // The output is written only on success.
    void requireString(CountedRef<Dispatcher> node, const NarrowString& key, NarrowString& out) const;
    void requireInt(CountedRef<Dispatcher> node, const NarrowString& key, int& out) const;
    CountedRef<Dispatcher> requireChild(CountedRef<Dispatcher> node, const NarrowString& key) const;

private:
    NarrowString nameText() const;
    CountedRef<ConfigObject> findRequired(const Dispatcher* node, const NarrowString& key) const;
    ConfigValue* requireValue(const Dispatcher* node, const NarrowString& key) const;
};

// True (and `out` written) when `path`, dotted ("Army.Units.Size") below `node`, leads to an int
// value; false with `out` untouched for a null node, a missing path, a node or another type.
bool readOptionalInt(const Dispatcher* node, const NarrowString& path, int& out);
