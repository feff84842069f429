// The boxes of the game menu, the load list, the army view and the hero information, and the continent
// choice, answered by esc, "No" and "Yes" (the choice's "Cancel" and a known continent) against what
// each answer changes.
#include "BoxAnswerTable.h"
#include "game/shell/GameMenu.h"
#include "game/shell/LoadGame.h"

namespace {

bool menuOpen() {
    for (const CountedRef<Widget>& child : PlayTest::activeForm().children())
        if (dynamic_cast<GameMenuForm*>(child.get()))
            return true;
    return false;
}

std::string squads() {
    const CountedRef<Army>& army = MainHero::instance().army();
    std::string text;
    for (int i = 0; i < army->squadCount(); ++i)
        text += (i ? ", " : "") + army->squad(i)->unit().id;
    return text;
}

std::string continentAndDays() {
    return "continent " + std::to_string(MainHero::instance().continent()) + ", " +
           std::to_string(TimeSystem::instance().daysLeft()) + " days left";
}

TEST_F(BoxAnswerTest, QuitEraseDismissTravelAndTheContinentChoice) {
    NarrowString save;
    const std::vector<BoxRow> rows = {
        {"quit",
         [](PlayTest&) {},
         {[] { tapChild("Menu"); }, [] { tapChild("Quit"); }},
         [] { return std::string(menuOpen() ? "the menu open" : "the menu closed"); },
         kProgramEnded},
        {"erase",
         [&](PlayTest&) {
             // The one save of the folder: those of the answers before are gone.
             for (const auto& file : std::filesystem::directory_iterator(device.path() / "root"))
                 if (file.path().string().find(".sav") != std::string::npos)
                     std::filesystem::remove(file.path());
             save = saveOn(2005, 1, 5);
             device.put(save + ".sav.bak", device.get(save + ".sav"));
         },
         {[] { tapChild("Menu"); }, [] { tapChild("Load"); }, [] { tapChild("Erase"); }},
         [&] {
             auto* list = dynamic_cast<LoadGameForm*>(&activeForm());
             return std::string(device.has(save + ".sav") ? ".sav" : "no .sav") +
                    (device.has(save + ".sav.bak") ? ", .bak, " : ", no .bak, ") +
                    std::to_string(list ? list->entries().size() : 99) + " listed";
         },
         "no .sav, no .bak, 0 listed"},
        // The Knight's three squads; slot 1 is the second button.
        {"dismiss",
         [](PlayTest&) {},
         {[] { tapChild("Army"); }, [] { tapChild("Dism2"); }},
         squads,
         "Militia, Cavalry"},
        // The journeys take the rest of the week: 600 days, 5 to the first week's end.
        {"travel",
         [](PlayTest&) { sailAtSea(); },
         {[] { tapChild("Info"); }, [] { tapChild("A6"); }},
         continentAndDays,
         "continent 1, 595 days left"},
        {"continent choice",
         [](PlayTest&) { sailAtSea(); },
         {[] { tapChild("Menu"); }, [] { tapChild("NewContinent"); }},
         continentAndDays,
         "continent 1, 595 days left",
         "Item1",
         "Cancel"},
    };
    for (const BoxRow& row : rows)
        checkRow(row);
}

} // namespace
