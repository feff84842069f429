// Map objects: the registry of kinds, the common record and records of kinds with fields of their own.
#include "game/world/MapObj.h"

#include <gtest/gtest.h>

#include "engine/core/MemoryStream.h"
#include "game/world/Location.h"
#include "game/world/SaveChunk.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/TestMapObjs.h"

namespace {

// Saves the object and reads it back through readMapObj(), which picks the class from the key in
// the record. The result is therefore a new object whose type the caller has to check.
// recordBytes, if given, receives the length of the record.
CountedRef<MapObj> roundTrip(MapObj& object, std::uint32_t* recordBytes = nullptr) {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    object.save(*stream);
    if (recordBytes)
        *recordBytes = stream->size();
    stream->seek(0);
    CountedRef<Location> continent = makeRef<Location>();
    CountedRef<MapObj> back = readMapObj(*stream, *continent);
    EXPECT_EQ(stream->tell(), stream->size()) << "the record is read to its end";
    return back;
}

TEST(MapObjRegistry, FindsEveryRegisteredKey) {
    EXPECT_EQ(&findMapObjFactory("TestPlain"), &plainTestFactory());
    EXPECT_EQ(&findMapObjFactory("TestDerived"), &derivedTestFactory());
    EXPECT_EQ(findMapObjFactory("TestField").version(), 0);
}

TEST(MapObjRegistry, UnknownKeyIsFatal) {
    // Keys are compared with their case: TestPlain is registered, testplain is not.
    EXPECT_FATAL(findMapObjFactory("testplain"), "Not found MapObj factory for <testplain>");
    CountedRef<MemoryStream> stream = MemoryStream::create();
    std::uint8_t version = 0;
    stream->write(&version, 1);
    // A record made by hand up to its key: the version byte, the length 4 as two bytes with the
    // low one first, then the four letters. The key alone is enough to fail.
    stream->write("\x04\x00Ship", 6);
    stream->seek(0);
    CountedRef<Location> continent = makeRef<Location>();
    EXPECT_FATAL(readMapObj(*stream, *continent), "Not found MapObj factory for <Ship>");
}

TEST(MapObjRecord, KindWithoutFieldsWritesTheCommonRecordOnly) {
    CountedRef<PlainTestObj> object = makeRef<PlainTestObj>();
    object->setId("Amulet");
    object->setPosition({12, -3});
    std::uint32_t bytes = 0;
    CountedRef<MapObj> back = roundTrip(*object, &bytes);
    // The version byte, a two-byte length with the nine letters of TestPlain, a two-byte length
    // with the six of Amulet, and eight bytes of position: 28 in all.
    EXPECT_EQ(bytes, 1u + 2 + 9 + 2 + 6 + 8);
    ASSERT_TRUE(dynamic_cast<PlainTestObj*>(back.get()));
    EXPECT_EQ(back->id(), "Amulet");
    EXPECT_EQ(back->position(), (Point{12, -3}));
}

TEST(MapObjRecord, KindsReadBackTheirOwnFieldsUnderTheirOwnKey) {
    CountedRef<FieldTestObj> field = makeRef<FieldTestObj>();
    field->gold = 1500;
    field->setPosition({1, 2});
    CountedRef<DerivedTestObj> derived = makeRef<DerivedTestObj>();
    derived->gold = -7;
    derived->setId("x");

    CountedRef<MapObj> fieldBack = roundTrip(*field);
    auto* asField = dynamic_cast<FieldTestObj*>(fieldBack.get());
    ASSERT_TRUE(asField);
    // Both kinds have a gold field, so the value alone would not show that the wrong factory had
    // been used.
    EXPECT_FALSE(dynamic_cast<DerivedTestObj*>(asField));
    EXPECT_EQ(asField->gold, 1500);
    EXPECT_EQ(asField->position(), (Point{1, 2}));

    CountedRef<MapObj> derivedBack = roundTrip(*derived);
    auto* asDerived = dynamic_cast<DerivedTestObj*>(derivedBack.get());
    ASSERT_TRUE(asDerived);
    // A negative amount must keep its sign through the save.
    EXPECT_EQ(asDerived->gold, -7);
    EXPECT_EQ(asDerived->id(), "x");
}

// What a kind gets without overriding anything: it fills just its own cell, is not transient,
// shows as opaque red on the overview and has no name.
TEST(MapObjDefaults, BaseBehaviour) {
    CountedRef<PlainTestObj> object = makeRef<PlainTestObj>();
    object->setPosition({4, 5});
    EXPECT_TRUE(object->occupies({4, 5}));
    EXPECT_FALSE(object->occupies({5, 4}));
    EXPECT_FALSE(object->isTransient());
    EXPECT_EQ(object->overviewColor(), 0xFFFF0000u);
    EXPECT_TRUE(object->displayName().empty());
}

} // namespace
