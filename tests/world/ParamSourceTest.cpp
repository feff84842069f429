// The configuration readers of parameter sources: each value read or the exact fatal text.
#include "game/world/ParamSource.h"

#include <gtest/gtest.h>

#include "tests/support/FatalCatcher.h"
#include "tests/world/ConfigText.h"

namespace {

class NamedSource : public ParamSource {
public:
    explicit NamedSource(NarrowString text) : m_text(std::move(text)) {}
    void name(NarrowString& out) const override { out = m_text; }

private:
    NarrowString m_text;
};

const char* const kConfig = R"(
Count = 7
Title = "Knights"
Word = Knights
Quoted = "12"
Color = 804020
Letters = 80FF40
Ratio = 1.5
Block { Inner = 3 }
Deep.Er.Value = 11
Deep.Er.Float = 2.5
)";

enum class Reader { String, Int, Child, Optional };

struct Case {
    Reader reader;
    const char* key;
    const char* source;
    // The value read as text ("" for a child, "-" for an optional read that found nothing), or the
    // fatal text.
    const char* expected;
    bool fatal;
};

// Runs one read into a preset output and returns what it gave as text.
std::string readAsText(const CountedRef<Dispatcher>& node, const Case& c) {
    NamedSource source(c.source);
    switch (c.reader) {
    case Reader::String: {
        NarrowString out = "preset";
        source.requireString(node, c.key, out);
        return out;
    }
    case Reader::Int: {
        int out = -99;
        source.requireInt(node, c.key, out);
        return std::to_string(out);
    }
    case Reader::Child:
        return source.requireChild(node, c.key) ? "" : "null";
    case Reader::Optional: {
        int out = -99;
        return readOptionalInt(node.get(), c.key, out) ? std::to_string(out) : (out == -99 ? "-" : "written");
    }
    }
    return "?";
}

TEST(ParamSource, ReadersGiveTheValueOrTheExactFatalText) {
    const Case cases[] = {
        {Reader::String, "Title", "DefUnit: Knights", "Knights", false},
        {Reader::String, "Word", "DefUnit: Knights", "Knights", false},
        {Reader::Int, "Count", "DefUnit: Knights", "7", false},
        {Reader::Child, "Block", "DefUnit: Knights", "", false},
        // A quoted number is a string: not readable as an integer.
        {Reader::Int, "Quoted", "DefUnit: Knights", "Cant get value of <Quoted> in DefUnit: Knights", true},
        {Reader::String, "Count", "DefUnit: Knights", "Cant get value of <Count> in DefUnit: Knights", true},
        // A colour of decimal digits only is an integer and must be quoted to read as a string.
        {Reader::String, "Color", "Unit Source: Crown", "Cant get value of <Color> in Unit Source: Crown",
         true},
        // A bare word that is no number is a string.
        {Reader::String, "Letters", "Unit Source: Crown", "80FF40", false},
        {Reader::Int, "Ratio", "Time System", "Cant get value of <Ratio> in Time System", true},
        // A sub-block where a value belongs, a value where a block belongs, and nothing at all.
        {Reader::Int, "Block", "Spell System", "Not found ID <Block> in Spell System", true},
        {Reader::String, "Block", "Spell System", "Not found ID <Block> in Spell System", true},
        {Reader::Child, "Count", "Spell System", "Not found ID <Count> in Spell System", true},
        {Reader::Int, "Missing", "Spell System", "Not found ID <Missing> in Spell System", true},
        {Reader::Child, "Missing", "Spell System", "Not found ID <Missing> in Spell System", true},
        // The required readers never follow a dotted path.
        {Reader::Int, "Deep.Er.Value", "Combat params system",
         "Not found ID <Deep.Er.Value> in Combat params system", true},
        {Reader::Int, "Missing", "", "Not found ID <Missing> in ", true},
        {Reader::Optional, "Deep.Er.Value", "", "11", false},
        {Reader::Optional, "Count", "", "7", false},
        {Reader::Optional, "Deep.Er.Float", "", "-", false},
        {Reader::Optional, "Quoted", "", "-", false},
        {Reader::Optional, "Deep.Er", "", "-", false},
        {Reader::Optional, "Deep.Missing.Value", "", "-", false},
        {Reader::Optional, "Count.More", "", "-", false},
    };
    CountedRef<Dispatcher> node = parsedConfig(kConfig);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string value;
        auto fatal = testing_support::catchFatal([&] { value = readAsText(node, c); });
        EXPECT_EQ(fatal.has_value(), c.fatal) << fatal.value_or(value);
        EXPECT_EQ(c.fatal ? fatal.value_or("") : value, c.expected);
    }
}

TEST(ParamSource, NullNodeIsReportedBeforeTheKey) {
    NamedSource source("Location Vaelmark");
    NarrowString text = "kept";
    int number = 5;
    const char* expected = "Error of dispatcher using: Empty dispatcher in Location Vaelmark";
    EXPECT_FATAL(source.requireString(nullptr, "Any", text), expected);
    EXPECT_FATAL(source.requireInt(nullptr, "Any", number), expected);
    EXPECT_FATAL(source.requireChild(nullptr, "Any"), expected);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, 5);
    EXPECT_FALSE(readOptionalInt(nullptr, "Any", number));
}

TEST(ParamSource, OutputIsWrittenOnlyOnSuccess) {
    CountedRef<Dispatcher> node = parsedConfig(kConfig);
    NamedSource source("Time System");
    NarrowString text = "kept";
    int number = 5;
    EXPECT_FATAL(source.requireString(node, "Count", text), "Cant get value of <Count> in Time System");
    EXPECT_FATAL(source.requireInt(node, "Title", number), "Cant get value of <Title> in Time System");
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, 5);
}

TEST(ParamSource, ConsumesOnlyTheReferenceItIsGiven) {
    CountedRef<Dispatcher> node = parsedConfig(kConfig);
    NamedSource source("Time System");
    const int before = node->refCount();
    CountedRef<Dispatcher> block = source.requireChild(node, "Block");
    int inner = 0;
    source.requireInt(block, "Inner", inner);
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(node->refCount(), before);
    // The tree's reference and ours.
    EXPECT_EQ(block->refCount(), 2);
}

} // namespace
