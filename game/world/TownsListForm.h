// The gate lists' form "TownsList": the places a gate spell reaches, grouped by continent on pages
// that fill the "ListBox"; a place's button takes the hero there.
#pragma once

#include <vector>

#include "game/world/GameForm.h"
#include "game/world/GateListItem.h"

class Location;

// One page of the list: continent headers and the places' buttons.
class TownsListPage : public Container {
public:
    // "Button" from a place becomes "OnMapObj" to the form, with the place's id as its text.
    bool handleMessage(GuiMessage& message) override;
};

class TownsListForm : public GameForm {
public:
    // The places of the continent the list offers.
    virtual void collectItems(const Location& continent, std::vector<GateListItem>& items) const = 0;
    // The hero goes to the place of that id, when the spell allows it.
    virtual void teleport(const NarrowString& id) = 0;
    virtual WideString headerText() const = 0;
    // The gate spell the list spends.
    virtual NarrowString spellId() const = 0;

    // The captions, the count of the spells in the book, then the pages.
    void onLoaded() override;
    // A place's "OnMapObj", "PgUp" and "PgDown", after the standard buttons.
    bool handleMessage(GuiMessage& message) override;
    // Up and down move the focus over the places, from page to page.
    bool onKey(KeyCode key, bool down) override;
    // Back to the adventure screen.
    bool onCancel() override;

    // The pages anew from the world, a line of the default font per header or place; shows page 0.
    // Nothing without a "ListBox".
    void buildPages();
    // The page of the current index in place of the one shown.
    void showPage();
    // The next (+1) or previous (-1) place, turning to the next or previous page past either end.
    void moveFocus(int direction);
    using Container::moveFocus;

    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current; }
    const CountedRef<TownsListPage>& shownPage() const { return m_shownPage; }
    const CountedRef<TownsListPage>& page(int i) const { return m_pages[size_t(i)]; }

protected:
    // The journey by the list's spell (the hero leaves his boat, stands on the cell of that continent,
    // one spell leaves his book), then the list closes; false, and nothing happens, when the journey
    // is refused (no such spell in the book, or the cell is off the map).
    bool travel(int continent, Point cell);

private:
    CountedRef<TownsListPage> addPage(const Rect& area);
    void turnPage(int step);

    CountedRef<TownsListPage> m_shownPage;
    std::vector<CountedRef<TownsListPage>> m_pages;
    int m_current = 0;
};
