// The player's hero: class, rank and its rewards, gold, spell abilities, artifacts, captured villains,
// place on the map and travel mode, army, and the hidden place of the sceptre.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/core/Stream.h"
#include "engine/graphics/AnimationClip.h"
#include "game/world/Army.h"
#include "game/world/MapObj.h"
#include "game/world/SpellContainer.h"

class ChunkStream;
class Location;

// How the hero moves: on foot (riding), by boat, or on a winged mount. Saved as its number.
enum class TravelMode { Land = 0, Water = 1, Fly = 2 };

// The continents the hero's bit sets can hold: a saved game keeps 16 bits of each.
constexpr int kHeroContinentBits = 16;
// Ranks are the nodes "Level0" to "Level9" of a class.
constexpr int kHeroTopRank = 9;

class MainHero {
public:
    // The one hero of the running game.
    static MainHero& instance();

    MainHero();

    // The choices of the new-game screen, made before initFromClass.
    void setClassName(const NarrowString& id) { m_classId = id; }
    const NarrowString& className() const { return m_classId; }
    // Keeps at most 255 units, all a saved game holds.
    void setName(const WideString& name);
    const WideString& name() const { return m_name; }
    void setFemale(bool female) { m_female = female; }
    bool isFemale() const { return m_female; }
    void setDifficulty(int difficulty) { m_difficulty = difficulty; }
    int difficulty() const { return m_difficulty; }

    // A new game's hero from "StartHero" and the node of its class; the world must be built. Also
    // makes this hero's leadership the one the units obey.
    void initFromClass();
    // Takes rank `level` and its rewards. `credit` villains captured beyond the last requirement
    // count toward the next rank. A missing rank node is fatal "Path not found: %s".
    void setLevel(int level, int credit);
    // "StartHero.<class>.Level<digit>" of the level.
    NarrowString levelNode(int level) const;
    // The score of the game's end: the "Scores" weights times the hero's deeds, scaled by the
    // difficulty; never below 0.
    std::int64_t finalScore() const;
    // Hides the sceptre on a random free walkable cell of a random continent.
    void placeSceptre();

    // The HERO chunk. `load` reads into this record (a new one, put in place once the whole game
    // is read); the file is outside input, so every count, cell and number is checked against the
    // chunk and the `continentCount` continents the same file holds.
    void save(Stream& stream) const;
    void load(Stream& stream, int continentCount);

    // The untranslated title key of the rank, its translation, and "<NAME> the <TITLE>".
    const NarrowString& title() const { return m_title; }
    WideString titleText() const;
    WideString fullName() const;
    int level() const { return m_level; }
    int maxLevel() const { return m_maxLevel; }

    int leadership() const { return m_leadership; }
    int bonusLeadership() const { return m_bonusLeadership; }
    int baseLeadership() const { return m_baseLeadership; }
    // The figures below add up to the ends of int at most, whatever the data adds.
    void addLeadership(int n);
    // n, doubled while the hero holds the artifact "A3".
    int leadershipGain(int n) const;
    // The raise-control spell: `amount` more leadership until the week ends.
    void raiseControl(int amount) { m_bonusLeadership += amount; }

    int commission() const { return m_commission; }
    void addCommission(int n);
    int castleCommission() const { return m_castleCommission; }
    int castleCount() const { return m_castles; }
    // Never below 0; returns the count before.
    int addCastles(int n);
    // The commission plus the castles' commission.
    int weeklyIncome() const;

    int gold() const { return m_gold; }
    // n is negative to pay; returns the gold before.
    int addGold(int n);
    void setGold(int gold) { m_gold = gold; }

    bool canUseSpells() const { return m_canUseSpells; }
    void enableSpells() { m_canUseSpells = true; }
    int spellPower() const { return m_spellPower; }
    void addSpellPower(int n);
    int maxSpells() const { return m_maxSpells; }
    void addMaxSpells(int n);
    // The spell book.
    const CountedRef<SpellContainer>& spells() const { return m_spells; }
    // How many of the spell the hero may still buy: room in the book and gold for it; 0 for a
    // hero who cannot use spells, a full book or a spell that costs nothing.
    int spellsBuyable(const NarrowString& spellId) const;
    // The units the instant-army spell calls, by rank.
    int instantArmySize() const;
    const NarrowString& instantArmyUnit() const { return m_instantArmyUnit; }

