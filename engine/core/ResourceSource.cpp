// Folder, package and chain sources of resources.
#include "engine/core/ResourceSource.h"

#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"

// Looks names up in a folder, a package or a chain of sources. A source that lacks a name returns
// null, which is what lets a chain go on to the next one. Folder lookups first check the name
// here, since it is joined to the folder path as plain text.
bool isContainedResourceName(const NarrowString& name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != NarrowString::npos ||
        name.find_first_of("*?") != NarrowString::npos)
        return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find_first_of("\\/", start);
        // Whole components are compared, so "a/../b" is refused while "a..b" passes.
        if (name.compare(start, end == NarrowString::npos ? NarrowString::npos : end - start, "..") == 0)
            return false;
        if (end == NarrowString::npos)
            return true;
        start = end + 1;
    }
}

CountedRef<Stream> DirectorySource::open(const NarrowString& name) {
    if (!isContainedResourceName(name))
        return nullptr;
    WideString path = m_folder + toWide(name);
    if (!fileExists(path))
        return nullptr;
    return openFileStream(toNarrow(path), 'r').get();
}

CountedRef<Stream> PackageSource::open(const NarrowString& name) {
    // Package::get treats a missing name as fatal, so has must be asked first for the chain to go
    // on.
    if (!m_package->has(name))
        return nullptr;
    return m_package->get(name);
}

CountedRef<Stream> SourceChain::open(const NarrowString& name) {
    for (auto it = m_sources.rbegin(); it != m_sources.rend(); ++it) {
        // Held for the call: a source may be removed from the chain while it opens.
        CountedRef<ResourceSource> source = *it;
        if (CountedRef<Stream> stream = source->open(name))
            return stream;
    }
    return nullptr;
}

void SourceChain::add(const CountedRef<ResourceSource>& source) {
    m_sources.push_back(source);
}

void SourceChain::remove(const NarrowString& name) {
    for (auto it = m_sources.begin(); it != m_sources.end(); ++it) {
        if ((*it)->name() == name) {
            m_sources.erase(it);
            // The erase has invalidated the iterator, so the loop must not continue.
            return;
        }
    }
}
