#!/usr/bin/env python3
"""The pictures of the screens between the steps of play: the game menu, the continent choice, the
load-game list, the options, the language choice and the two end scenes.

    menus.py --list        the picture names below the device root, one a line
    menus.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Forms/Menu/panel and Forms/SelectContinent/panel: the pop-ups' panels with a plate under each button.
Forms/LoadGame, Settings, LangSel: back (320 x 240) and the icon buttons <icon>_<state> (30 x 26).
Forms/LangSel/English and Deutsch: the languages' emblems (64 x 40). Forms/Winner/back: the sceptre
raised over a castle at dawn; Forms/Fail/back: an hourglass run out over an empty camp at dusk. No
words in any picture: the forms caption everything.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Army"))
sys.path.insert(0, HERE)

from svgkit import blob, circle, darker, ellipse, lighter, poly, rect  # noqa: E402
import shell  # noqa: E402
from shell import (BLUE, GOLD, GRASS, HIGH, MID, PALE, ROOF, STATES, STONE, WARN, WHITE, WOOD,  # noqa: E402
                   button, hall)

NIGHT = "#142a52"
ICON_W, ICON_H = 30, 26


# The pop-ups' panels ------------------------------------------------------------------------------

def plate(p, x, y, w, h):
    """The raised plate a word button lies on."""
    p.shape(rect(x + 0.5, y + 0.5, w - 1, h - 1, 2), MID, outline="#0e1e3c", light=0.8, dark=0.8)


def frame(p, w, h):
    """A stone frame around the panels' blue, lit from the top left."""
    p.shape(rect(0.5, 0.5, w - 1, h - 1, 5), STONE, outline="#4a4a52")
    p.flat(rect(6, 4, w - 12, h - 8, 2), BLUE)
    p.line([(7, 4.5), (w - 7, 4.5)], "#0e1e3c", 1)
    p.line([(6.5, 5), (6.5, h - 5)], "#0e1e3c", 1)


def menu_panel(p):
    frame(p, 270, 168)
    p.line([(14, 26.5), (256, 26.5)], GOLD, 1)
    p.line([(14, 27.5), (256, 27.5)], NIGHT, 1)
    for x in (11, 139):
        for y in (31, 57, 83, 109):
            plate(p, x, y, 120, 22)
    plate(p, 85, 137, 100, 22)


def continent_panel(p):
    frame(p, 210, 154)
    p.line([(14, 26.5), (196, 26.5)], GOLD, 1)
    p.line([(14, 27.5), (196, 27.5)], NIGHT, 1)
    for y in (31, 54, 77, 100):
        plate(p, 35, y, 140, 20)
        # A small wave at each side: the continents lie over the sea.
        for x in (41, 163):
            p.line([(x, y + 11), (x + 2, y + 8), (x + 4, y + 11), (x + 6, y + 8)], HIGH, 1.2)
    plate(p, 55, 127, 100, 20)


# The icon buttons ---------------------------------------------------------------------------------

def lit(p, d, ink):
    p.shape(d, ink, light=0.5, dark=0.6)


def chevrons(p, ink, up):
    """Two chevrons pointing up, or turned over to point down."""
    with p.group("" if up else "matrix(1 0 0 -1 0 28)"):
        for y in (4, 13):
            lit(p, poly((9, y + 7), (19, y), (29, y + 7), (29, y + 11), (19, y + 4), (9, y + 11)), ink)


def start_glyph(p, ink):
    # An open door with the way leading in.
    p.shape(rect(10, 3, 16, 22, 1), darker(ink, 0.55), light=0.5, dark=0.6)
    lit(p, poly((10, 3), (20, 6), (20, 27), (10, 25)), ink)
    p.flat(circle(18, 16, 1.2), darker(ink, 0.5))
    lit(p, poly((27, 11), (33, 15), (27, 19)), ink)


