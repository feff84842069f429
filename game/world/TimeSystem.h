// The time system: hero steps, days and weeks, the unit of the week, the week's end with its boxes,
// the time stop, and the days left until the game is lost.
#pragma once

#include "engine/core/Stream.h"
#include "game/world/ParamSource.h"

class TimeSystem : public ParamSource {
public:
    // The one time system of the running game.
    static TimeSystem& instance();

    // A time system of its own (a saved game's, read before it replaces the running one).
    TimeSystem() = default;

    // "Time System".
    void name(NarrowString& out) const override;

    // "Rules"."StepsPerDay" and "DaysPerWeek" of the root configuration (each at least 1), and a
    // fresh week 0 of "Militia"; the days left stay. Makes this system's unit of the week the one the
    // units see.
    void loadRules();
    void setDaysLeft(int days) { m_daysLeft = days; }

    // One completed hero step; it is slow when the hero went on foot onto slow ground
    // (MainHero::stepSlow), which ends the day.
    void onHeroStep();
    // The same with the slowness given.
    void countStep(bool slow);
    // Ends the week at once, taking the days up to it.
    void endWeekNow();
    // n more steps cost no time.
    void addTimeStop(int n) { m_timeStop += n; }
    // "Time Stop: <N>" while the time stop lasts, else "Days Left: <N>", translated.
    WideString statusText() const;

    // The days up to the next week end: DaysLeft modulo DaysPerWeek, or a whole week at a week end.
    int daysToWeekEnd() const;
    // Takes the days up to the week end without ending the week; the steps of the day and the time
    // stop are gone.
    void takeDaysToWeekEnd();
    // The week's end: the game is lost when no day is left; otherwise the next week with its unit,
    // the hero's and the map objects' weekly hooks, and the box that opens the week report.
    void weekEnd();

    // Whether loadRules (or load) has run: until then steps and week ends count nothing.
    bool hasRules() const { return m_daysPerWeek > 0; }
    int stepsPerDay() const { return m_stepsPerDay; }
    int daysPerWeek() const { return m_daysPerWeek; }
    int daysLeft() const { return m_daysLeft; }
    int week() const { return m_week; }
    int stepsToday() const { return m_stepsToday; }
    int timeStop() const { return m_timeStop; }
    const NarrowString& unitOfWeek() const { return m_unitOfWeek; }

    // The TIME chunk. Loading takes the rules from the current configuration and the state from the
    // chunk; a damaged chunk is fatal through the damaged-save report.
    void save(Stream& stream) const;
    void load(Stream& stream);

private:
    NarrowString sourceName() const;
    // Fatal when the unit table holds no unit but "Peasants".
    void requireUnitBesidesPeasants() const;
    void chooseUnitOfWeek();
    void newWeekForObjects();
    void showWeekStart();

    int m_stepsPerDay = 0;
    int m_daysPerWeek = 0;
    int m_daysLeft = 0;
    int m_week = 0;
    int m_stepsToday = 0;
    int m_timeStop = 0;
    NarrowString m_unitOfWeek = "Militia";
};

// "UpdateTimeInfo" to the current game form, when there is one.
void postUpdateTimeInfo();
