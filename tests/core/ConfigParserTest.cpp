// The configuration language: each syntax rule, value typing, merging, errors and the writer.
#include "engine/core/ConfigParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/FatalCatcher.h"

namespace {

// A compact dump of a tree: name=type:value for values, name{...} for nodes, commas between.
std::string dump(const Dispatcher& node) {
    std::string out;
    NarrowString name = node.firstChildName();
    // An empty name marks the end of the walk but is also a legal key, as "= 5" shows. Only when
    // no child answers to it is the node really empty.
    if (name.empty() && !node.findChild(name))
        return out;
    // The test comes last because an empty key sorts first: the loop must dump that child before
    // it may take an empty name as the end.
    do {
        if (!out.empty())
            out += ",";
        CountedRef<ConfigObject> child = node.findChild(name);
        if (ConfigValue* v = child->asValue()) {
            NarrowString s;
            // getString() succeeds for strings alone, so they appear raw between single quotes,
            // with escapes already decoded, and numbers go through toText().
            out +=
                name + "=" + valueTypeName(v->type()) + ":" + (v->getString(s) ? "'" + s + "'" : v->toText());
        } else {
            out += name + "{" + dump(*child->asDispatcher()) + "}";
        }
        name = node.nextChildName(name);
    } while (!name.empty());
    return out;
}

// Adds to whatever the node already holds, which the merge test relies on. The node must be held
// by a reference, since parseConfig refuses one that nobody holds.
void parseInto(Dispatcher* node, const std::string& text) {
    ReadBuffer buffer = bufferFromText(text);
    parseConfig(node, buffer);
}

std::string parsed(const std::string& text) {
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    parseInto(root.get(), text);
    return dump(*root);
}

// The second field is the expected tree, the expected "type:value" or the expected fatal text,
// depending on the test. It is a std::string because one expected dump contains a zero byte, which
// a C string would end at.
struct Case {
    const char* text;
    std::string tree;
};

// Each text goes into a tree of its own. An unquoted value stops at the first blank, so "X = a b"
// stores a and passes over b. A quoted one may hold blanks and semicolons, but without its closing
// quote it runs to the end of the line and keeps the opening quote. Blocks still open at the end
// of the text are accepted. An "@" inside a block drops what the node held before, so only y
// remains of A in "A { x = 1 }" followed by "A { @ y = 2 }".
TEST(ConfigParser, LanguageRules) {
    const Case cases[] = {
        {"A.B.c = 5", "A{B{c=int:5}}"},
        {"a = 1 b = 2\tc=3", "a=int:1,b=int:2,c=int:3"},
        {"Name { X = 1 }", "Name{X=int:1}"},
        {"Name {X = 1 Y = 2\nZ = 3\n}\nW = 4", "Name{X=int:1,Y=int:2,Z=int:3},W=int:4"},
        // A line that begins with "}" keeps assigning in the node the line began in.
        {"Outer {\nInner {\n} X = 2\nY = 3", "Outer{Inner{X=int:2},Y=int:3}"},
        {"A { B { x = 1", "A{B{x=int:1}}"},
        {"A.B {\nx = 1\n}\nA.y = 2", "A{B{x=int:1},y=int:2}"},
        {"  x = 1 ; a comment = 5\n;x = 2\n\n   \n\t; only a comment", "x=int:1"},
        {"x = 1;comment", "x=int:1"},
        {"X = \"a b\" ; comment", "X=String:'a b'"},
        {"X = a b", "X=String:'a'"},
        {"X = \"a\\tb\"", "X=String:'a\tb'"},
        {"X = \"a\\qb\"", "X=String:'a\\qb'"},
        {"X = \"a\\n\"", "X=String:'a\n'"},
        {"X = \"\\\\\\\"\\r\\0\"", std::string("X=String:'\\\"\r") + '\0' + "'"},
        {"X = \"unterminated ; still in", "X=String:'\"unterminated ; still in'"},
        {"X = \"a\\\\\" Y = 2", "X=String:'a\\',Y=int:2"},
        {"X =", "X=int:0"},
        {"X = ;", "X=int:0"},
        {"stray words here\nx = 1", "x=int:1"},
        {"A.B = 1\nC = 2\nA.@ D = 4", ""},
        {"A { x = 1 }\nA { @ y = 2 }", "A{y=int:2}"},
        {"x@y = 1", "y=int:1"},
        {"= 5", "=int:5"},
        {"A..B = 1", "A{{B=int:1}}"},
        {"x = 1\r\ny = 2\rz = 3\n", "x=int:1,y=int:2,z=int:3"},
        {"B = 1\na = 2\n_ = 3\n0 = 4", "0=int:4,B=int:1,_=int:3,a=int:2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.text), c.tree) << c.text;
    }
}

// The form of the text alone picks the type. Digits with an optional minus give an int, and so do
// an empty text and a lone "-", both 0. A point or an exponent gives a float, even in "." or
// "1e+", where the missing parts count as nothing. Anything else is a string, including "+5" and
// "12abc", and escapes are decoded only between quotes.
TEST(ConfigParser, ValueTypesFromTheirText) {
    const Case cases[] = {
        {"12", "int:12"},
        {"-3", "int:-3"},
        {"", "int:0"},
        {"-", "int:0"},
        {"007", "int:7"},
        {"1.5", "float:1.5"},
        {".5", "float:0.5"},
        {"5.", "float:5"},
        {"1e3", "float:1000"},
        {"-2.5E-3", "float:-0.0025"},
        {".", "float:0"},
        {"e", "float:0"},
        {"1e+", "float:1"},
        {"+5", "String:'+5'"},
        {"abc", "String:'abc'"},
        {"1.2.3", "String:'1.2.3'"},
        {"12abc", "String:'12abc'"},
        {"\"abc", "String:'\"abc'"},
        {"\"a\"", "String:'a'"},
        {"\"\"", "String:''"},
        {"\"", "String:'\"'"},
        {"a\\tb", "String:'a\\tb'"},
    };
    for (const Case& c : cases) {
        CountedRef<ConfigValue> v = parseValue(c.text);
        NarrowString s;
        std::string shown =
            std::string(valueTypeName(v->type())) + ":" + (v->getString(s) ? "'" + s + "'" : v->toText());
        EXPECT_EQ(shown, c.tree) << c.text;
    }
}

// A value that already exists keeps its type and converts the later text to it: int 1 followed by
// 2.5 becomes 2, and followed by abc becomes 0. Between a value and a node the later kind replaces
// the earlier one, while two nodes merge child by child.
TEST(ConfigParser, LaterTextMergesOverEarlierTree) {
    struct Merge {
        const char* first;
        const char* second;
        const char* tree;
    } cases[] = {
        {"A = 1", "A = 2.5", "A=int:2"},
        {"A = 1", "A = abc", "A=int:0"},
        {"A = 1.5", "A = 7", "A=float:7"},
        {"A = \"x\"", "A = 5", "A=String:'5'"},
        {"A = \"x\"", "A = \"y z\"", "A=String:'y z'"},
        {"A = 1", "A.B = 1", "A{B=int:1}"},
        {"A = 1", "A { B = 2 }", "A{B=int:2}"},
        {"A { B = 1 }", "A = 2", "A=int:2"},
        {"A { B = 1 C = 2 }", "A { C = 3 D = 4 }", "A{B=int:1,C=int:3,D=int:4}"},
        {"Maps { M1 { X = 1 } M2 { X = 2 } }", "Maps { @ M3 { X = 3 } }", "Maps{M3{X=int:3}}"},
        {"Signs { S = \"old\" }\nK = 1", "Signs { @ }", "K=int:1,Signs{}"},
        // After "}" the line still assigns in the closed block.
        {"Signs { S = \"old\" } K = 1", "Signs { @ }", "Signs{}"},
    };
    for (const Merge& c : cases) {
        // Both texts go into this one root, so the second parse meets the tree the first one left.
        CountedRef<Dispatcher> root = makeRef<Dispatcher>();
        parseInto(root.get(), c.first);
        parseInto(root.get(), c.second);
        EXPECT_EQ(dump(*root), c.tree) << c.first << " then " << c.second;
    }
}

// Here the second field is the whole fatal text. The parser puts its ERR mark into the offending
// line at the place where it stopped, so the rows also pin how far it had read.
TEST(ConfigParser, SyntaxErrors) {
    const Case cases[] = {
        {"word #more", "Sintax error in line: word <ERR>#more"},
        {"a.#", "Sintax error in line: a.<ERR>#"},
        {"x = 1\n}", "Sintax error in line: <ERR>}"},
        {"A { }\n}", "Sintax error in line: <ERR>}"},
        // The count of fruitless passes carries over lines until a pass skips blanks.
        {"x = 1 bare\nbare\nbare\nbare\ny.z=1", "Sintax error in line: y<ERR>.z=1"},
        {"  \"quoted\" = 1", "Sintax error in line:   <ERR>\"quoted\" = 1"},
    };
    for (const Case& c : cases) {
        CountedRef<Dispatcher> root = makeRef<Dispatcher>();
        EXPECT_FATAL(parseInto(root.get(), c.text), c.tree);
    }
    // Three bare lines are still fine, and a pass that skips blanks forgives them.
    EXPECT_EQ(parsed("x = 1 bare\nbare\nbare\ny.z=1"), "x=int:1,y{z=int:1}");
    // Differs from the failing row above in its last line only: q is followed by a blank that
    // resets the count, while "y.z=1" has none to skip.
    EXPECT_EQ(parsed("x = 1 bare\nbare\nbare\nbare\nq = 2"), "q=int:2,x=int:1");
}

// Trees are compared, not texts, because the writer does not keep the layout of its source. The
// rows hold what is easily lost on the way: escapes, an empty key, empty nodes, numbers beyond the
// range of a float, and "+5", which has to stay a string.
TEST(ConfigWriter, RoundTrips) {
    const char* texts[] = {
        "A.B.c = 5 d = -7 e = 0.5 f = \"text with ; and \\\" and \\\\\"",
        "X = \"a\\\\\" Y = \"\\t\\n\\r\\0\" Z = \"\"",
        "W = 2. V = 1234567.0 U = 1e999 T = -1e999 S = 3.14159274 R = 1e-30",
        "Maps { M1 { X = 1 Y = \"a\" } M2 { } } Empty { }",
        "= 1\n{ x = 2 }",
        "K = plainword L = +5",
    };
    for (const char* text : texts) {
        CountedRef<Dispatcher> first = makeRef<Dispatcher>();
        parseInto(first.get(), text);
        NarrowString written = writeConfig(*first);
        CountedRef<Dispatcher> second = makeRef<Dispatcher>();
        parseInto(second.get(), written);
        EXPECT_EQ(dump(*second), dump(*first)) << text << "\nwritten as:\n" << written;
        // Writing the reread tree must give the same bytes, so a file that is saved again and
        // again does not drift.
        EXPECT_EQ(writeConfig(*second), written);
    }
}

// Children come out in byte order, B before a, whatever the source order. The float 2.0 is written
// as "2." because without the point it would be read back as an int.
TEST(ConfigWriter, WritesOneAssignmentALine) {
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    parseInto(root.get(), "B { c = 1 d = \"x\" }\na = 2.0");
    EXPECT_EQ(writeConfig(*root), "B {\r\n    c = 1\r\n    d = \"x\"\r\n}\r\na = 2.\r\n");
}

} // namespace

namespace {

// Each malformed file names the fatal text it must end in on its first line: "; expect: <text>".
TEST(ConfigParser, MalformedFixtures) {
    // The fixtures are looked up under the source folder named by the environment, or under the
    // current folder when the variable is not set.
    std::filesystem::path folder =
        std::filesystem::path(std::getenv("ORVANE_SOURCE_DIR") ? std::getenv("ORVANE_SOURCE_DIR") : ".") /
        "tests/fixtures/config/malformed";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode hands the parser the line ends exactly as they are stored.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        const std::string marker = "; expect: ";
        // Searching backwards from position 0 can match only at the very start. The marker opens
        // with a semicolon, so the parser takes that line as a comment and the whole file can be
        // fed to it.
        ASSERT_EQ(text.rfind(marker, 0), 0u) << entry.path();
        // The marker has 10 characters, so with "; expect: Bad" the line end is at 13 and the 3
        // characters after the marker are kept.
        std::string expected = text.substr(marker.size(), text.find_first_of("\r\n") - marker.size());
        CountedRef<Dispatcher> root = makeRef<Dispatcher>();
        EXPECT_FATAL(parseInto(root.get(), text), expected);
        ++files;
    }
    // An empty folder would otherwise pass without checking anything.
    EXPECT_GE(files, 6);
}

} // namespace
