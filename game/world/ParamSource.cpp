// The configuration readers of parameter sources and their fatal reports.
#include "game/world/ParamSource.h"

NarrowString ParamSource::nameText() const {
    NarrowString text;
    name(text);
    return text;
}

// The child of `key`, or null; a null node is reported before any key is looked at.
CountedRef<ConfigObject> ParamSource::findRequired(const Dispatcher* node, const NarrowString& key) const {
    if (!node)
        dispatcherUsageError(nameText(), "Empty dispatcher");
    return node->findChild(key);
}

// A missing child and a node where a value belongs get the same report.
ConfigValue* ParamSource::requireValue(const Dispatcher* node, const NarrowString& key) const {
    CountedRef<ConfigObject> child = findRequired(node, key);
    if (!child || !child->asValue())
        idNotFoundError(nameText(), key);
    // The node holds the value for as long as the caller holds the node.
    return child->asValue();
}

void ParamSource::requireString(CountedRef<Dispatcher> node, const NarrowString& key,
                                NarrowString& out) const {
    NarrowString text;
    if (!requireValue(node.get(), key)->getString(text))
        cantGetValueError(nameText(), key);
    out = text;
}

void ParamSource::requireInt(CountedRef<Dispatcher> node, const NarrowString& key, int& out) const {
    int value = 0;
    if (!requireValue(node.get(), key)->getInt(value))
        cantGetValueError(nameText(), key);
    out = value;
}

CountedRef<Dispatcher> ParamSource::requireChild(CountedRef<Dispatcher> node, const NarrowString& key) const {
    CountedRef<ConfigObject> child = findRequired(node.get(), key);
    if (!child || !child->asDispatcher())
        idNotFoundError(nameText(), key);
    return child->asDispatcher();
}

bool readOptionalInt(const Dispatcher* node, const NarrowString& path, int& out) {
    ConfigValue* value = Dispatcher::findValue(node, path);
    int read = 0;
    if (!value || !value->getInt(read))
        return false;
    out = read;
    return true;
}
