// Signs: their popup and the "Signs" block of a continent.
#include "game/world/SignMapObj.h"

#include "game/world/GameForm.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MainHero.h"

namespace {

// Builds signs from the configuration and shows or hides their text as the hero moves. The "Signs"
// loader makes one object per entry and adds it to the continent; visit then opens the popup, and
// onHeroMoved takes it away once the hero's position differs from the sign's.
class SignMapObjFactory : public MapObjFactory {
public:
    SignMapObjFactory() : MapObjFactory("Sign") {}
    CountedRef<MapObj> create() const override { return makeRef<SignMapObj>(); }
};

const SignMapObjFactory s_factory;

// "Signs": a sign per child with its "Text", "X" and "Y".
void loadSigns(Location& continent, const CountedRef<Dispatcher>& block) {
    forEachChild(block, [&](const NarrowString&, const CountedRef<ConfigObject>& child) {
        CountedRef<Dispatcher> node = child->asDispatcher();
        NarrowString text;
        Point cell;
        continent.requireString(node, "Text", text);
        continent.requireInt(node, "X", cell.x);
        continent.requireInt(node, "Y", cell.y);
        CountedRef<SignMapObj> sign = makeRef<SignMapObj>();
        // The id carries the sign's text, which visit passes to the popup; a sign with an empty id
        // shows nothing.
        sign->setId(text);
        sign->setPosition(cell);
        continent.addObject(sign);
    });
}

// The comma expression registers the loader while this constant is initialised.
const bool s_loaderSet = (setLocationBlockLoader(LocationBlock::Signs, loadSigns), true);

} // namespace

const MapObjFactory& SignMapObj::factory() const {
    return s_factory;
}

bool SignMapObj::visit() {
    CountedRef<GameForm> form = GameForm::current();
    if (id().empty() || !form)
        return false;
    m_popup = makeRef<SignPopup>(id());
    form->addChildOnTop(m_popup);
    m_popup->load("Sign");
    m_shown = true;
    return false;
}

void SignMapObj::onHeroMoved() {
    // The hero still on the sign's own cell keeps the popup open.
    if (!m_shown || MainHero::instance().position() == position())
        return;
    CountedRef<SignPopup> popup = std::move(m_popup);
    m_shown = false;
    // The player may have closed the popup with "Cancel" already, so it is removed only if the
    // form still has it.
    CountedRef<GameForm> form = GameForm::current();
    if (popup && form && form->hasChild(popup.get()))
        form->removeChild(popup.get());
}
