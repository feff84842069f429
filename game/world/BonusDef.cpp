// Reading a continent's "BonusDef" node, and the weighted draw of its rewards.
#include "game/world/BonusDef.h"

#include <climits>
#include <cstdint>

#include "engine/core/Random.h"
#include "game/world/ParamSource.h"

namespace {

// Fills a bonus record from a configuration node and makes the random draws for rewards. Reading
// begins with the record's defaults, overwrites what the node supplies, and ends with a check that
// reports a negative weight, a lead factor not above zero or a range whose Max is below its Min.
// Tables of keys and member pointers drive the reading and the range check. The weight keys stand
// in the order of the record's weights, so one index serves both.
constexpr const char* kWeightKeys[kBonusKindCount] = {"GoldWeight", "IncomeWeight", "SpellWeight",
                                                      "SpellNumWeight", "SpellPowerWeight"};

// Pairs a key with the member it fills, so another plain int of the record needs only a row in the
// table below.
struct IntKey {
    const char* key;
    int BonusDef::*field;
};

constexpr IntKey kIntKeys[] = {
    {"Teleports", &BonusDef::teleports},
    {"ShowMap", &BonusDef::showMap},
    {"RecruitsMin", &BonusDef::recruitsMin},
    {"RecruitsMax", &BonusDef::recruitsMax},
    {"JoinMin", &BonusDef::joinMin},
    {"JoinMax", &BonusDef::joinMax},
    {"IncomeMax", &BonusDef::incomeMax},
    {"IncomeMin", &BonusDef::incomeMin},
    {"SpellMax", &BonusDef::spellMax},
    {"SpellMin", &BonusDef::spellMin},
    {"SpellPowerMax", &BonusDef::spellPowerMax},
    {"SpellPowerMin", &BonusDef::spellPowerMin},
    {"SpellsCapMax", &BonusDef::spellsCapMax},
    {"SpellsCapMin", &BonusDef::spellsCapMin},
    {"LeadMin", &BonusDef::leadMin},
    {"LeadMax", &BonusDef::leadMax},
    {"LeadCost", &BonusDef::leadCost},
    {"LeadFactor", &BonusDef::leadFactor},
};

// Each range with the key its Max is read from; a draw over a range below its Min has no meaning.
struct Range {
    const char* maxKey;
    int BonusDef::*min;
    int BonusDef::*max;
};

// A range added to the record needs a row here as well as its two rows above, or its ends go
// unchecked.
constexpr Range kRanges[] = {
    {"RecruitsMax", &BonusDef::recruitsMin, &BonusDef::recruitsMax},
    {"JoinMax", &BonusDef::joinMin, &BonusDef::joinMax},
    {"IncomeMax", &BonusDef::incomeMin, &BonusDef::incomeMax},
    {"SpellMax", &BonusDef::spellMin, &BonusDef::spellMax},
    {"SpellPowerMax", &BonusDef::spellPowerMin, &BonusDef::spellPowerMax},
    {"SpellsCapMax", &BonusDef::spellsCapMin, &BonusDef::spellsCapMax},
    {"LeadMax", &BonusDef::leadMin, &BonusDef::leadMax},
};

// The value that is a direct child of the node (names are never read as paths), or null.
ConfigValue* childValue(const Dispatcher& node, const NarrowString& name) {
    // The counted reference ends with this function, so the returned pointer is good only as long
    // as the node keeps the child.
    CountedRef<ConfigObject> child = node.findChild(name);
    return child ? child->asValue() : nullptr;
}

void readInt(const Dispatcher& node, const char* key, int& out) {
    // A missing key leaves the target as it was, which is how the defaults survive.
    if (ConfigValue* value = childValue(node, key))
        value->getInt(out);
}

// A flag of "Recruits": true when its int is not 0; the default when it is missing or no int.
bool readFlag(const Dispatcher& node, const char* key, bool fallback) {
    int value = fallback ? 1 : 0;
    readInt(node, key, value);
    return value != 0;
}

// Every piece between commas, untrimmed and empty ones included.
void appendUnitList(std::vector<NarrowString>& units, const NarrowString& list) {
    size_t start = 0;
    // For "A,,B" the loop adds "A" and an empty name, and the line after it adds "B". A list
    // without commas is added whole, and an empty list adds one empty name.
    for (size_t comma = list.find(','); comma != NarrowString::npos; comma = list.find(',', start)) {
        units.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    units.push_back(list.substr(start));
}

void readRecruits(BonusDef& record, const Dispatcher& recruits) {
    record.recruitUnits.clear();
    for (const NarrowString& name : recruits.childNames()) {
        NarrowString list;
        // Every child whose name begins with the nine letters "AvailList" counts, so several lists
        // are joined in the order of childNames.
        ConfigValue* value = name.compare(0, 9, "AvailList") == 0 ? childValue(recruits, name) : nullptr;
        if (value && value->getString(list))
            appendUnitList(record.recruitUnits, list);
    }
    // Once a "Recruits" node has been read, the list has at least one entry.
    if (record.recruitUnits.empty())
        record.recruitUnits.push_back("Peasants");
    record.sampleReplacement = readFlag(recruits, "SampleReplacement", true);
    record.sortByDist = readFlag(recruits, "SortByDist", false);
}

void checkRecord(const BonusDef& record, const ParamSource& source) {
    NarrowString name;
    source.name(name);
    if (record.leadFactor <= 0)
        dispatcherUsageError(name, "LeadFactor");
    for (int i = 0; i < kBonusKindCount; ++i)
        if (record.weights[size_t(i)] < 0)
            dispatcherUsageError(name, kWeightKeys[i]);
    // Equal ends pass the check, so a Min and Max of 3 are accepted.
    for (const Range& range : kRanges)
        if (record.*range.max < record.*range.min)
            dispatcherUsageError(name, range.maxKey);
}

} // namespace

void readBonusDef(BonusDef& record, const Dispatcher& node, const ParamSource& source) {
    // Resets a record that is used again, so that nothing from an earlier node remains.
    record = BonusDef();
    for (const IntKey& key : kIntKeys)
        readInt(node, key.key, record.*key.field);
    for (int i = 0; i < kBonusKindCount; ++i)
        readInt(node, kWeightKeys[i], record.weights[size_t(i)]);
    if (ConfigValue* value = childValue(node, "NextMap"))
        value->getString(record.nextMap);
    // Without this node the recruit list and its two flags keep the record's defaults.
    CountedRef<ConfigObject> recruits = node.findChild("Recruits");
    if (Dispatcher* recruitsNode = recruits ? recruits->asDispatcher() : nullptr)
        readRecruits(record, *recruitsNode);
    // Comes last because a range can be judged only when both its ends have been read.
    checkRecord(record, source);
}

size_t weightedPick(std::span<const int> weights) {
    std::int64_t sum = 0;
    for (int weight : weights)
        sum += weight;
    // Weights are never negative once read; a sum past an int draws over the largest one.
    int r = randomInt(int(sum > INT_MAX ? INT_MAX : sum));
    std::int64_t start = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Each weight owns a stretch of numbers as long as itself: with weights 2, 0, 3 an r of 0
        // or 1 picks index 0 and an r of 2 to 4 picks index 2. A weight of 0 owns nothing and is
        // never picked.
        if (start <= r && r < start + weights[i])
            return i;
        start += weights[i];
    }
    // Reached when no stretch holds r, as with no weights or only zeros. The result is then one
    // past the last index, which a caller must test before using it.
    return weights.size();
}

int drawBonusRange(int min, int max) {
    // Taken in 64 bits because the distance between two ints can exceed an int: from -2000000000
    // to 2000000000 it is 4000000000, which is then held to INT_MAX for the draw.
    std::int64_t span = std::int64_t(max) - min;
    std::int64_t value = min + std::int64_t(randomInt(int(span > INT_MAX ? INT_MAX : span)));
    return int(value > INT_MAX ? INT_MAX : value);
}
