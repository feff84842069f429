// The unit tables and their loading from the main configuration.
#include "game/world/UnitTables.h"

#include <deque>

#include "engine/core/FatalError.h"
#include "game/world/UnitMorale.h"

namespace {

// A deque keeps every record where it is while the table grows: squads and units point into it.
std::deque<UnitSource>& sourceTable() {
    static std::deque<UnitSource> table;
    return table;
}

std::deque<DefUnit>& unitTable() {
    static std::deque<DefUnit> table;
    return table;
}

// The largest Index a unit may have: the table is addressed by it.
constexpr int kMaxUnitIndex = 255;

CountedRef<Dispatcher> requirePath(const char* path) {
    CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), path);
    if (!node)
        fatalError("Not found path: %s", path);
    return node;
}

void loadSources() {
    CountedRef<Dispatcher> sources = requirePath("Army.Sources");
    for (const NarrowString& id : sources->childNames()) {
        CountedRef<ConfigObject> child = sources->findChild(id);
        if (!child->asDispatcher())
            continue;
        sourceTable().emplace_back();
        sourceTable().back().load(id, child->asDispatcher());
    }
}

void loadUnit(const NarrowString& id, const CountedRef<Dispatcher>& node) {
    int index = 0;
    if (!readOptionalInt(node.get(), "Index", index))
        return;
    if (index < 0 || index > kMaxUnitIndex)
        fatalError("Invalid Index=%d of unit <%s>", index, id.c_str());
    if (unitTable().size() < size_t(index) + 1)
        unitTable().resize(size_t(index) + 1);
    unitTable()[size_t(index)].load(id, node);
}

void loadUnits() {
    CountedRef<Dispatcher> units = requirePath("Army.Units");
    for (const NarrowString& id : units->childNames()) {
        CountedRef<ConfigObject> child = units->findChild(id);
        if (child->asDispatcher())
            loadUnit(id, child->asDispatcher());
    }
    for (size_t i = 0; i < unitTable().size(); ++i)
        if (unitTable()[i].id.empty())
            fatalError("Not defined unit with index=%d", static_cast<int>(i));
}

} // namespace

void loadArmyDefs() {
    clearArmyDefs();
    loadSources();
    loadUnits();
    loadMoraleGroups();
}

void clearArmyDefs() {
    unitTable().clear();
    sourceTable().clear();
    lowMoraleMap().clear();
    highMoraleMap().clear();
}

namespace {

template <typename Record> const Record* recordAt(const std::deque<Record>& table, int index) {
    if (index < 0 || size_t(index) >= table.size())
        return nullptr;
    return &table[size_t(index)];
}

// An entry not filled yet has an empty id: the empty id never names a record. A missing id is fatal
// with the text "<failure> <id>" ("Invalid Unit ID: <Orcs>").
template <typename Record>
const Record& findRecord(const std::deque<Record>& table, const NarrowString& id, const char* failure) {
    for (const Record& record : table)
        if (!id.empty() && record.id == id)
            return record;
    fatalErrorText(NarrowString(failure) + " <" + id + ">");
}

} // namespace

int unitSourceCount() {
    return static_cast<int>(sourceTable().size());
}

const UnitSource* unitSourceAt(int index) {
    return recordAt(sourceTable(), index);
}

const UnitSource& findUnitSource(const NarrowString& id) {
    return findRecord(sourceTable(), id, "Invalid Unit Source:");
}

int unitDefCount() {
    return static_cast<int>(unitTable().size());
}

const DefUnit* unitDefAt(int index) {
    return recordAt(unitTable(), index);
}

const DefUnit& findDefUnit(const NarrowString& id) {
    return findRecord(unitTable(), id, "Invalid Unit ID:");
}
