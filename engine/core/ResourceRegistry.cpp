// Resource chains, lookup and languages.
#include "engine/core/ResourceRegistry.h"

#include "engine/core/FatalError.h"
#include "engine/core/FileServices.h"

namespace {

// Finds resources through the chains of one registry object, which is built on first use and holds
// the common chain, the language chains and the current choice among them. Sources are made from
// folders or packages and added to a chain under their path, and languages are numbered by their
// place in the map.
ResourceRegistry& state() {
    static ResourceRegistry registry;
    return registry;
}

// The common chain for "", a language's chain for its section name, else null.
CountedRef<SourceChain> chainNamed(const NarrowString& name) {
    if (name.empty())
        return resourceRegistry().commonChain;
    auto& chains = resourceRegistry().languageChains;
    auto it = chains.find(name);
    return it == chains.end() ? nullptr : it->second;
}

// The index must lie in 0 .. languageCount() - 1: the iterator is advanced unchecked and the
// callers dereference it. Adding a section can shift the indices, since the map is ordered by
// name.
std::map<NarrowString, CountedRef<SourceChain>>::iterator languageAt(int i) {
    auto it = resourceRegistry().languageChains.begin();
    std::advance(it, i);
    return it;
}

} // namespace

ResourceRegistry& resourceRegistry() {
    return state();
}

void resetResourceRegistry() {
    // Assigns over the object in place, so references to the registry that callers hold stay
    // valid.
    state() = ResourceRegistry();
}

CountedRef<Stream> findResource(const NarrowString& name) {
    ResourceRegistry& r = resourceRegistry();
    if (r.currentLanguageChain) {
        if (CountedRef<Stream> stream = r.currentLanguageChain->open(name))
            return stream;
    }
    return r.commonChain->open(name);
}

CountedRef<Stream> openResource(const NarrowString& name) {
    CountedRef<Stream> stream = findResource(name);
    if (!stream)
        fatalError("Resource not found: %s", name.c_str());
    return stream;
}

bool resourceExists(const NarrowString& name) {
    // This is a full lookup, so a compressed package entry is inflated just to answer yes.
    return findResource(name) != nullptr;
}

void selectLanguage(const NarrowString& section) {
    ResourceRegistry& r = resourceRegistry();
    auto it = r.languageChains.find(section);
    r.currentLanguageChain = it == r.languageChains.end() ? nullptr : it->second;
}

int languageCount() {
    return static_cast<int>(resourceRegistry().languageChains.size());
}

NarrowString languageName(int i) {
    return languageAt(i)->first;
}

bool languageHasText(int i) {
    auto it = languageAt(i);
    return it->second->open(it->first + ".lng.txt") != nullptr;
}

CountedRef<ResourceSource> makeResourceSource(const NarrowString& path, SourceKind kind) {
    // The trailing backslash is needed because DirectorySource joins folder and name without a
    // separator.
    if (kind == SourceKind::Folder)
        return makeRef<DirectorySource>(appFolder() + toWide(path) + u"\\").get();
    CountedRef<Package> package = makeRef<Package>();
    package->open(currentFileOpener()->open(appFolder() + toWide(path), 'r', "Package"));
    return makeRef<PackageSource>(package).get();
}

void addResourceSource(const NarrowString& chainName, const NarrowString& path, SourceKind kind) {
    CountedRef<SourceChain> chain = chainNamed(chainName);
    if (!chain)
        return;
    // The chain drops its old source before the same file is opened again. The new one goes to the
    // end of the chain, where it is asked first, so adding a path again also raises its priority.
    chain->remove(path);
    CountedRef<ResourceSource> source = makeResourceSource(path, kind);
    // remove finds sources by this name, and makeResourceSource leaves it empty.
    source->setName(path);
    chain->add(source);
}

void removeResourceSource(const NarrowString& chainName, const NarrowString& sourceName) {
    if (CountedRef<SourceChain> chain = chainNamed(chainName))
        chain->remove(sourceName);
}
