// The HERO chunk of saved games: the hero's fixed record of 120 bytes, then the names, the captured
// villains, the artifacts, the army text and the spell book's SPLS chunk.
#include "game/world/MainHero.h"

#include "game/world/MapGrid.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/StreamStrings.h"

namespace {

// The flags word holds the two switches in bits 31 and 30, the travel mode in bits 4..7 and the
// sex in bits 0..3. A female hero with spells, siege weapons and a travel mode numbered 1 gives
// 0xC0000011.
constexpr std::uint32_t kFlagSpells = 1u << 31;
constexpr std::uint32_t kFlagSiege = 1u << 30;
constexpr int kModeShift = 4;
constexpr std::uint32_t kNibble = 0xF;
constexpr std::uint32_t kContinentMask = 0xFFFF;
// Villain numbers are stored as one byte each.
constexpr int kLastVillain = 255;

// Low byte first on any machine, and only the low 16 bits are kept: 300 is stored as 2C 01, and -1
// would come back as 65535.
void writeU16(Stream& stream, int value) {
    unsigned char b[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
    stream.write(b, 2);
}

// The result lies in 0..65535 and is never negative.
int readU16(Stream& stream) {
    unsigned char b[2];
    stream.read(b, 2);
    return b[0] | b[1] << 8;
}

void writeCell(Stream& stream, Point cell) {
    writeU16(stream, cell.x);
    writeU16(stream, cell.y);
}

Point readCell(Stream& stream) {
    Point cell;
    cell.x = readU16(stream);
    cell.y = readU16(stream);
    return cell;
}

// No test for negative coordinates is needed, since the cells checked here come from readCell,
// which cannot produce them.
bool onMap(Point cell) {
    return cell.x < kMapSide && cell.y < kMapSide;
}

// It does not return, so the checks that call it need no return of their own.
[[noreturn]] void failHero(Stream& stream, const char* what) {
    failCorruptSave(stream, NarrowString("Invalid ") + what + " in chunk <HERO>");
}

} // namespace

// The order of the writes is the format: load takes the parts in the same order, and nothing but
// position tells one string from the next. A change here needs the same change in readFixedPart or
// readLists.
void MainHero::save(Stream& stream) const {
    SaveChunkWriter chunk(stream, chunkTag("HERO"));
    writeFixedPart(stream);
    writeWideString(stream, m_name);
    writeString(stream, m_classId);
    writeString(stream, m_title);
    writeString(stream, m_instantArmyUnit);
    // No count stands before the villains or the artifacts. The reader takes both counts from the
    // fixed part, so these loops must write exactly as many entries as were announced there.
    for (int villain : m_capturedVillains) {
        const std::uint8_t number = std::uint8_t(villain);
        stream.write(&number, 1);
    }
    for (const NarrowString& artifact : m_artifacts)
        writeString(stream, artifact);
    writeString(stream, m_army->toText());
    m_spells->save(stream);
    chunk.finish();
}

// The 108 bytes of the fixed part after the chunk's header.
void MainHero::writeFixedPart(Stream& stream) const {
    // The travel mode is shifted in unmasked, so its number must fit four bits or it would spill
    // into the bits above.
    std::uint32_t flags = (m_canUseSpells ? kFlagSpells : 0) | (m_siegeWeapons ? kFlagSiege : 0) |
                          std::uint32_t(m_travelMode) << kModeShift | (m_female ? 1u : 0u);
    writeU32(stream, flags);
    // Eighteen numbers, 72 bytes. The 0 after the boat rent keeps the place of a number that
    // readFixedPart reads and drops; without it the contract and all that follows would shift by
    // four bytes.
    const int numbers[] = {m_difficulty,      m_level,
                           m_maxLevel,        m_leadership,
                           m_bonusLeadership, m_baseLeadership,
                           m_commission,      m_castleCommission,
                           m_castles,         m_gold,
                           m_spellPower,      m_maxSpells,
                           m_villainsNeeded,  m_followersKilled,
                           m_boatRent,        0,
                           m_contract,        m_continent};
    for (int number : numbers)
        writeI32(stream, number);
    // Known continents go in the low half and revealed ones in the high half: 3 and 1 give
    // 0x00010003. Bits from 16 up are lost in both.
    writeU32(stream, (m_knownContinents & kContinentMask) | (m_revealedContinents & kContinentMask) << 16);
    writeCell(stream, m_position);
    writeCell(stream, m_start);
    writeU16(stream, capturedVillainCount());
    writeU16(stream, artifactCount());
    writeCell(stream, m_sceptreCell);
    writeI32(stream, m_sceptreContinent);
    // Two zero words fill the fixed part up to its 108 bytes; the reader skips them.
    writeU32(stream, 0);
    writeU32(stream, 0);
}

// The fixed part must be read first, because it yields the counts that readLists needs. The length
// test comes last: bytes left over mean that the chunk does not have the layout read here.
void MainHero::load(Stream& stream, int continentCount) {
    CountedRef<ChunkStream> chunk =
        ChunkStream::openVersioned(stream, chunkTag("HERO"), "Expected tag HERO", "Main Hero");
    const ListCounts counts = readFixedPart(*chunk, continentCount);
    readLists(*chunk, counts);
    if (chunk->remaining() != 0)
        failHero(*chunk, "length");
    // These two are not in the record, so a loaded hero starts with both false, whatever was set
    // before.
    m_justMoved = false;
    m_facingLeft = false;
    selectAnimation();
}

MainHero::ListCounts MainHero::readFixedPart(ChunkStream& chunk, int continentCount) {
    const std::uint32_t flags = readU32(chunk);
    m_canUseSpells = (flags & kFlagSpells) != 0;
    m_siegeWeapons = (flags & kFlagSiege) != 0;
    // The shift binds tighter than the mask: 0xC0000011 becomes 0x0C000001, then 1. The range test
    // comes before the cast, so a number above Fly never reaches m_travelMode.
    const std::uint32_t mode = flags >> kModeShift & kNibble;
    if (mode > std::uint32_t(TravelMode::Fly))
        failHero(chunk, "travel mode");
    m_travelMode = TravelMode(mode);
    // Any non-zero value in the low four bits counts as female, though the writer stores only 0 or
    // 1.
    m_female = (flags & kNibble) != 0;
    // These are the first fifteen entries of `numbers` in writeFixedPart, in the same order. A
    // field moved in one list must move in the other.
    int* const numbers[] = {
        &m_difficulty,     &m_level,      &m_maxLevel,         &m_leadership,      &m_bonusLeadership,
        &m_baseLeadership, &m_commission, &m_castleCommission, &m_castles,         &m_gold,
        &m_spellPower,     &m_maxSpells,  &m_villainsNeeded,   &m_followersKilled, &m_boatRent};
    for (int* number : numbers)
        *number = readI32(chunk);
    readU32(chunk);
    m_contract = readI32(chunk);
    m_continent = readI32(chunk);
    const std::uint32_t continents = readU32(chunk);
    m_knownContinents = continents & kContinentMask;
    // The shift of an unsigned value leaves only the high half, so no mask is needed.
    m_revealedContinents = continents >> 16;
    m_position = readCell(chunk);
    m_start = readCell(chunk);
    ListCounts counts;
    counts.villains = readU16(chunk);
    counts.artifacts = readU16(chunk);
    m_sceptreCell = readCell(chunk);
    m_sceptreContinent = readI32(chunk);
    readU32(chunk);
    readU32(chunk);
    checkFixedPart(chunk, continentCount);
    return counts;
}

// What the rest of the game relies on: a continent of the file, cells on the map, a rank the class
// has, a villain number a byte can hold.
void MainHero::checkFixedPart(ChunkStream& chunk, int continentCount) const {
    // Both must be valid indexes: with four continents, 0..3 pass and 4 is refused.
    if (m_continent < 0 || m_continent >= continentCount || m_sceptreContinent < 0 ||
        m_sceptreContinent >= continentCount)
        failHero(chunk, "continent");
    if (!onMap(m_position) || !onMap(m_start) || !onMap(m_sceptreCell))
        failHero(chunk, "cell");
    // Together the tests give 0 <= level <= highest level <= kHeroTopRank, so a negative highest
    // level is refused too.
    if (m_level < 0 || m_level > m_maxLevel || m_maxLevel > kHeroTopRank)
        failHero(chunk, "level");
    // -1 is the one negative value let through.
    if (m_contract < -1 || m_contract > kLastVillain)
        failHero(chunk, "contract");
}

void MainHero::readLists(ChunkStream& chunk, ListCounts counts) {
    m_name = readWideString(chunk);
    m_classId = readString(chunk);
    m_title = readString(chunk);
    m_instantArmyUnit = readString(chunk);
    // The count is checked against the smallest size of an entry, one byte, before the old list is
    // cleared.
    chunk.checkCount(std::uint64_t(counts.villains), 1);
    m_capturedVillains.clear();
    for (int i = 0; i < counts.villains; ++i) {
        std::uint8_t number = 0;
        chunk.read(&number, 1);
        m_capturedVillains.push_back(number);
    }
    // Each artifact id takes at least its length.
    chunk.checkCount(std::uint64_t(counts.artifacts), 2);
    m_artifacts.clear();
    for (int i = 0; i < counts.artifacts; ++i)
        m_artifacts.push_back(readString(chunk));
    loadArtifactModifiers();
    // A new army and a new spell container replace the old ones, so another holder of the old
    // references does not see the loaded contents.
    m_army = makeRef<Army>();
    m_army->parse(readString(chunk));
    m_spells = makeRef<SpellContainer>();
    m_spells->load(chunk);
}
