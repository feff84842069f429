// The gate lists' form: its pages, paging and focus, and the journey to a chosen place.
#include "game/world/TownsListForm.h"

#include <algorithm>

#include "engine/core/LanguageTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Label.h"
#include "game/world/GateTravel.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"

namespace {

// Lays out the places a gate spell reaches on pages and carries the player's choice to the derived
// list's teleport. On loading, buildPages gathers the places through collectItems, fills m_pages
// and lets showPage put the page of m_current into the form as m_shownPage. A press on a place
// goes to its page, which sends the id on to the form as "OnMapObj". Paging and focus work on the
// pages built before, so buildPages has to come first.
void addHeader(TownsListPage& page, const WideString& text, const Rect& bounds) {
    CountedRef<Label> header = makeRef<Label>();
    header->setText(text);
    header->setBounds(bounds);
    page.addChildAtBottom(header);
}

void addItem(TownsListPage& page, const GateListItem& item, const Rect& bounds) {
    CountedRef<ButtonText> button = makeRef<ButtonText>();
    // The name carries the place's id; the page reads it back as the sender's name.
    button->setName(item.id);
    button->setText(item.label);
    button->setBounds(bounds);
    button->setJustify("LC");
    button->makeFocusable();
    page.addChildAtBottom(button);
}

// By the labels' UTF-16 units taken as unsigned numbers; a prefix before the longer label.
bool byLabel(const GateListItem& a, const GateListItem& b) {
    return std::lexicographical_compare(a.label.begin(), a.label.end(), b.label.begin(), b.label.end(),
                                        [](char16_t x, char16_t y) { return unsigned(x) < unsigned(y); });
}

} // namespace

bool TownsListPage::handleMessage(GuiMessage& message) {
    // Presses that do not come from a direct child of this page are left unhandled.
    if (message.name != "Button" || !message.sender || message.sender->parent() != this)
        return false;
    GuiMessage place("OnMapObj");
    place.textArg = message.senderName();
    sendGuiMessage(this, parent(), place);
    return true;
}

void TownsListForm::onLoaded() {
    if (CountedRef<Widget> header = findChild("Header")) {
        header->setText(headerText());
        header->setJustify("CC");
    }
    // The child's name serves as its text key too.
    for (const char* name : {"PgUp", "PgDown", "Teleport", "Cancel"})
        if (CountedRef<Widget> button = findChild(name))
            button->setTextKey(name);
    if (CountedRef<Widget> count = findChild("Count")) {
        WideString text = translate("Spells available: <N>");
        replacePlaceholderInt(text, u"<N>", MainHero::instance().spells()->count(spellId()));
        count->setText(text);
        count->setJustify("LC");
    }
    buildPages();
}

CountedRef<TownsListPage> TownsListForm::addPage(const Rect& area) {
    CountedRef<TownsListPage> page = makeRef<TownsListPage>();
    page->setBounds(area);
    // The headers and buttons take the form's colours when they join the page.
    page->copyColors(*this);
    // This reference keeps a page alive while it is not shown in the form.
    m_pages.push_back(page);
    return page;
}

void TownsListForm::buildPages() {
    // The old page must leave the form before its references are dropped, or the form would go on
    // holding a page the list no longer knows.
    if (m_shownPage)
        removeChild(m_shownPage.get());
    m_shownPage.reset();
    m_pages.clear();
    m_current = 0;
    CountedRef<Widget> box = findChild("ListBox");
    if (!box)
        return;
    const Rect area = box->bounds();
    CountedRef<Font> font = defaultFont();
    const int line = font ? font->height() : 0;
    CountedRef<TownsListPage> page = addPage(area);
    Point cursor{area.x, area.y};
    const World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        const Location& continent = *world.location(i);
        std::vector<GateListItem> items;
        collectItems(continent, items);
        // Places with equal labels keep the order collectItems gave them.
        std::stable_sort(items.begin(), items.end(), byLabel);
        for (size_t j = 0; j < items.size(); ++j) {
            // The first place of a continent comes under its header.
            const int lines = j == 0 ? 2 : 1;
            // With an area at y 10, 60 high, and lines of 20, the last row is 69. At cursor 50 one
            // line ends at 69 and fits; a header with its place would end at 89, so the page turns
            // and no header is left alone at the bottom.
            const bool turn = cursor.y + lines * line - 1 > area.y + area.h - 1;
            if (turn) {
                cursor = {area.x, area.y};
                page = addPage(area);
            }
            // A continent that runs over to a new page has its header repeated there.
            if (j == 0 || turn) {
                addHeader(*page, continent.displayName(), {cursor.x + 2, cursor.y, area.w, line});
                cursor.y += line;
            }
            addItem(*page, items[j], {area.x + 10, cursor.y, area.w - 10, line});
            cursor.y += line;
        }
    }
    showPage();
}

