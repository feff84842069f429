// The spell teacher on the map, its save record, its registration node and its "Misc" type.
#include "game/world/TeachSpellObj.h"

#include "engine/gui/GuiManager.h"
#include "game/world/Location.h"
#include "game/world/SaveChunk.h"
#include "game/world/TeachSpellScreen.h"
#include "game/world/TeleportObj.h"

namespace {

// Brings the spell teacher into the world by two routes: loadTeacher builds one from a
// configuration node, while the factory makes a bare object whose state then comes from load. The
// file-scope constants below do their registering in their constructors, during static
// initialization. A visit only opens the screen; the purchase itself happens there.
class TeachSpellObjFactory : public MapObjFactory {
public:
    TeachSpellObjFactory() : MapObjFactory("TeachSpell") {}
    CountedRef<MapObj> create() const override { return makeRef<TeachSpellObj>(); }
};

const TeachSpellObjFactory s_factory;

// A "Misc" child of type "TeachSpells": the teacher with its required "Cost".
void loadTeacher(Location& location, const NarrowString& id, const CountedRef<Dispatcher>& node, Point cell) {
    CountedRef<TeachSpellObj> teacher = makeRef<TeachSpellObj>();
    int cost = 0;
    // The price is read before the teacher joins the location, so the object added is already
    // complete.
    location.requireInt(node, "Cost", cost);
    teacher->setCost(cost);
    teacher->setId(id);
    teacher->setPosition(cell);
    location.addObject(teacher);
}

struct TeacherLoaderSetter {
    TeacherLoaderSetter() { setMiscObjectLoader(LocationBlock::TeachSpells, loadTeacher); }
};

const TeacherLoaderSetter s_loader;

} // namespace

void TeachSpellObj::save(Stream& stream) {
    MapObj::save(stream);
    // The price follows the common record; load must read in the same order.
    writeI32(stream, m_cost);
}

void TeachSpellObj::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    m_cost = readI32(stream);
}

const MapObjFactory& TeachSpellObj::factory() const {
    return s_factory;
}

bool TeachSpellObj::visit() {
    TeachSpellScreen& screen = teachSpellScreen();
    // Set before the switch, because createForm hands the form whichever teacher the screen holds
    // at that moment.
    screen.setTeacher(this);
    switchScreen(&screen);
    return true;
}

void TeachSpellObj::draw(Point screen) {
    drawMagicSite(screen);
}