def erase_glyph(p, ink):
    # A scroll struck through.
    lit(p, rect(11, 5, 16, 19, 1.5), ink)
    for y in (10, 14, 18):
        p.line([(14, y), (24, y)], darker(ink, 0.45), 1.2)
    p.line([(7, 24), (31, 4)], WARN, 3)


def cancel_glyph(p, ink):
    # The way back: an arrow bending round to the left.
    p.curve("M28,20 C28,8 18,7 12,10", ink, 4)
    lit(p, poly((6, 10), (14, 3), (15, 16)), ink)


def ok_glyph(p, ink):
    lit(p, poly((6, 15), (11, 10), (16, 16), (28, 3), (33, 8), (16, 25)), ink)


ICONS = {"pgup": lambda p, ink: chevrons(p, ink, True), "pgdown": lambda p, ink: chevrons(p, ink, False),
         "start": start_glyph, "erase": erase_glyph, "cancel": cancel_glyph, "ok": ok_glyph}
FORM_ICONS = {"LoadGame": ("pgup", "pgdown", "start", "erase", "cancel"), "Settings": ("ok", "cancel"),
              "LangSel": ("ok",)}


# The full-screen backgrounds --------------------------------------------------------------------

def board(p, x, y, w, h):
    """A blue board with a gold rim on the hall's wall, for lists and settings."""
    p.shape(rect(x + 0.5, y + 0.5, w - 1, h - 1, 4), "#1c2a4e", outline=GOLD)
    p.flat(rect(x + 3, y + 3, w - 6, h - 6, 3), MID, 0.25)


def load_back(p):
    hall(p, 320, 240)
    board(p, 4, 24, 210, 166)
    board(p, 216, 24, 102, 156)
    board(p, 2, 190, 316, 46)


def settings_back(p):
    hall(p, 320, 240)
    board(p, 60, 20, 200, 190)
    p.line([(70, 58.5), (250, 58.5)], GOLD, 1)


def langsel_back(p):
    hall(p, 320, 240)
    board(p, 30, 14, 260, 210)
    p.line([(40, 48.5), (280, 48.5)], GOLD, 1)
    # A stand for the emblem.
    p.shape(rect(193, 78, 78, 52, 3), "#3a2a20", outline=GOLD)


# The languages' emblems ---------------------------------------------------------------------------

def pennant(p, field):
    p.shape(rect(0.5, 0.5, 63, 39, 3), field, outline=darker(field, 0.5))
    p.line([(3, 3.5), (60, 3.5)], lighter(field, 0.4), 1)
    p.line([(3.5, 3), (3.5, 36)], lighter(field, 0.4), 1)


def english_flag(p):
    # A gold rose of five petals on blue, under a white chevron.
    pennant(p, "#2a4c9a")
    p.shape(poly((2, 2), (32, 14), (62, 2), (62, 8), (32, 20), (2, 8)), WHITE)
    for k in range(5):
        a = math.radians(k * 72 - 90)
        p.shape(circle(32 + 6 * math.cos(a), 26 + 6 * math.sin(a), 4.2), GOLD)
    p.shape(circle(32, 26, 3), ROOF)


def deutsch_flag(p):
    # A silver oak leaf with an acorn on green, over a gold bar.
    pennant(p, "#2f6a34")
    p.shape(rect(2, 31, 60, 6), GOLD)
    p.shape(blob((20, 28), (14, 20), (22, 16), (18, 9), (28, 10), (31, 3), (36, 9), (45, 7), (42, 15),
                 (50, 18), (42, 23), (44, 28)), "#e6e8ea")
    p.line([(22, 27), (42, 11)], "#8c9096", 1.2)
    p.shape(ellipse(48, 26, 3.5, 4.5), "#a8742e")
    p.shape(rect(44, 20, 8, 4, 2), "#6b4a2b")


# The end scenes -----------------------------------------------------------------------------------

