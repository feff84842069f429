// The game's configuration root has one owner, and the parser refuses a node that nobody holds.
#include "engine/core/ConfigParser.h"

#include <gtest/gtest.h>

#include "tests/support/FatalCatcher.h"

namespace {

void parseText(Dispatcher* node, const char* text) {
    ReadBuffer buffer = bufferFromText(text);
    parseConfig(node, buffer);
}

int intAt(const Dispatcher* node, const char* path) {
    int value = 0;
    ConfigValue* found = Dispatcher::findValue(node, path);
    EXPECT_TRUE(found && found->getInt(value)) << path;
    return value;
}

TEST(ConfigRoot, ParsedRootOutlivesTheParse) {
    RootDispatcher& root = createRootDispatcher();
    EXPECT_EQ(rootDispatcher(), &root);
    parseText(&root, "Army { Units { Size = 5 } }");
    ASSERT_EQ(rootDispatcher(), &root);
    EXPECT_EQ(intAt(rootDispatcher(), "Army.Units.Size"), 5);
    // A second text merges into the same root.
    parseText(rootDispatcher(), "Army.Units.Cap = 9");
    EXPECT_EQ(intAt(rootDispatcher(), "Army.Units.Size"), 5);
    EXPECT_EQ(intAt(rootDispatcher(), "Army.Units.Cap"), 9);
    releaseRootDispatcher();
    EXPECT_EQ(rootDispatcher(), nullptr);
}

TEST(ConfigRoot, ANewRootReplacesTheOldOne) {
    parseText(&createRootDispatcher(), "Old = 1");
    RootDispatcher& fresh = createRootDispatcher();
    EXPECT_EQ(rootDispatcher(), &fresh);
    EXPECT_EQ(fresh.childCount(), 0u);
    releaseRootDispatcher();
    EXPECT_EQ(rootDispatcher(), nullptr);
}

TEST(ConfigRoot, ParsingIntoAnUnheldNodeFailsLoudly) {
    const char* refusal = "Configuration parsed into a node that nobody holds";
    Dispatcher* unheld = new Dispatcher;
    EXPECT_FATAL(parseText(unheld, "A = 1"), refusal);
    // Refused before anything was done to it: the node is still there, and empty.
    EXPECT_EQ(unheld->childCount(), 0u);
    delete unheld;
    EXPECT_FATAL(parseText(nullptr, "A = 1"), refusal);

    static Static<Dispatcher> fixed;
    EXPECT_NO_FATAL(parseText(&fixed, "A = 1"));
    EXPECT_EQ(intAt(&fixed, "A"), 1);
    fixed.clear();
}

} // namespace