    int villainsNeeded() const { return m_villainsNeeded; }
    int followersKilled() const { return m_followersKilled; }
    void addFollowersKilled(int n) { m_followersKilled += n; }
    int boatRent() const { return m_boatRent; }
    void setBoatRent(int rent) { m_boatRent = rent; }

    // The villain under contract, -1 for none.
    int contract() const { return m_contract; }
    void setContract(int villain) { m_contract = villain; }
    // Appends the villain, one fewer needed for the next rank, and the contract ends.
    void captureVillain(int villain);
    int capturedVillainCount() const { return int(m_capturedVillains.size()); }
    int capturedVillain(int i) const { return m_capturedVillains[size_t(i)]; }

    int artifactCount() const { return int(m_artifacts.size()); }
    const NarrowString& artifact(int i) const { return m_artifacts[size_t(i)]; }
    // Exact compare.
    bool hasArtifact(const NarrowString& id) const;
    // Appends the artifact and takes up its "Action" among the modifiers.
    void addArtifact(const NarrowString& id);
    // The damage and hit-point factors of the artifacts held, from their "Artifacts" actions.
    void loadArtifactModifiers();
    // value x multiplier / divisor, the product first, in 64 bits.
    int scaleDamage(int value) const;
    int scaleHitPoints(int value) const;
    int damageMultiplier() const { return m_damageMul; }
    int damageDivisor() const { return m_damageDiv; }
    int hitPointMultiplier() const { return m_hitPointMul; }
    int hitPointDivisor() const { return m_hitPointDiv; }

    bool hasSiegeWeapons() const { return m_siegeWeapons; }
    void setSiegeWeapons(bool on) { m_siegeWeapons = on; }

    // Bit i of each set stands for continent i; continents 32 and up read as not set.
    bool isContinentKnown(int i) const;
    void setContinentKnown(int i);
    bool isContinentRevealed(int i) const;
    void setContinentRevealed(int i);
    std::uint32_t knownContinents() const { return m_knownContinents; }
    std::uint32_t revealedContinents() const { return m_revealedContinents; }

    int continent() const { return m_continent; }
    // The continent the hero is on, or null before a world is built.
    CountedRef<Location> location() const;
    Point position() const { return m_position; }
    Point start() const { return m_start; }
    // The cell, and the 5 x 5 square around it explored on the hero's continent.
    void setPosition(Point cell);
    void moveToContinent(int index, Point cell);

    // One step onto a neighbouring cell, or a wait on the hero's own: the visit of what stands
    // there (unless flying; it may refuse the step), the terrain's rule for the travel mode, the
    // boat going along at sea, the continent's step hooks and then the time the step takes.
    void moveTo(Point target);
    // The journey to another continent's arrival cell, with the boat; it takes the rest of the week.
    void travelToContinent(int index);

    TravelMode travelMode() const { return m_travelMode; }
    // Also takes up the mode's animation.
    void setTravelMode(TravelMode mode);
    // At sea the hero goes ashore; other modes stay.
    void leaveBoat();
    bool isOnFoot() const { return m_travelMode == TravelMode::Land; }
    // On land with an army that flies (every squad a flyer of SL 4 or more; none at all flies too).
    bool canFly() const;
    // Flying over a free walkable cell.
    bool canLand() const;
    void fly();
    void land();
    bool isFacingLeft() const { return m_facingLeft; }
    bool justMoved() const { return m_justMoved; }
    // Whether the step whose time runs now was one on foot onto a slow cell (it ends the day). A
    // step's time may run a tick later than the step, when the hero stands elsewhere.
    bool stepSlow() const { return m_stepSlow; }
    // A step's time that waits for the adventure screen's next tick.
    bool stepTimePending() const { return m_pendingStep.waiting; }

    // The rented boat, also while the hero walks; a counted map object of the continent it lies at.
    const CountedRef<MapObj>& boat() const { return m_boat; }
    bool hasBoat() const { return bool(m_boat); }
    void setBoat(const CountedRef<MapObj>& boat) { m_boat = boat; }
    // A new boat on the cell of the hero's continent, held as the hero's boat (a rented one).
    void createBoat(Point cell);
    // Takes the boat off its continent and gives it up.
    void removeBoat();