def sky(p, bands):
    """Flat bands of sky from the top, each (height, colour)."""
    y = 0
    for height, colour in bands:
        p.flat(rect(0, y, 320, height + 1), colour)
        y += height


def text_band(p):
    """The dark band where the game writes the end text and its button."""
    p.flat(rect(0, 144, 320, 96), "#0b1224", 0.72)
    p.line([(10, 145.5), (309, 145.5)], GOLD, 1)


def ground(p, ridge, colour, lit=True):
    """Land from a ridge line (left to right) down to the bottom of the picture."""
    d = poly(*ridge, (320, 240), (0, 240))
    if lit:
        p.shape(d, colour)
    else:
        p.flat(d, colour)


def castle(p, x, base):
    wall, lit_wall = STONE, PALE
    p.shape(rect(x - 46, base - 34, 92, 34), wall)
    for k in range(-46, 46, 10):
        p.shape(rect(x + k, base - 39, 6, 6), wall)
    for tx in (x - 52, x + 40):
        p.shape(rect(tx, base - 52, 12, 52), lit_wall)
        p.shape(poly((tx - 2, base - 52), (tx + 6, base - 66), (tx + 14, base - 52)), ROOF)
    p.shape(rect(x - 12, base - 70, 24, 40), lit_wall)
    p.shape(poly((x - 15, base - 70), (x, base - 90), (x + 15, base - 70)), ROOF)
    p.flat(rect(x - 6, base - 16, 12, 16, 5), "#2a2630")
    for wx in (x - 30, x + 24, x - 4):
        p.flat(rect(wx, base - 28 if wx != x - 4 else base - 60, 5, 8, 2), "#f2d27a")


def sceptre(p, cx, top):
    """The sceptre upright with its orb and gem, rays of light behind it."""
    for k in range(12):
        a = math.radians(k * 30 + 15)
        p.flat(poly((cx, top + 10), (cx + 60 * math.cos(a - 0.08), top + 10 + 60 * math.sin(a - 0.08)),
                    (cx + 60 * math.cos(a + 0.08), top + 10 + 60 * math.sin(a + 0.08))), "#fff2b0", 0.35)
    p.flat(circle(cx, top + 10, 18), "#fff6c8", 0.45)
    p.shape(rect(cx - 2.5, top + 18, 5, 34, 2), GOLD)
    p.shape(circle(cx, top + 53, 3.5), GOLD)
    for y in (top + 28, top + 42):
        p.shape(rect(cx - 4.5, y, 9, 4, 1.5), "#c89a20")
    p.shape(poly((cx - 9, top + 20), (cx - 11, top + 6), (cx - 4, top + 12), (cx, top + 2), (cx + 4, top + 12),
                 (cx + 11, top + 6), (cx + 9, top + 20)), GOLD)
    p.shape(circle(cx, top + 12, 4.5), "#3c7fcb")
    p.flat(circle(cx - 1.5, top + 10.5, 1.5), WHITE, 0.8)


def winner_back(p):
    sky(p, [(30, "#27306a"), (24, "#4a3f86"), (22, "#8a5a9a"), (20, "#d77a78"), (18, "#f2a46a"),
            (16, "#f7c878"), (110, "#fbe0a0")])
    p.flat(circle(252, 114, 20), "#fff0b8", 0.9)
    ground(p, [(0, 124), (60, 112), (130, 120), (200, 106), (260, 118), (320, 108)], "#6a7a8a", lit=False)
    ground(p, [(0, 134), (50, 126), (120, 122), (160, 114), (210, 124), (280, 128), (320, 124)], GRASS)
    castle(p, 160, 138)
    sceptre(p, 160, -2)
    text_band(p)


