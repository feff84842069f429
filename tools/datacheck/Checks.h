// The checks of one device root, each reporting everything it finds in its own kind of file. They
// run in the game's start-up order (settings, fonts and language, then what screens load).
#pragma once

#include "tools/datacheck/CheckContext.h"
#include "tools/datacheck/TextLines.h"

// "\Orvane.CFG": its lines, resource folders and packages, the typed settings; then the game's
// own reading of it. False when there is no settings file (the game stops there too).
bool checkSettings(CheckContext& context);
// "Fonts\arial.fnm" as "Default" and "Fonts\small.fnm" as "Small", read as the game reads them.
void checkFonts(CheckContext& context);
// The current language's "<CurLanguage>.lng.txt": signature, header, entries, drawable characters.
void checkLanguage(CheckContext& context);
// The pictures the standard widgets and the keyboard load from "Img\STDGUI\".
void checkStandardPictures(CheckContext& context);
// Every "Forms\<Name>\form.txt" of the resource folders and packages, and every picture it names.
void checkForms(CheckContext& context);
// The forms of the start menu and the credits, loaded by their form classes: the children, kinds and
// texts those classes expect, and the credits' panel listed last.
void checkShellForms(CheckContext& context);
// The screens of a new game and of play, loaded by their form classes on the configuration: their
// children and kinds, the map view's exact grid, the pictures and animations they load by name, and
// the difficulties' texts.
void checkGameScreens(CheckContext& context);
// The screens of play (army view, hero information, overview and puzzle maps) loaded by their form
// classes on the configuration, the artifacts' cells and puzzle pieces, and the overview's colours.
void checkPlayViews(CheckContext& context);
// The screens between the steps of play loaded by their form classes (children, kinds, word and icon
// buttons, captions that fit in the language in use), and every language the language screen lists:
// its file, its flag and no key that English lacks.
void checkPlayScreens(CheckContext& context);
// "VKbd\Std.txt": its lines, the characters its keys show, and its layout on the screen.
void checkKeyboard(CheckContext& context);
// "anim.ini": syntax, every definition and every frame picture.
void checkAnimations(CheckContext& context);
// "ov.ini", when the data set has one: its syntax.
void checkMainConfiguration(CheckContext& context);
// The units of "ov.ini" through the game's loaders: the units the game names, the king's soldiers
// in their rows, four battle pictures per unit, a language entry per unit and unit source.
void checkArmy(CheckContext& context);
// "Rules" and "Spells" of ov.ini through the game's loaders, their texts, and the week report's form.
void checkTimeAndSpells(CheckContext& context);
// The bridge spell's terrain kinds, the bridge form and the adventure spells dialog by their classes
// with a line per spell, and the texts of the adventure spells.
void checkAdventureSpells(CheckContext& context);
// "TerrPal" and "Terrains" of ov.ini: the table the game loads, a 48 x 48 tile "Terr\NNN" per kind,
// every kind the map makers write, water that is not walked, and the unit sources' dwelling kinds.
void checkTerrain(CheckContext& context);
// The hero's sections of "ov.ini" through the game's loaders (the four classes and their ranks, the
// scores, the difficulties) and the hero's 48 x 48 pictures and three animations.
void checkHero(CheckContext& context);
// The battle through the game's loaders: "CombatSys" and "TacticsMap" of ov.ini, a 48 x 40 tile
// per tile id, the siege field's pieces off the starting cells with a way between the sides, the
// "Tactics", "CombatSpells" and "TacticsMenu" forms loaded by their classes, the cursors, the frost,
// the "Strike" animation and every text of the battle.
void checkCombat(CheckContext& context);
// What random maps rely on: a language entry per built-in name, the Terrains flags the growth
// assumes, and continents with a random map's Index whose entries a generated map.ini overwrites.
void checkRandomMaps(CheckContext& context);
// The continents of "ov.ini" as a new game builds them, terrain files included: arrival cells on
// water, the icons, an army from every legend, a language entry per continent.
void checkMaps(CheckContext& context);
// The villains of "ov.ini" through the game's loader and placement, against the castles of each
// continent: their continents, puzzle pieces, rewards rising with their armies, enough of them for
// every class's ranks, their texts and four 48 x 48 portraits; each castle's id (once in the world, from
// the random maps' names) and its cells.
void checkVillains(CheckContext& context);
// The town screen's and the gate lists' forms by their classes, the no-gold box's coins, the siege
// weapons' price and the texts; each town of a new game's world watching a castle of its continent,
// with an id of its own and a free cell beside it.
void checkTownScreens(CheckContext& context);
// The small sites: the spell teacher's form, the sites' pictures, each continent's BonusDef with its
// dwellings' units and passage map, the artifacts, and the cells the sites take on a new game's map.
void checkSites(CheckContext& context);

// The sign's and the recruit form's forms by their classes, the dwellings' scenes and the boat's
// picture, and the towns and signs on the terrain that shows them, with their texts.
void checkTowns(CheckContext& context);
// The forms of the castle screens and the contracts by their classes, the hall's backdrop, the king's
// soldiers' prices, the villains' descriptions in the contract forms' lines, and their texts.
void checkCastleForms(CheckContext& context);

// Warnings on configuration text that is legal but rarely meant: text after a "}" on its line, and
// an escape letter after a single backslash in a quoted value ("Img\new" holds a line feed).
void warnConfigText(CheckContext& context, const NarrowString& file, const ReadBuffer& buffer);
// "data/ov/Army.ini:12" for line `number` of a file joined from parts (each after a comment
// "; part <file>"), or "" before the first part.
NarrowString configPartOfLine(const std::vector<NumberedLine>& lines, int number);
// Reports `text` at line `number` of the configuration file, naming the part the line came from.
void reportConfigLine(CheckContext& context, const NarrowString& file, const std::vector<NumberedLine>& lines,
                      int number, const NarrowString& text);

// The line checks alone, on a file already in memory (the check's own reading of outside input).
// The form's: the number of problems found; the keyboard's (after its signature): the number of
// layers; the language file's (after its signature): the number of entries.
int checkFormLines(CheckContext& context, const NarrowString& formName, const ReadBuffer& buffer);
int checkKeyboardLines(CheckContext& context, const ReadBuffer& buffer);
int checkLanguageLines(CheckContext& context, const NarrowString& file, const ReadBuffer& buffer);

// Strict "%d,%d,..." of exactly `count` numbers (blanks allowed around them); nothing otherwise.
std::optional<std::vector<int>> parseNumberList(const NarrowString& text, int count);