void TownsListForm::showPage() {
    if (m_current < 0 || m_current >= int(m_pages.size()))
        return;
    if (m_shownPage)
        removeChild(m_shownPage.get());
    m_shownPage = m_pages[size_t(m_current)];
    addChildOnTop(m_shownPage);
    requestRedraw();
}

void TownsListForm::turnPage(int step) {
    const int count = int(m_pages.size());
    if (count == 0)
        return;
    // The remainder of a negative number is negative in C++, hence the added count. Of 3 pages, a
    // step back from page 0 gives (-1 + 3) % 3 = 2, and a step on from page 2 gives 0.
    m_current = ((m_current + step) % count + count) % count;
    showPage();
}

void TownsListForm::moveFocus(int direction) {
    // Without a "ListBox" there is no page, and the focus moves among the form's own children.
    if (!m_shownPage) {
        if (CountedRef<Widget> next = nextInTabOrder(direction))
            Container::moveFocus(next.get());
        return;
    }
    CountedRef<TownsListPage> page = m_shownPage;
    CountedRef<Widget> first = page->firstFocusable();
    // A page without places, as when the list is empty, has nothing to focus.
    if (!first)
        return;
    CountedRef<Widget> next = page->nextInTabOrder(direction);
    // Compared before moving, since the page's own tab order would lead round to its last place
    // instead of to the previous page.
    if (direction < 0 && page->focusedChild() == first) {
        turnPage(-1);
        // The new page's first place, then the one before it: its last.
        if (CountedRef<Widget> top = m_shownPage->firstFocusable()) {
            m_shownPage->moveFocus(top.get());
            m_shownPage->moveFocus(m_shownPage->nextInTabOrder(-1).get());
        }
        return;
    }
    // The tab order runs in a circle, so coming round to the first place counts as passing the
    // page's end. With a single page, turnPage comes back to that page and its first place gets
    // the focus.
    if (direction > 0 && next == first) {
        turnPage(+1);
        if (CountedRef<Widget> top = m_shownPage->firstFocusable())
            m_shownPage->moveFocus(top.get());
        return;
    }
    page->moveFocus(next.get());
}

bool TownsListForm::handleMessage(GuiMessage& message) {
    // Held for the call: a journey or Cancel leaves the list, which releases this form.
    CountedRef<TownsListForm> self(this);
    if (GameForm::handleMessage(message))
        return true;
    if (message.name == "OnMapObj") {
        teleport(message.textArg);
        return true;
    }
    if (message.name != "Button")
        return false;
    // Other buttons are reported as unhandled, so turnPage sees just the two paging names.
    const NarrowString sender = message.senderName();
    if (sender != "PgUp" && sender != "PgDown")
        return false;
    turnPage(sender == "PgUp" ? -1 : +1);
    return true;
}

bool TownsListForm::onKey(KeyCode key, bool down) {
    CountedRef<TownsListForm> self(this);
    // Key releases go to the base form, so one press moves the focus once.
    if (down && (isGuiKey(GuiKey::Up, key) || isGuiKey(GuiKey::Down, key))) {
        moveFocus(isGuiKey(GuiKey::Up, key) ? -1 : +1);
        return true;
    }
    return GameForm::onKey(key, down);
}

bool TownsListForm::onCancel() {
    if (Screen* map = adventureScreen())
        switchScreen(map);
    return true;
}

bool TownsListForm::travel(int continent, Point cell) {
    // A refusal leaves the list open and returns false, which lets a caller such as
    // TownGateList::teleport try another continent.
    if (!travelByGate(spellId(), continent, cell))
        return false;
    onCancel();
    return true;
}