def tent(p, x, base, colour, fallen=False):
    if fallen:
        p.shape(poly((x - 22, base), (x - 8, base - 10), (x + 16, base - 6), (x + 24, base)), colour)
        p.line([(x - 8, base - 10), (x + 2, base - 22)], WOOD, 2)
        return
    p.shape(poly((x - 22, base), (x, base - 30), (x + 22, base)), colour)
    p.flat(poly((x - 5, base), (x, base - 18), (x + 5, base)), "#1a1420")
    p.line([(x, base - 30), (x, base - 36)], WOOD, 1.5)


def hourglass(p, cx, top):
    glass = "#d8e8f0"
    p.shape(rect(cx - 22, top, 44, 7, 2), WOOD)
    p.shape(rect(cx - 22, top + 73, 44, 7, 2), WOOD)
    for x in (cx - 19, cx + 15):
        p.shape(rect(x, top + 6, 4, 68), "#8a6234")
    p.flat(poly((cx - 14, top + 8), (cx + 14, top + 8), (cx + 2, top + 40), (cx + 14, top + 72), (cx - 14, top + 72),
                (cx - 2, top + 40)), glass, 0.35)
    # All the sand lies below: the time has run out.
    p.shape(blob((cx - 13, top + 72), (cx - 8, top + 58), (cx, top + 54), (cx + 8, top + 58), (cx + 13, top + 72)),
            "#d9b86a")
    p.line([(cx - 14, top + 8), (cx - 2, top + 40), (cx - 14, top + 72)], WHITE, 1, opacity=0.7)
    p.line([(cx + 14, top + 8), (cx + 2, top + 40), (cx + 14, top + 72)], WHITE, 1, opacity=0.7)


def fail_back(p):
    sky(p, [(36, "#1e1a3a"), (26, "#3a2850"), (22, "#5e3458"), (20, "#8a4458"), (18, "#b85a4e"),
            (12, "#d8804e"), (106, "#3a2c34")])
    p.flat(circle(70, 112, 18), "#f0a060", 0.7)
    ground(p, [(0, 116), (60, 104), (150, 112), (230, 100), (320, 110)], "#3a3046", lit=False)
    ground(p, [(0, 128), (40, 124), (160, 118), (280, 124), (320, 126)], "#4a4238")
    tent(p, 60, 136, "#8a7a5a")
    tent(p, 118, 132, "#7a6a50", fallen=True)
    tent(p, 262, 134, "#8a7a5a")
    # The fire is cold: a heap of ash and logs with a last thread of smoke.
    p.shape(ellipse(200, 136, 14, 4), "#5a5450")
    p.line([(189, 135), (210, 131)], WOOD, 3)
    p.line([(191, 131), (211, 136)], WOOD, 3)
    p.curve("M200,128 C196,118 206,110 200,98", "#b0a8b0", 1.5, opacity=0.5)
    # A pole whose banner is gone.
    p.line([(300, 136), (296, 92)], WOOD, 2)
    hourglass(p, 160, 40)
    text_band(p)


# The list -----------------------------------------------------------------------------------------

PICTURES = [("Forms/Menu/panel", 270, 168, menu_panel), ("Forms/SelectContinent/panel", 210, 154, continent_panel)]
PICTURES += [("Forms/LoadGame/back", 320, 240, load_back), ("Forms/Settings/back", 320, 240, settings_back),
             ("Forms/LangSel/back", 320, 240, langsel_back)]
PICTURES += [("Forms/%s/%s_%s" % (form, icon, state), ICON_W, ICON_H,
              lambda p, icon=icon, state=state: button(p, ICONS[icon], state, ICON_W, ICON_H))
             for form, icons in FORM_ICONS.items() for icon in icons for state in STATES]
PICTURES += [("Forms/LangSel/English", 64, 40, english_flag), ("Forms/LangSel/Deutsch", 64, 40, deutsch_flag)]
PICTURES += [("Forms/Winner/back", 320, 240, winner_back), ("Forms/Fail/back", 320, 240, fail_back)]


if __name__ == "__main__":
    sys.exit(shell.main(sys.argv, PICTURES))
