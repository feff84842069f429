#!/usr/bin/env python3
"""The pictures of the battle: the field's tiles, the frost, the cursors, the blow and the screens.

    combat.py --list        the picture names below the device root, one a line ("Img/freezy", ...)
    combat.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Img/Tactics (48 x 40, one battle cell): the open ground, two obstacles (a boulder and a thorn
thicket) and the castle's pieces of a siege (a tower, a wall and a gate). Img/freezy: the frost laid
over a frozen squad, translucent. Img/Arrows/fly, strike, shoot, selBad and $Spell (36 x 36): the
cursors of a gesture on the field, centred in the cell. Img/Effects/Strike01-04: the four frames of
a blow, a shot or a spell hitting a squad. Forms/Tactics: the strip's picture buttons (32 x 40, four
states each) and the screen's backdrop; Forms/CombatSpells and Forms/TacticsMenu: the pop-ups'
panels, and the standard close button's pictures (Img/STDGUI/Cancel_*) beside the tactics menu's
form. No words in any picture: the forms caption their buttons.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Army"))
sys.path.insert(0, os.path.join(HERE, "..", "UI"))

from svgkit import Picture, blob, circle, darker, ellipse, generator_main, lighter, poly, rect  # noqa: E402
# The palette and the button states of the game's other screens.
from shell import BLUE, GOLD, GRASS, HIGH, MID, PALE, ROOF, STATES, STONE, WARN, WHITE, WOOD  # noqa: E402

MEADOW = "#7cc24e"
FOREST = "#2c5e2a"
HILL = "#7d6a55"
ICE = "#bfe3f2"


# The tiles --------------------------------------------------------------------------------------

def ground(p):
    """Trodden meadow: the grass of the adventure map with a few tufts and pebbles."""
    p.flat(rect(0, 0, 48, 40), GRASS)
    for x, y in ((7, 8), (30, 5), (40, 18), (14, 27), (33, 33), (4, 35), (22, 16)):
        p.line([(x, y + 3), (x + 1, y)], MEADOW, 1)
        p.line([(x + 2, y + 3), (x + 3, y + 0.5)], MEADOW, 1)
    for x, y in ((19, 34), (44, 8), (10, 18)):
        p.flat(ellipse(x, y, 1.4, 0.9), darker(GRASS, 0.35))


def boulder(p):
    ground(p)
    p.flat(ellipse(25, 35, 17, 3), "#000000", 0.25)
    p.shape(blob((8, 35), (6, 22), (14, 10), (28, 7), (40, 15), (42, 30), (36, 36)), HILL)
    p.shape(blob((28, 20), (32, 14), (38, 18), (36, 24)), lighter(HILL, 0.2), lit=False)
    p.line([(16, 16), (20, 24), (18, 31)], darker(HILL, 0.4), 1)


def thicket(p):
    ground(p)
    p.flat(ellipse(24, 36, 19, 3), "#000000", 0.25)
    for cx, cy, r in ((14, 26, 10), (33, 25, 11), (24, 16, 11)):
        p.shape(circle(cx, cy, r), FOREST)
    for x, y in ((10, 22), (20, 12), (30, 18), (37, 28), (17, 30), (27, 26)):
        p.line([(x, y), (x + 3, y - 2)], darker(FOREST, 0.5), 1.2)
        p.flat(circle(x + 3.5, y - 2.4, 1), WARN)


def stones(p, top, bottom):
    """Courses of cut stone between two heights."""
    p.shape(rect(0.5, top, 47, bottom - top, 1), STONE)
    for row, y in enumerate(range(int(top) + 6, int(bottom), 6)):
        p.line([(1, y), (47, y)], darker(STONE, 0.35), 0.8)
        offset = 6 if row % 2 else 0
        for x in range(4 + offset, 47, 12):
            p.line([(x, y - 6), (x, y)], darker(STONE, 0.35), 0.8)


def battlements(p, top, step=8):
    for x in range(0, 48, step * 2):
        p.shape(rect(x + 0.5, top - 5, step, 5.5, 0.5), PALE)


def wall(p):
    ground(p)
    stones(p, 12, 39.5)
    battlements(p, 12)


def tower(p):
    ground(p)
    p.shape(rect(6.5, 8, 35, 31.5, 1), STONE)
    for y in (16, 24, 32):
        p.line([(7, y), (41, y)], darker(STONE, 0.35), 0.8)
    p.shape(poly((4, 10), (24, -2), (44, 10)), ROOF)
    p.shape(rect(20, 18, 8, 11, 4), "#1c1420", lit=False)
    p.flat(rect(22.5, 1, 1.2, 4), WOOD)
    p.flat(poly((23.7, 1), (30, 2.5), (23.7, 4)), GOLD)


def gate(p):
    ground(p)
    stones(p, 8, 39.5)
    battlements(p, 8)
    p.shape(blob((12, 40), (12, 22), (24, 14), (36, 22), (36, 40)), WOOD)
    for x in (18, 24, 30):
        p.line([(x, 19 if x != 24 else 16), (x, 39)], darker(WOOD, 0.4), 1)
    p.line([(13, 27), (35, 27)], "#3e3e44", 1.6)
    p.line([(13, 34), (35, 34)], "#3e3e44", 1.6)


# The frost over a frozen squad ------------------------------------------------------------------

def freezy(p):
    p.flat(rect(0, 0, 48, 40), ICE, 0.45)
    for cx, cy, r in ((10, 9, 5), (36, 12, 6), (22, 28, 7), (41, 33, 4)):
        for angle in (0, 60, 120):
            a = math.radians(angle)
            dx, dy = r * math.cos(a), r * math.sin(a)
            p.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], WHITE, 1.2, opacity=0.85)
    p.line([(0.5, 0.5), (47.5, 0.5), (47.5, 39.5), (0.5, 39.5), (0.5, 0.5)], WHITE, 1, opacity=0.7)


# The cursors -------------------------------------------------------------------------------------

def cursor_ring(p, colour):
    p.flat(circle(18.5, 18.5, 17), "#000000", 0.3)
    p.shape(circle(18, 18, 16.5), colour)
    p.flat(circle(18, 18, 13), darker(colour, 0.25), 0.6)


def cursor_fly(p):
    cursor_ring(p, MID)
    p.shape(blob((18, 20), (6, 9), (3, 14), (11, 19)), WHITE, light=0.5, dark=0.6)
    p.shape(blob((18, 20), (30, 9), (33, 14), (25, 19)), WHITE, light=0.5, dark=0.6)
    p.shape(ellipse(18, 21, 3.5, 4.5), GOLD)


def cursor_strike(p):
    cursor_ring(p, WARN)
    for angle in (45, -45):
        with p.group("rotate(%s 18 18)" % angle):
            p.shape(rect(16.5, 5, 3, 21, 1), PALE)
            p.shape(rect(12.5, 24, 11, 2.5, 1), GOLD)
            p.shape(rect(16.5, 26.5, 3, 5, 1), WOOD)


def cursor_shoot(p):
    cursor_ring(p, FOREST)
    p.shape(circle(18, 18, 10), WHITE, lit=False)
    p.shape(circle(18, 18, 6.5), WARN, lit=False)
    p.shape(circle(18, 18, 3), WHITE, lit=False)
    p.line([(4, 32), (16, 20)], WOOD, 1.6)
    p.flat(poly((16, 20), (14.5, 24), (12, 21.5)), PALE)


def cursor_bad(p):
    cursor_ring(p, "#5a5a62")
    p.line([(10, 10), (26, 26)], WARN, 4)
    p.line([(26, 10), (10, 26)], WARN, 4)


def cursor_spell(p):
    cursor_ring(p, "#7a2a5e")
    points = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 12 if i % 2 == 0 else 5
        points.append((18 + r * math.cos(a), 18 + r * math.sin(a)))
    p.shape(poly(*points), GOLD)
    p.flat(circle(18, 18, 2), WHITE)


# The blow ----------------------------------------------------------------------------------------

def strike(p, frame):
    """A burst that flares, spreads and fades over four frames."""
    radius = (7, 13, 17, 19)[frame]
    fade = (1.0, 0.95, 0.7, 0.4)[frame]
    spikes = []
    for i in range(16):
        a = math.radians(i * 22.5 + frame * 11)
        r = radius if i % 2 == 0 else radius * 0.45
        spikes.append((24 + r * math.cos(a), 20 + r * 0.85 * math.sin(a)))
    with p.group(opacity=fade):
        p.shape(poly(*spikes), GOLD, outline=darker(WARN, 0.2))
        p.flat(circle(24, 20, radius * 0.35), WHITE)
        if frame >= 2:
            for i in range(6):
                a = math.radians(i * 60 + 30)
                x, y = 24 + (radius + 2) * math.cos(a), 20 + (radius + 2) * 0.85 * math.sin(a)
                p.flat(circle(x, y, 1.5), WARN)


# The battle screen -------------------------------------------------------------------------------

def glyph(p, kind, ink):
    """A pictogram drawn in a 24 x 24 box."""
    if kind == "spells":
        p.shape(poly((2, 6), (12, 8), (22, 6), (22, 20), (12, 22), (2, 20)), ink, light=0.5, dark=0.6)
        p.line([(12, 8), (12, 22)], darker(ink, 0.5), 1)
        p.flat(poly((17, 0), (18, 3), (21, 4), (18, 5), (17, 8), (16, 5), (13, 4), (16, 3)), GOLD)
    elif kind == "menu":
        for y in (6, 12, 18):
            p.shape(rect(3, y - 1.5, 18, 3, 1), ink, light=0.5, dark=0.6)
    elif kind == "turn":
        p.curve("M4,14 A8,8 0 1,1 12,20", ink, 2.4)
        p.shape(poly((1, 10), (8, 12), (2, 17)), ink, light=0.5, dark=0.6)
    elif kind == "fly":
        p.shape(blob((12, 14), (2, 4), (0, 9), (6, 13)), ink, light=0.5, dark=0.6)
        p.shape(blob((12, 14), (22, 4), (24, 9), (18, 13)), ink, light=0.5, dark=0.6)
        p.shape(ellipse(12, 15, 3, 4), ink, light=0.5, dark=0.6)
    elif kind == "shoot":
        p.curve("M6,2 Q20,12 6,22", ink, 1.8)
        p.line([(6, 2), (6, 22)], ink, 0.8)
        p.line([(4, 12), (22, 12)], ink, 1.6)
        p.flat(poly((22, 12), (18, 9.5), (18, 14.5)), ink)


def button(p, kind, state):
    plate, ink = STATES[state]
    p.shape(rect(0.5, 0.5, 31, 39, 3), plate, outline=BLUE if state != "Pressed" else GOLD)
    dy = 8 + (1 if state == "Pressed" else 0)
    with p.group("translate(4,%s)" % dy):
        glyph(p, kind, ink)


def tactics_back(p):
    """Behind the field: the strip of buttons at the right and the status panel below."""
    p.flat(rect(0, 0, 320, 240), "#14203c")
    p.shape(rect(0.5, 200.5, 318, 39, 3), BLUE, outline="#0c1428")
    p.flat(rect(3, 203, 313, 34, 2), MID, 0.3)


def panel(p, w, h):
    p.shape(rect(0.5, 0.5, w - 1, h - 1, 4), BLUE, outline=GOLD)
    p.flat(rect(4, 4, w - 8, h - 8, 2), MID, 0.35)


BUTTONS = ("spells", "menu", "turn", "fly", "shoot")

TILES = [("Img/Tactics/Ground", ground), ("Img/Tactics/Boulder", boulder), ("Img/Tactics/Thicket", thicket),
         ("Img/Tactics/Tower", tower), ("Img/Tactics/Wall", wall), ("Img/Tactics/Gate", gate)]
PICTURES = [(name, 48, 40, draw) for name, draw in TILES]
PICTURES += [("Img/freezy", 48, 40, freezy)]
PICTURES += [("Img/Arrows/fly", 36, 36, cursor_fly), ("Img/Arrows/strike", 36, 36, cursor_strike),
             ("Img/Arrows/shoot", 36, 36, cursor_shoot), ("Img/Arrows/selBad", 36, 36, cursor_bad),
             ("Img/Arrows/$Spell", 36, 36, cursor_spell)]
PICTURES += [("Img/Effects/Strike%02d" % (f + 1), 48, 40, lambda p, f=f: strike(p, f)) for f in range(4)]
PICTURES += [("Forms/Tactics/%s_%s" % (b, s), 32, 40, lambda p, b=b, s=s: button(p, b, s))
             for b in BUTTONS for s in STATES]
PICTURES += [("Forms/Tactics/back", 320, 240, tactics_back),
             ("Forms/CombatSpells/panel", 200, 200, lambda p: panel(p, 200, 200)),
             ("Forms/TacticsMenu/panel", 140, 130, lambda p: panel(p, 140, 130))]


# The tactics menu's close button is the standard one: its pictures copied beside the form.
STDGUI = os.path.join(HERE, "..", "STDGUI")


class Copy:
    """A picture that is an SVG source as it stands."""

    def __init__(self, path):
        self.path = path

    def svg(self, title):
        with open(self.path) as source:
            return source.read()


def pictures():
    drawn = []
    for name, width, height, draw in PICTURES:
        def make(width=width, height=height, draw=draw):
            picture = Picture(width, height)
            draw(picture)
            return picture
        drawn.append((name, make))
    copies = [("Forms/TacticsMenu/Cancel_" + s, lambda s=s: Copy(os.path.join(STDGUI, "Cancel_%s.svg" % s)))
              for s in ("Norm", "Select", "Pressed")]
    return drawn + copies


def main(argv):
    return generator_main(argv, pictures(), __doc__, "Orvane")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
