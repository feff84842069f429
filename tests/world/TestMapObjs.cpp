// Test helper: the tests' own map object kinds and their registration nodes.
#include "tests/world/TestMapObjs.h"

#include "game/world/SaveChunk.h"

namespace {

// Ties each test kind to one static registration node, which factory() returns for its objects and
// the free functions hand to the tests. Hooks of the plain kind report to a log shared by all its
// objects, and the field kind adds one number to the common record.
TestFactory<PlainTestObj> s_plainFactory("TestPlain");
TestFactory<FieldTestObj> s_fieldFactory("TestField");
TestFactory<DerivedTestObj> s_derivedFactory("TestDerived");
TestFactory<TransientTestObj> s_transientFactory("TestTransient");

} // namespace

std::vector<std::string> PlainTestObj::log;

// The entry is logged before the callback runs, so hooks that the callback sets off are logged
// after it.
void PlainTestObj::hook(const char* what) {
    log.push_back(id() + " " + what);
    if (onHook)
        onHook(*this);
}

const MapObjFactory& PlainTestObj::factory() const {
    return s_plainFactory;
}

void FieldTestObj::save(Stream& stream) {
    MapObj::save(stream);
    writeI32(stream, gold);
}

void FieldTestObj::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    gold = readI32(stream);
}

const MapObjFactory& FieldTestObj::factory() const {
    return s_fieldFactory;
}

const MapObjFactory& DerivedTestObj::factory() const {
    return s_derivedFactory;
}

const MapObjFactory& TransientTestObj::factory() const {
    return s_transientFactory;
}

const MapObjFactory& plainTestFactory() {
    return s_plainFactory;
}

const MapObjFactory& derivedTestFactory() {
    return s_derivedFactory;
}