    // The hero's picture at the screen point: the still one for a tick after a step, else the
    // animation of the travel mode; mirrored when facing left.
    void draw(Point screen) const;
    // The adventure screen's timer tick: ends the still picture or moves the animation on, and runs
    // a step's time that waited for the adventure screen.
    void tick();
    // A new clip of "MainHeroLand", "MainHeroAir" or "Sail" for the travel mode and facing.
    void selectAnimation();
    const CountedRef<AnimationClip>& animation() const { return m_animation; }
    // "Img\Main\cav.Layer 4" and its kind for the travel mode: the picture right after a step.
    NarrowString stillImage() const;

    const CountedRef<Army>& army() const { return m_army; }
    // Army::parse into the hero's army.
    void parseArmy(const NarrowString& text);
    // The week's end: the bonus leadership ends, and ghosts turn into peasants in their week.
    void weeklyReset();
    // The whole army lost: back to the start on the first continent with twenty peasants, the siege
    // weapons gone, and a box that says so.
    void disgrace();
    // A box over the current game form listing the squads the hero's leadership cannot hold, with
    // the picture of the largest of them; nothing when all obey.
    void warnOutOfControl();

    int sceptreContinent() const { return m_sceptreContinent; }
    Point sceptreCell() const { return m_sceptreCell; }

private:
    struct PendingStep {
        bool waiting = false;
        bool slow = false;
    };

    void clearRecord();
    void checkContinentCount() const;
    bool enterTerrain(const Location& here, Point target);
    void runStepTime(bool slow);
    // How many captured villains and artifacts follow the fixed part of the HERO chunk.
    struct ListCounts {
        int villains = 0;
        int artifacts = 0;
    };
    void writeFixedPart(Stream& stream) const;
    ListCounts readFixedPart(ChunkStream& chunk, int continentCount);
    void checkFixedPart(ChunkStream& chunk, int continentCount) const;
    void readLists(ChunkStream& chunk, ListCounts counts);
    void readClassStart(const CountedRef<Dispatcher>& classNode);
    void readStartCell();
    void readRank(const Dispatcher& rank);

    NarrowString m_classId;
    WideString m_name;
    bool m_female = false;
    int m_difficulty = 0;
    NarrowString m_title;
    int m_level = 0;
    int m_maxLevel = 0;
    int m_leadership = 0;
    int m_bonusLeadership = 0;
    int m_baseLeadership = 0;
    int m_commission = 0;
    int m_castleCommission = 250;
    int m_castles = 0;
    int m_gold = 0;
    bool m_canUseSpells = false;
    int m_spellPower = 0;
    int m_maxSpells = 0;
    int m_villainsNeeded = 0;
    int m_followersKilled = 0;
    int m_boatRent = 500;
    int m_contract = -1;
    NarrowString m_instantArmyUnit;
    std::vector<NarrowString> m_artifacts;
    std::vector<int> m_capturedVillains;
    bool m_siegeWeapons = false;
    int m_continent = 0;
    std::uint32_t m_knownContinents = 1;
    std::uint32_t m_revealedContinents = 0;
    Point m_position;
    Point m_start;
    bool m_facingLeft = false;
    bool m_justMoved = false;
    TravelMode m_travelMode = TravelMode::Land;
    CountedRef<MapObj> m_boat;
    CountedRef<Army> m_army;
    CountedRef<SpellContainer> m_spells;
    int m_damageMul = 1;
    int m_damageDiv = 1;
    int m_hitPointMul = 1;
    int m_hitPointDiv = 1;
    CountedRef<AnimationClip> m_animation;
    int m_sceptreContinent = 0;
    Point m_sceptreCell;
    // A step's time kept while another screen (a battle a step hook started) is up.
    PendingStep m_pendingStep;
    bool m_stepSlow = false;
};

// Makes the instance's leadership plus bonus the one squads obey (Squad::isOutOfControl); done at
// the instance's first use and by every new game.
void installHeroLeadership();
