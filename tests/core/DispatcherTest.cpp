// The configuration tree: ordering, paths, replacement, typed reads and the readers' fatal texts.
#include "engine/core/Dispatcher.h"

#include <gtest/gtest.h>

#include "tests/support/FatalCatcher.h"

namespace {

// Exercises the configuration tree without the parser: children in byte order, lookup by dotted
// path, nodes taking the place of values, and the typed values at the leaves. The tree tests start
// from this small fixture, which has one nested node and an int, a string and a float, under names
// in both cases. Children are counted references, so a part taken out of the tree lives on by
// itself. The remaining tests cover conversion to and from text, the readers' fatal messages and
// the global root pointer.
CountedRef<Dispatcher> tree() {
    auto root = makeRef<Dispatcher>();
    root->getOrCreateChild("Army")->setChild("Units", new IntValue(5));
    root->setChild("a", new StringValue("x"));
    root->setChild("B", new FloatValue(0.5f));
    return root;
}

TEST(Dispatcher, IteratesInByteOrder) {
    auto root = tree();
    std::vector<NarrowString> names;
    // The walk carries a name, not an iterator: nextChildName() looks for the name it is given and
    // answers with an empty one at the end or when that name is unknown. Capitals have lower byte
    // values, so B comes before a.
    for (auto n = root->firstChildName(); !n.empty(); n = root->nextChildName(n))
        names.push_back(n);
    EXPECT_EQ(names, (std::vector<NarrowString>{"Army", "B", "a"}));
    EXPECT_EQ(root->nextChildName("nope"), "");
    EXPECT_EQ(makeRef<Dispatcher>()->firstChildName(), "");
}

// findValue() and findNode() each answer null for the other kind. "a.b" fails because a is a value
// and cannot be stepped into, and the doubled dot asks for a child with an empty name.
TEST(Dispatcher, PathLookups) {
    auto root = tree();
    struct Case {
        const char* path;
        bool value;
        bool node;
    } cases[] = {
        {"Army.Units", true, false}, {"Army", false, true},         {"a.b", false, false},
        {"Army.Nope", false, false}, {"Army..Units", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dispatcher::findValue(root.get(), c.path) != nullptr, c.value) << c.path;
        EXPECT_EQ(bool(Dispatcher::findNode(root.get(), c.path)), c.node) << c.path;
    }
    // The empty path is an ordinary name. It found nothing above only because no child was called
    // that.
    root->setChild("", new IntValue(1));
    EXPECT_NE(Dispatcher::findValue(root.get(), ""), nullptr);
    EXPECT_EQ(Dispatcher::findValue(nullptr, "a"), nullptr);
}

TEST(Dispatcher, GetOrCreateReplacesAValueWithANode) {
    auto root = tree();
    auto node = root->getOrCreateChild("a");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->childCount(), 0u);
    EXPECT_EQ(Dispatcher::findValue(root.get(), "a"), nullptr);
    // A second call finds the node made by the first instead of replacing it again.
    EXPECT_EQ(root->getOrCreateChild("a").get(), node.get());
}

TEST(Dispatcher, SubtreeOutlivesItsReplacement) {
    auto root = tree();
    auto army = Dispatcher::findNode(root.get(), "Army");
    // The root lets go of its children here, and the reference in army is what keeps the subtree
    // alive.
    root->clear();
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_NE(Dispatcher::findValue(army.get(), "Units"), nullptr);
}

TEST(ConfigValue, TypedReadsNeverConvert) {
    IntValue i(7);
    float f = 3;
    NarrowString s = "keep";
    EXPECT_FALSE(i.getFloat(f));
    EXPECT_EQ(f, 3);
    EXPECT_FALSE(i.getString(s));
    EXPECT_EQ(s, "keep");
    EXPECT_FALSE(i.setFloat(1));
    int n = 0;
    EXPECT_TRUE(i.getInt(n));
    EXPECT_EQ(n, 7);
    // Filled beforehand so that the clearing shows: a failed getObject() empties its target,
    // whereas the failed number and string reads above leave theirs as they were.
    CountedRef<ConfigObject> o(new IntValue);
    EXPECT_FALSE(i.getObject(o));
    EXPECT_FALSE(o);
    EXPECT_FALSE(i.setObject(nullptr));
}

// With the type already fixed, fromText() takes the number at the front and drops the rest, so
// "12abc" is 12 here although parseValue() makes it a string. Strings come out quoted even when
// they went in bare.
TEST(ConfigValue, TextForms) {
    struct Case {
        int type;
        const char* in;
        const char* out;
    } cases[] = {
        {kTypeInt, "12abc", "12"},
        {kTypeInt, "abc", "0"},
        {kTypeInt, "-7", "-7"},
        {kTypeInt, " 3", "3"},
        {kTypeFloat, "0.5", "0.5"},
        {kTypeFloat, "1e3", "1000"},
        {kTypeString, "plain", "\"plain\""},
        {kTypeString, "\"a\\tb\"", "\"a\\tb\""},
        {kTypeString, "\"\"", "\"\""},
    };
    for (const auto& c : cases) {
        auto v = createValue(c.type);
        ASSERT_TRUE(v);
        v->fromText(c.in);
        EXPECT_EQ(v->toText(), c.out) << c.in;
    }
    // Type 3 has a name but no value can be created for it.
    EXPECT_FALSE(createValue(3));
    EXPECT_STREQ(valueTypeName(2), "String");
    EXPECT_STREQ(valueTypeName(3), "Object");
    EXPECT_STREQ(valueTypeName(9), "?");
}

TEST(ConfigValue, Quoting) {
    struct Case {
        const char* text;
        NarrowString raw;
    } cases[] = {
        {"\"a\\tb\"", "a\tb"},
        {"\"a\\qb\"", "a\\qb"},
        {"\"x\\n\"", "x\n"},
        {"\"\\0\"", NarrowString(1, '\0')},
        {"unquoted\\t", "unquoted\\t"},
        {"\"", "\""},
        {"\"a\\\\\"", "a\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unquoteString(c.text), c.raw) << c.text;
    // The explicit length 5 covers the characters before the zero byte, and the z after it shows
    // that quoting does not stop there.
    NarrowString all = NarrowString("\\\"\t\n\r", 5) + '\0' + "z";
    EXPECT_EQ(unquoteString(quoteString(all)), all);
}

TEST(ReaderErrors, ExactTexts) {
    EXPECT_FATAL(idNotFoundError("Time System", "Gold"), "Not found ID <Gold> in Time System");
    EXPECT_FATAL(cantGetValueError("Spell System", "Cost"), "Cant get value of <Cost> in Spell System");
    EXPECT_FATAL(dispatcherUsageError("DefUnit: Orc", "Empty dispatcher"),
                 "Error of dispatcher using: Empty dispatcher in DefUnit: Orc");
}

// The root registers itself when constructed and withdraws when destroyed. The first check also
// needs every earlier test to have released its own.
TEST(RootDispatcher, IsTheGlobalRootWhileItLives) {
    EXPECT_EQ(rootDispatcher(), nullptr);
    {
        CountedRef<RootDispatcher> root(new RootDispatcher);
        EXPECT_EQ(rootDispatcher(), root.get());
    }
    EXPECT_EQ(rootDispatcher(), nullptr);
}

} // namespace
