#!/usr/bin/env python3
"""The pictures of the game's own screens: the adventure screen, the hero selection and the new game.

    shell.py --list        the picture names below the device root, one a line ("Img/UI/map", ...)
    shell.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Img/Arrows/1-4, 6-9, stop, selOk (48 x 40): the arrow over a held map cell, the mark of the hero's own
cell, and the frame behind the unit of the week. Img/UI: the status icons' pictures when the thing is
missing (NoContract, NoWeapon, NoSpell, 48 x 48 and 28 x 24), the puzzle miniature (map, 47 x 47, and
its brick, 9 x 9), the purse (gold, 28 x 47), and the four frames of the siege weapon and the spell
book. Img/$HiCell: the glow under a focused icon. Img/Heroes/<class>: the portraits, 64 x 80.
Forms/Game/<button>_<state>: the panel's pictogram buttons, 28 x 22 and 25 x 30; Forms/BridgeBuilding/
<direction>_<state>: the bridge form's arrow buttons, 26 x 22. Forms/<form>/back
and panel: the screens' backgrounds. No words in any picture: the forms caption their buttons.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Army"))

from svgkit import Picture, blob, circle, darker, ellipse, lighter, poly, rect, wave  # noqa: E402

BLUE = "#20407a"
MID = "#3a64a8"
HIGH = "#7fa6e0"
GOLD = "#f2c230"
WHITE = "#ffffff"
WARN = "#e0533a"
STONE = "#8c8c94"
PALE = "#b7b7bf"
ROOF = "#a8432e"
WOOD = "#6b4a2b"
GRASS = "#4e9a35"
SKIN = "#e2b48c"
GREY = "#8096bc"
PARCH = "#ebd395"


# The arrows ------------------------------------------------------------------------------------

DIRECTIONS = {"7": (-1, -1), "8": (0, -1), "9": (1, -1), "4": (-1, 0), "6": (1, 0), "1": (-1, 1),
              "2": (0, 1), "3": (1, 1)}


def arrow(p, name):
    dx, dy = DIRECTIONS[name]
    angle = math.degrees(math.atan2(dy, dx))
    with p.group("rotate(%s 24 20)" % angle):
        p.flat(poly((9, 16.5), (26, 16.5), (26, 10), (40, 20), (26, 30), (26, 23.5), (9, 23.5)), "#000000", 0.3)
        p.shape(poly((8, 15), (25, 15), (25, 8.5), (39, 19), (25, 29.5), (25, 23), (8, 23)), GOLD)


def stop(p):
    p.flat(circle(24.5, 20.5, 13), "#000000", 0.3)
    p.shape(circle(24, 20, 12.5), WARN)
    p.shape(circle(24, 20, 7.5), WHITE, lit=False)
    p.shape(circle(24, 20, 4), GOLD)


def sel_ok(p):
    p.shape(rect(0.5, 0.5, 47, 39, 3), BLUE, outline=GOLD)
    p.flat(rect(3, 3, 42, 34, 2), MID, 0.5)


# The status icons ------------------------------------------------------------------------------

def dim(p, w, h):
    """The grey cross-out of a missing thing."""
    p.line([(3, h - 3), (w - 3, 3)], WARN, 2.2)


def no_contract(p):
    p.shape(rect(10, 8, 28, 32, 2), "#c8c0a8")
    for y in (15, 20, 25, 30):
        p.line([(14, y), (34, y)], "#8a8270", 1)
    p.shape(circle(31, 36, 5), "#8a6f6f")
    dim(p, 48, 48)


def catapult(p, frame, scale, grey):
    wood = "#8c8078" if grey else "#8a6234"
    iron = "#6e6e74" if grey else STONE
    with p.group("scale(%s)" % scale):
        p.shape(rect(6, 33, 36, 5, 1), wood)
        p.shape(circle(12, 40, 4), iron)
        p.shape(circle(36, 40, 4), iron)
        p.rod([(20, 33), (26, 20), (32, 33)], wood, 2.5)
        swing = (-40, -20, 10, -20)[frame]
        with p.group("rotate(%s 26 21)" % swing):
            p.rod([(26, 21), (8, 15)], wood, 2.5)
            p.shape(ellipse(8, 13.5, 4, 2.5), iron)
            if frame != 2:
                p.shape(circle(8, 11, 2.6), PALE)
        if frame == 2:
            p.shape(circle(10, 6, 2.6), PALE)


def no_weapon(p):
    catapult(p, 0, 28 / 48, True)
    dim(p, 28, 24)


def book(p, frame, scale, grey):
    cover = "#6e6a72" if grey else "#7a2a5e"
    with p.group("scale(%s)" % scale):
        if grey:
            p.shape(rect(10, 8, 28, 34, 2), cover)
            p.shape(rect(14, 12, 20, 4), "#a09aa6", lit=False)
            return
        p.shape(poly((4, 14), (24, 18), (44, 14), (44, 40), (24, 44), (4, 40)), cover)
        p.shape(poly((6, 14), (23, 17.5), (23, 41), (6, 38)), "#f4eedc")
        p.shape(poly((25, 17.5), (42, 14), (42, 38), (25, 41)), "#f4eedc")
        for y in (22, 26, 30):
            p.line([(9, y), (20, y + 1.5)], "#9a8aa0", 1)
            p.line([(28, y + 1.5), (39, y)], "#9a8aa0", 1)
        r = (2.5, 4, 5.5, 4)[frame]
        angle = frame * 22
        with p.group("rotate(%s 24 9)" % angle):
            p.flat(poly((24, 9 - r), (25, 8), (24 + r, 9), (25, 10), (24, 9 + r), (23, 10), (24 - r, 9), (23, 8)), GOLD)
        p.flat(circle(24, 9, 1.2), WHITE)


def no_spell(p):
    book(p, 0, 28 / 48, True)
    dim(p, 28, 24)


def puzzle_map(p):
    p.shape(rect(0.5, 0.5, 46, 46, 2), PARCH)
    p.flat(blob((6, 30), (12, 12), (28, 6), (42, 16), (38, 36), (20, 42)), GRASS)
    p.flat(blob((10, 40), (22, 30), (40, 40), (30, 46), (12, 46)), "#3c7fcb")
    p.line([(16, 20), (22, 26), (30, 22), (34, 30)], ROOF, 1.2)
    p.line([(31, 27), (37, 33)], ROOF, 1.6)
    p.line([(37, 27), (31, 33)], ROOF, 1.6)


def brick(p):
    p.shape(rect(0.5, 0.5, 8, 8, 1), "#7d6a55")


def purse(p):
    p.shape(blob((5, 44), (3, 30), (10, 20), (18, 20), (25, 30), (23, 44)), "#8a6234")
    p.shape(rect(9, 17, 10, 4, 1), "#6b4a2b")
    for x, y in ((8, 40), (14, 42), (20, 40), (11, 36), (17, 36), (14, 31)):
        p.shape(ellipse(x, y, 3.4, 2), GOLD)


def hi_cell(p):
    p.flat(rect(0, 0, 48, 48), HIGH, 0.35)


# The portraits ----------------------------------------------------------------------------------

CLASSES = {
    # armour, cloak, hair, helm or hood
    "Knight": (PALE, MID, "#6b4a2b", "helm"),
    "Paladin": ("#e6e2d6", GOLD, "#c8a060", "circlet"),
    "Sorceress": ("#5a3a8a", "#7a2a5e", "#2a1a20", "hood"),
    "Barbarian": ("#8a6234", "#4f5e34", "#a8432e", "horns"),
}


def portrait(p, heroClass):
    armour, cloak, hair, head = CLASSES[heroClass]
    p.shape(rect(0.5, 0.5, 63, 79, 3), BLUE, outline=GOLD)
    p.flat(rect(3, 3, 58, 74, 2), MID, 0.6)
    p.flat(ellipse(32, 30, 24, 22), HIGH, 0.35)
    p.shape(blob((6, 80), (10, 52), (32, 44), (54, 52), (58, 80)), cloak)
    p.shape(blob((16, 80), (18, 56), (32, 50), (46, 56), (48, 80)), armour)
    if heroClass == "Sorceress":
        p.shape(blob((18, 24), (32, 8), (46, 24), (48, 56), (16, 56)), hair)
    p.shape(ellipse(32, 34, 10, 12), SKIN)
    p.flat(circle(28, 33, 1.3), "#1c1420")
    p.flat(circle(36, 33, 1.3), "#1c1420")
    p.line([(29, 41), (35, 41)], "#8a4a3a", 1.2)
    if head == "helm":
        p.shape(blob((20, 32), (21, 18), (32, 14), (43, 18), (44, 32), (40, 26), (24, 26)), PALE)
        p.shape(blob((30, 14), (32, 4), (40, 2), (36, 12)), WARN, light=0.6, dark=0.7)
    elif head == "circlet":
        p.shape(blob((21, 30), (22, 20), (32, 17), (42, 20), (43, 30), (32, 24)), hair)
        p.shape(rect(21, 24, 22, 3, 1), GOLD)
        p.shape(circle(32, 25.5, 2), "#3c7fcb")
    elif head == "hood":
        p.shape(blob((18, 40), (20, 16), (32, 8), (44, 16), (46, 40), (42, 26), (22, 26)), cloak)
        p.flat(circle(32, 22, 1.8), GOLD)
    else:
        p.shape(blob((21, 32), (22, 20), (32, 18), (42, 20), (43, 32), (32, 25)), hair)
        p.shape(blob((22, 24), (12, 16), (10, 6), (17, 14), (24, 20)), PALE)
        p.shape(blob((42, 24), (52, 16), (54, 6), (47, 14), (40, 20)), PALE)
    p.shape(circle(32, 62, 4), GOLD)


# The panel's buttons ---------------------------------------------------------------------------

STATES = {"Norm": (MID, WHITE), "Select": (HIGH, GOLD), "Pressed": (BLUE, GOLD), "Gray": ("#4a5a78", GREY)}


# The bridge form's arrows: the angle that turns the arrow pointing right into each direction.
ARROWS = {"right": 0, "down": 90, "left": 180, "up": 270}


def glyph(p, kind, ink):
    if kind in ARROWS:
        with p.group("rotate(%s 19 14)" % ARROWS[kind]):
            p.shape(poly((7, 11), (20, 11), (20, 4), (31, 14), (20, 24), (20, 17), (7, 17)), ink, light=0.5, dark=0.6)
    elif kind == "fly":
        p.shape(blob((19, 16), (8, 6), (4, 10), (10, 14)), ink, light=0.5, dark=0.6)
        p.shape(blob((19, 16), (30, 6), (34, 10), (28, 14)), ink, light=0.5, dark=0.6)
        p.shape(ellipse(19, 17, 4, 3), ink, light=0.5, dark=0.6)
        p.line([(19, 21), (19, 24)], ink, 1.4)
    elif kind == "land":
        p.line([(6, 22), (32, 22)], ink, 1.6)
        p.shape(poly((19, 19), (14, 13), (17, 13), (17, 5), (21, 5), (21, 13), (24, 13)), ink, light=0.5, dark=0.6)
    elif kind == "info":
        p.shape(circle(19, 7, 2.4), ink, light=0.5, dark=0.6)
        p.shape(rect(16.5, 11, 5, 12, 1), ink, light=0.5, dark=0.6)
    elif kind == "army":
        for x in (11, 19, 27):
            p.shape(circle(x, 8, 2.6), ink, light=0.5, dark=0.6)
            p.shape(rect(x - 3, 12, 6, 10, 1.5), ink, light=0.5, dark=0.6)
    elif kind == "towns":
        for x, h in ((9, 8), (19, 12), (29, 8)):
            p.shape(poly((x - 5, 23), (x - 5, 23 - h), (x, 18 - h), (x + 5, 23 - h), (x + 5, 23)), ink,
                    light=0.5, dark=0.6)
    elif kind == "castles":
        p.shape(poly((8, 23), (8, 8), (11, 8), (11, 11), (14, 11), (14, 8), (17, 8), (17, 11), (21, 11), (21, 8),
                     (24, 8), (24, 11), (27, 11), (27, 8), (30, 8), (30, 23)), ink, light=0.5, dark=0.6)
        p.flat(rect(17, 16, 4, 7), darker(ink, 0.5))
    elif kind == "map":
        p.shape(poly((6, 7), (14, 4), (24, 7), (32, 4), (32, 21), (24, 24), (14, 21), (6, 24)), ink,
                light=0.5, dark=0.6)
        p.line([(14, 4), (14, 21)], darker(ink, 0.4), 1)
        p.line([(24, 7), (24, 24)], darker(ink, 0.4), 1)
    elif kind == "menu":
        for y in (8, 14, 20):
            p.shape(rect(9, y - 1.5, 20, 3, 1), ink, light=0.5, dark=0.6)
    elif kind == "exit":
        p.shape(rect(9, 4, 14, 20, 1), ink, light=0.5, dark=0.6)
        p.flat(rect(11, 6, 10, 16), darker(ink, 0.5))
        p.shape(poly((22, 14), (27, 9), (27, 12), (33, 12), (33, 16), (27, 16), (27, 19)), ink, light=0.5, dark=0.6)


def button(p, kind, state, w, h):
    """A plate of the state's colour with the pictogram, drawn at 38 x 28 and fitted into w x h; `kind`
    names one of the pictograms above or is a function drawing one with its ink."""
    plate, ink = STATES[state]
    p.shape(rect(0.5, 0.5, w - 1, h - 1, 3), plate, outline=BLUE if state != "Pressed" else GOLD)
    scale = min((w - 2) / 38, (h - 2) / 28)
    dx = (w - 38 * scale) / 2
    dy = (h - 28 * scale) / 2 + (1 if state == "Pressed" else 0)
    with p.group("translate(%s,%s) scale(%s)" % (dx, dy, scale)):
        if callable(kind):
            kind(p, ink)
        else:
            glyph(p, kind, ink)


# The panel's buttons: the travel pair and "Info" beside the puzzle, the six others below in rows.
BUTTONS = [(b, 28, 22) for b in ("fly", "land", "info")]
BUTTONS += [(b, 25, 30) for b in ("army", "towns", "castles", "map", "menu", "exit")]


# The backgrounds -------------------------------------------------------------------------------

def game_back(p):
    """The adventure screen's backdrop: the panel; the map covers the left 240 columns, left clear so
    that drawing the backdrop skips them. The panel's rounded corners lie on an opaque ground: a
    translucent pixel would blend with whatever the frame before left there."""
    p.flat(rect(240, 0, 80, 240), "#14203c")
    p.shape(rect(240.5, 0.5, 78, 239, 2), BLUE, outline="#14203c")
    p.flat(rect(242, 2, 76, 15), "#142a52")
    p.line([(243, 176), (317, 176)], GOLD, 1)


def hall(p, w, h):
    """A hall of grey stone under a blue sky of banners: the new-game screens' backdrop."""
    p.flat(rect(0, 0, w, h), "#2a3350")
    for row in range(0, h, 16):
        offset = 16 if (row // 16) % 2 else 0
        for x in range(-offset, w, 32):
            p.shape(rect(x + 1, row + 1, 30, 14, 1), "#4a5068", light=0.6, dark=0.7)
    for x in (24, 296):
        p.shape(poly((x - 12, 0), (x + 12, 0), (x + 12, 90), (x, 80), (x - 12, 90)), MID)
        p.shape(circle(x, 36, 6), GOLD)
    p.flat(rect(0, h - 24, w, 24), "#3a2a20")
    p.line([(0, h - 24), (w, h - 24)], "#6b4a2b", 2)


def params_back(p):
    hall(p, 320, 240)
    p.shape(rect(8.5, 8.5, 303, 223, 4), "#1c2a4e", outline=GOLD)


def hero_info_panel(p):
    p.shape(rect(0.5, 0.5, 259, 179, 4), BLUE, outline=GOLD)
    p.flat(rect(4, 4, 252, 172), MID, 0.35)
    p.line([(8, 96), (252, 96)], GOLD, 1)


PICTURES = [("Img/Arrows/" + n, 48, 40, lambda p, n=n: arrow(p, n)) for n in sorted(DIRECTIONS)]
PICTURES += [("Img/Arrows/stop", 48, 40, stop), ("Img/Arrows/selOk", 48, 40, sel_ok)]
PICTURES += [("Img/UI/NoContract", 48, 48, no_contract), ("Img/UI/NoWeapon", 28, 24, no_weapon),
             ("Img/UI/NoSpell", 28, 24, no_spell), ("Img/UI/map", 47, 47, puzzle_map),
             ("Img/UI/brick", 9, 9, brick), ("Img/UI/gold", 28, 47, purse), ("Img/$HiCell", 48, 48, hi_cell)]
PICTURES += [("Img/UI/Siege.Layer %d" % (f + 1), 28, 24, lambda p, f=f: catapult(p, f, 28 / 48, False))
             for f in range(4)]
PICTURES += [("Img/UI/Spell.Layer %d" % (f + 1), 28, 24, lambda p, f=f: book(p, f, 28 / 48, False))
             for f in range(4)]
PICTURES += [("Img/Heroes/" + c, 64, 80, lambda p, c=c: portrait(p, c)) for c in CLASSES]
PICTURES += [("Forms/Game/%s_%s" % (b, s), w, h, lambda p, b=b, s=s, w=w, h=h: button(p, b, s, w, h))
             for b, w, h in BUTTONS for s in STATES]
PICTURES += [("Forms/BridgeBuilding/%s_%s" % (a, s), 26, 22, lambda p, a=a, s=s: button(p, a, s, 26, 22))
             for a in ARROWS for s in STATES]
PICTURES += [("Forms/Game/back", 320, 240, game_back), ("Forms/SelectHero/back", 320, 240, lambda p: hall(p, 320, 240)),
             ("Forms/HeroParams/back", 320, 240, params_back), ("Forms/HeroInfo/panel", 260, 180, hero_info_panel)]


def main(argv, pictures=None):
    """The generator's command line over its pictures (name, width, height, drawing); other generators
    of screen pictures pass their own list."""
    pictures = PICTURES if pictures is None else pictures
    if len(argv) == 2 and argv[1] == "--list":
        print("\n".join(name for name, _, _, _ in pictures))
        return 0
    if len(argv) != 2:
        script = os.path.basename(argv[0])
        print("usage: %s --list | %s OUTPUT_DIR" % (script, script), file=sys.stderr)
        return 2
    for name, width, height, draw in pictures:
        picture = Picture(width, height)
        draw(picture)
        path = os.path.join(argv[1], name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "w") as out:
            out.write(picture.svg("Orvane: " + name))
        os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
