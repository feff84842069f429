// Steps, days and weeks: counting the hero's steps, the time stop, the week's end and its unit.
#include "game/world/TimeSystem.h"

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/Random.h"
#include "game/world/GameForm.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"
#include "game/world/WeekStartBox.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"

namespace {

constexpr char kPeasants[] = "Peasants";
// Every fourth week belongs to the farm folk.
constexpr int kPeasantWeeks = 4;

NarrowString currentUnitOfWeek() {
    return TimeSystem::instance().unitOfWeek();
}

} // namespace

TimeSystem& TimeSystem::instance() {
    static TimeSystem system;
    return system;
}

void TimeSystem::name(NarrowString& out) const {
    out = "Time System";
}

NarrowString TimeSystem::sourceName() const {
    NarrowString text;
    name(text);
    return text;
}

void TimeSystem::requireUnitBesidesPeasants() const {
    // The weeks that are not the farm folk's draw units until one is not "Peasants".
    for (int i = 0; i < unitDefCount(); ++i)
        if (unitDefAt(i)->id != kPeasants)
            return;
    cantGetValueError(sourceName(), "Army.Units");
}

void TimeSystem::loadRules() {
    CountedRef<Dispatcher> rules = requireChild(rootDispatcher(), "Rules");
    int steps = 0;
    int days = 0;
    requireInt(rules, "StepsPerDay", steps);
    requireInt(rules, "DaysPerWeek", days);
    // A day of no steps never ends, and a week of no days divides by zero.
    if (steps < 1)
        cantGetValueError(sourceName(), "StepsPerDay");
    if (days < 1)
        cantGetValueError(sourceName(), "DaysPerWeek");
    requireUnitBesidesPeasants();
    m_stepsPerDay = steps;
    m_daysPerWeek = days;
    m_week = 0;
    m_stepsToday = 0;
    m_timeStop = 0;
    m_unitOfWeek = "Militia";
    setUnitOfWeekProvider(currentUnitOfWeek);
}

void TimeSystem::onHeroStep() {
    countStep(MainHero::instance().stepSlow());
}

void TimeSystem::countStep(bool slow) {
    // Until its rules are read there is no day or week to count in.
    if (!hasRules())
        return;
    if (m_timeStop > 0) {
        // Slow ground breaks the spell.
        m_timeStop = slow ? 0 : m_timeStop - 1;
        return;
    }
    if (!slow && ++m_stepsToday < m_stepsPerDay)
        return;
    --m_daysLeft;
    m_stepsToday = 0;
    if (m_daysLeft % m_daysPerWeek == 0)
        weekEnd();
}

int TimeSystem::daysToWeekEnd() const {
    int rest = m_daysPerWeek > 0 ? m_daysLeft % m_daysPerWeek : 0;
    return rest > 0 ? rest : m_daysPerWeek;
}

void TimeSystem::takeDaysToWeekEnd() {
    m_stepsToday = 0;
    m_timeStop = 0;
    m_daysLeft -= daysToWeekEnd();
}

void TimeSystem::endWeekNow() {
    if (!hasRules())
        return;
    takeDaysToWeekEnd();
    weekEnd();
}

WideString TimeSystem::statusText() const {
    const bool stopped = m_timeStop > 0;
    WideString text = translate(stopped ? "Time Stop: <N>" : "Days Left: <N>");
    replacePlaceholderInt(text, u"<N>", stopped ? m_timeStop : m_daysLeft);
    return text;
}

void TimeSystem::weekEnd() {
    if (m_daysLeft < 1) {
        showGameLost();
        return;
    }
    ++m_week;
    m_stepsToday = 0;
    chooseUnitOfWeek();
    MainHero::instance().weeklyReset();
    newWeekForObjects();
    showWeekStart();
}

void TimeSystem::chooseUnitOfWeek() {
    if (m_week % kPeasantWeeks == 0) {
        m_unitOfWeek = kPeasants;
        return;
    }
    requireUnitBesidesPeasants();
    do
        m_unitOfWeek = unitDefAt(randomInt(unitDefCount()))->id;
    while (m_unitOfWeek == kPeasants);
}

void TimeSystem::newWeekForObjects() {
    World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        CountedRef<Location> continent = world.location(i);
        // A hook may take objects off the list; the copy keeps each one alive for its call.
        std::vector<CountedRef<MapObj>> objects;
        for (int j = 0; j < continent->objectCount(); ++j)
            objects.push_back(continent->object(j));
        for (const CountedRef<MapObj>& object : objects)
            object->onNewWeek();
    }
}

void TimeSystem::showWeekStart() {
    const WideString unit = translate(m_unitOfWeek);
    WideString title = translate("Week #<N> of <UNIT>", m_unitOfWeek);
    replacePlaceholderInt(title, u"<N>", m_week);
    replacePlaceholder(title, u"<UNIT>", unit);
    WideString refill = translate("All <UNIT> dwellings are repopulated");
    replacePlaceholder(refill, u"<UNIT>", unit);
    if (CountedRef<WeekStartBox> box = openMessageBox<WeekStartBox>(title + u"\n" + refill, "Continue", ""))
        box->setJustify("LC");
}

void postUpdateTimeInfo() {
    if (CountedRef<GameForm> form = GameForm::current()) {
        GuiMessage message("UpdateTimeInfo");
        sendGuiMessage(form.get(), form.get(), message);
    }
}
