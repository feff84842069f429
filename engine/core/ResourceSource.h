// Places a resource can come from: a folder beside the program, a package, and chains of them.
#pragma once

#include <vector>

#include "engine/core/Package.h"

class ResourceSource : public RefObject {
public:
    // The resource's stream (not yet opened), or null when this source does not have it.
    virtual CountedRef<Stream> open(const NarrowString& name) = 0;

    const NarrowString& name() const { return m_name; }
    void setName(const NarrowString& name) { m_name = name; }

private:
    NarrowString m_name;
};

// A folder (device path ending in a backslash). Names that would leave the folder (a ".."
// component, an absolute path, a drive) or that hold search wildcards are never found.
class DirectorySource : public ResourceSource {
public:
    explicit DirectorySource(WideString folder) : m_folder(std::move(folder)) {}
    CountedRef<Stream> open(const NarrowString& name) override;
    const WideString& folder() const { return m_folder; }

private:
    WideString m_folder;
};

class PackageSource : public ResourceSource {
public:
    explicit PackageSource(const CountedRef<Package>& package) : m_package(package) {}
    CountedRef<Stream> open(const NarrowString& name) override;

private:
    CountedRef<Package> m_package;
};

// Asks its sources from the last added to the first: a later source shadows an earlier one.
class SourceChain : public ResourceSource {
public:
    CountedRef<Stream> open(const NarrowString& name) override;
    void add(const CountedRef<ResourceSource>& source);
    // Removes the first source whose name is exactly `name`.
    void remove(const NarrowString& name);
    size_t sourceCount() const { return m_sources.size(); }

private:
    std::vector<CountedRef<ResourceSource>> m_sources;
};

// Whether a resource name stays inside the folder it is looked up in.
bool isContainedResourceName(const NarrowString& name);
