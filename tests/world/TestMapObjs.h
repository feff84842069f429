// Test helper: map object kinds of the tests' own, registered under keys no game kind uses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/world/MapObj.h"

// The registration node of a test kind: a static one per kind, under a key no game kind uses.
template <typename T> class TestFactory : public MapObjFactory {
public:
    using MapObjFactory::MapObjFactory;
    CountedRef<MapObj> create() const override { return makeRef<T>(); }
};

// No fields of its own; its hooks run `onHook` when one is set, and log the object's id.
class PlainTestObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    bool visit() override { return false; }
    void onActivate() override { hook("activate"); }
    void onHeroMoved() override { hook("moved"); }

    std::function<void(PlainTestObj& self)> onHook;
    static std::vector<std::string> log;

private:
    void hook(const char* what);
};

// One field of its own, read after the common record.
class FieldTestObj : public MapObj {
public:
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    bool visit() override { return true; }

    int gold = 0;
};

// Derived from the kind above and registered under its own key.
class DerivedTestObj : public FieldTestObj {
public:
    const MapObjFactory& factory() const override;
};

// Never saved, as signs are not.
class TransientTestObj : public PlainTestObj {
public:
    const MapObjFactory& factory() const override;
    bool isTransient() const override { return true; }
};

const MapObjFactory& plainTestFactory();
const MapObjFactory& derivedTestFactory();
