// The game's maps: ov.ini's own, restored for each game, and the text merged over them.
#include "game/world/GameMaps.h"

#include <iterator>
#include <vector>

#include "engine/core/ConfigParser.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/FatalError.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"

namespace {

constexpr const char* kMapSections[] = {"Maps", "StartHero"};

NarrowString& mapText() {
    static NarrowString s_text;
    return s_text;
}

constexpr std::uint32_t kTrailerHeaderSize = 8;
constexpr char kTrailerTag[] = "MAPS";

struct MapTextSyntaxError {};

[[noreturn]] void refuseMapText(const std::string&) {
    throw MapTextSyntaxError{};
}

// Parses without ending the program: a saved game's text is outside input, and a bad one is the
// damaged-save report. True when it parses and holds nothing but the map sections.
bool isMapText(const NarrowString& text) {
    CountedRef<Dispatcher> scratch = makeRef<Dispatcher>();
    ReadBuffer buffer{std::vector<char>(text.begin(), text.end())};
    FatalErrorHook previous = setFatalErrorHook(refuseMapText);
    bool parsed = true;
    try {
        parseConfig(scratch.get(), buffer);
    } catch (const MapTextSyntaxError&) {
        parsed = false;
    }
    setFatalErrorHook(previous);
    if (!parsed)
        return false;
    for (const NarrowString& name : scratch->childNames())
        if (name != kMapSections[0] && name != kMapSections[1])
            return false;
    return true;
}

NarrowString readMapText(Stream& file, std::uint32_t dataEnd) {
    std::uint32_t left = file.size() - dataEnd;
    if (left < kTrailerHeaderSize)
        failCorruptSave(file, "Map trailer out of bounds");
    file.seek(dataEnd);
    char tag[4] = {};
    file.read(tag, 4);
    if (NarrowString(tag, 4) != kTrailerTag)
        failCorruptSave(file, "Expected tag MAPS");
    std::uint32_t size = readU32(file);
    if (size > kMaxMapTextSize)
        failCorruptSave(file, "Map trailer too large");
    if (size != left - kTrailerHeaderSize)
        failCorruptSave(file, "Map trailer out of bounds");
    NarrowString text(size, '\0');
    file.read(text.data(), size);
    if (!isMapText(text))
        failCorruptSave(file, "Map trailer is no map configuration");
    return text;
}

// The sections the last restore put into the root, held so that they cannot be freed and their
// addresses taken by others while the root still shows them.
std::vector<CountedRef<ConfigObject>>& restoredSections() {
    static std::vector<CountedRef<ConfigObject>> s_sections;
    return s_sections;
}

// True while the root still holds the very sections the last restore put there and nothing was merged
// over them since: nothing changes them in place but a merge.
bool shippedMapsInPlace() {
    const std::vector<CountedRef<ConfigObject>>& restored = restoredSections();
    if (!mapText().empty() || restored.size() != std::size(kMapSections))
        return false;
    for (std::size_t i = 0; i < restored.size(); ++i)
        if (rootDispatcher()->findChild(kMapSections[i]).get() != restored[i].get())
            return false;
    return true;
}

} // namespace

// Parsing the whole of ov.ini is most of the time of a load; when the shipped maps are still in place
// (the game in play is on them, or none was merged since) it is not done again.
void restoreShippedMaps() {
    if (shippedMapsInPlace())
        return;
    CountedRef<Dispatcher> shipped = makeRef<Dispatcher>();
    ReadBuffer text = readWholeStream(openResource("ov.ini"));
    parseConfig(shipped.get(), text);
    restoredSections().clear();
    for (const char* section : kMapSections) {
        CountedRef<ConfigObject> object = shipped->findChild(section);
        rootDispatcher()->setChild(section, object.get());
        restoredSections().push_back(object);
    }
    mapText().clear();
}

void mergeGameMaps(const NarrowString& text) {
    ReadBuffer buffer{std::vector<char>(text.begin(), text.end())};
    parseConfig(rootDispatcher(), buffer);
    mapText() = text;
    // Even an empty text counts as merged: the next restore reads ov.ini again.
    restoredSections().clear();
}

const NarrowString& gameMapText() {
    return mapText();
}

void writeMapTrailer(Stream& file) {
    const NarrowString& text = gameMapText();
    if (text.empty())
        return;
    file.write(kTrailerTag, 4);
    writeU32(file, std::uint32_t(text.size()));
    file.write(text.data(), std::uint32_t(text.size()));
}

void loadMapTrailer(Stream& file, std::uint32_t dataEnd) {
    NarrowString text = dataEnd < file.size() ? readMapText(file, dataEnd) : NarrowString();
    // A data set without its own configuration has no shipped maps to go back to.
    if (resourceExists("ov.ini"))
        restoreShippedMaps();
    if (!text.empty())
        mergeGameMaps(text);
}
