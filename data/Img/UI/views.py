#!/usr/bin/env python3
"""The pictures of the screens of play: the army view, the hero information, the overview map and the
puzzle map.

    views.py --list        the picture names below the device root, one a line ("Img/Inv/map", ...)
    views.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Img/Inv/emptyA, emptyB (48 x 48): the inventory's empty cells of the two rows; Img/Inv/map (48 x 48):
a continent the hero has not found yet, a sealed scroll. Forms/Army, Forms/Info, Forms/Puzzle: the
backgrounds (320 x 240) and the army view's buttons (dismiss, 26 x 40; leave, 26 x 16). Forms/ScrMap:
the overview's panel (304 x 232) and its buttons. No words in any picture: the forms caption them.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Army"))

from svgkit import Picture, blob, circle, darker, ellipse, generator_main, lighter, poly, rect  # noqa: E402

from shell import BLUE, GOLD, MID, PARCH, STATES, WARN  # noqa: E402  (the palette, the button states)

NIGHT = "#142a52"
DEEP = "#1c2a4e"


# Cells of the hero information ------------------------------------------------------------------

def sunken(p, w, h):
    """A cell pressed into the panel: dark, lit along its lower right edge."""
    p.flat(rect(0, 0, w, h, 3), "#0e1a34")
    p.flat(rect(1.5, 1.5, w - 2, h - 2, 3), "#3a5488", 0.8)
    p.flat(rect(1, 1, w - 3, h - 3, 3), "#182c56")


def empty_a(p):
    sunken(p, 48, 48)
    p.flat(ellipse(24, 34, 13, 4), "#22386a")
    p.flat(ellipse(24, 33, 11, 3), "#2a4478")


def empty_b(p):
    sunken(p, 48, 48)
    p.flat(poly((24, 12), (36, 24), (24, 36), (12, 24)), "#22386a")
    p.flat(poly((24, 16), (32, 24), (24, 32), (16, 24)), "#2a4478")


def sealed_scroll(p):
    """A continent still unknown: its map rolled up and sealed."""
    sunken(p, 48, 48)
    p.shape(rect(9, 14, 30, 20, 3), PARCH)
    p.shape(ellipse(9, 24, 4, 10), lighter(PARCH, 0.2))
    p.shape(ellipse(39, 24, 4, 10), darker(PARCH, 0.1))
    p.flat(ellipse(39, 24, 1.6, 5), darker(PARCH, 0.35))
    p.shape(rect(21, 14, 6, 20), "#a8432e")
    p.shape(circle(24, 31, 5), "#8a2a22")
    p.flat(circle(24, 31, 2.2), darker("#8a2a22", 0.3))


# Backgrounds ------------------------------------------------------------------------------------

def stone_wall(p, colour, dark):
    p.flat(rect(0, 0, 320, 240), dark)
    for row in range(0, 240, 20):
        offset = 20 if (row // 20) % 2 else 0
        for x in range(-offset, 320, 40):
            p.flat(rect(x + 1, row + 1, 38, 18, 2), colour)


def frame(p, x, y, w, h, fill=DEEP, outline=GOLD, radius=3):
    p.shape(rect(x + 0.5, y + 0.5, w - 1, h - 1, radius), fill, outline=outline)


def info_back(p):
    stone_wall(p, "#24335a", "#1a2644")
    frame(p, 1, 0, 318, 18, BLUE)
    frame(p, 3, 20, 70, 86)
    frame(p, 73, 20, 245, 104)
    p.line([(80, 38), (312, 38)], GOLD, 1, opacity=0.6)
    p.line([(192, 43), (192, 117)], GOLD, 1, opacity=0.35)
    frame(p, 3, 134, 204, 104, NIGHT)
    frame(p, 215, 134, 103, 104, NIGHT)


def army_back(p):
    stone_wall(p, "#24335a", "#1a2644")
    frame(p, 1, 0, 290, 17, BLUE)
    for i in range(5):
        y = 18 + 44 * i
        p.flat(rect(1, y, 318, 44), "#101c38", 0.7)
        p.line([(1, y + 43.5), (319, y + 43.5)], "#0a1224", 1)


def puzzle_back(p):
    """The panel beside the puzzle: a compass rose on a parchment under the caption."""
    p.flat(rect(0, 0, 320, 240), "#1a2644")
    frame(p, 241, 1, 78, 238, BLUE)
    p.shape(rect(246, 40, 68, 130, 4), PARCH)
    p.flat(rect(250, 44, 60, 122, 3), lighter(PARCH, 0.25), 0.6)
    cx, cy = 280, 105
    p.shape(poly((cx, cy - 40), (cx + 7, cy - 7), (cx, cy), (cx - 7, cy - 7)), WARN)
    p.shape(poly((cx, cy + 40), (cx + 7, cy + 7), (cx, cy), (cx - 7, cy + 7)), "#6e6a72")
    p.shape(poly((cx - 30, cy), (cx - 7, cy - 7), (cx, cy), (cx - 7, cy + 7)), "#6e6a72")
    p.shape(poly((cx + 30, cy), (cx + 7, cy - 7), (cx, cy), (cx + 7, cy + 7)), "#6e6a72")
    p.shape(circle(cx, cy, 4), GOLD)
    p.line([(252, 160), (262, 150), (272, 156), (284, 146), (296, 152), (306, 142)], "#a8432e", 1.4)
    p.line([(301, 137), (309, 145)], "#a8432e", 1.8)
    p.line([(309, 137), (301, 145)], "#a8432e", 1.8)


def map_panel(p):
    p.shape(rect(0.5, 0.5, 303, 231, 4), BLUE, outline=GOLD)
    p.flat(rect(3, 3, 298, 226, 3), MID, 0.25)
    p.flat(rect(6, 23, 194, 194), "#0a1224")


# Buttons ----------------------------------------------------------------------------------------

def plate(p, state, w, h):
    colour, _ = STATES[state]
    p.shape(rect(0.5, 0.5, w - 1, h - 1, 3), colour, outline=BLUE if state != "Pressed" else GOLD)


def glyph_dismiss(p, ink):
    """A doorway and the arrow of a squad leaving through it."""
    p.shape(rect(4, 8, 11, 24, 1), darker(ink, 0.45), light=0.5, dark=0.6)
    p.flat(rect(6, 10, 7, 22), "#0e1a34")
    p.shape(poly((9, 20), (16, 20), (16, 16), (23, 22), (16, 28), (16, 24), (9, 24)), ink, light=0.5, dark=0.6)


def glyph_leave(p, ink):
    """The arrow back to where the view was opened from."""
    p.shape(poly((4, 8), (10, 3), (10, 6), (20, 6), (20, 12), (17, 12), (17, 9), (10, 9), (10, 13)), ink,
            light=0.5, dark=0.6)


def glyph_ok(p, ink):
    p.shape(poly((30, 14), (35, 9), (42, 16), (56, 3), (61, 8), (42, 24)), ink, light=0.5, dark=0.6)


def small_map(p, ink, w, h):
    cx, cy = w / 2, h / 2
    p.shape(poly((cx - 16, cy - 8), (cx - 6, cy - 11), (cx + 5, cy - 8), (cx + 16, cy - 11), (cx + 16, cy + 9),
                 (cx + 5, cy + 12), (cx - 6, cy + 9), (cx - 16, cy + 12)), ink, light=0.5, dark=0.6)
    p.line([(cx - 6, cy - 11), (cx - 6, cy + 9)], darker(ink, 0.4), 1)
    p.line([(cx + 5, cy - 8), (cx + 5, cy + 12)], darker(ink, 0.4), 1)


def glyph_show(p, ink, w, h):
    """The whole map, open."""
    small_map(p, ink, w, h)
    p.flat(blob((w / 2 - 12, h / 2 + 6), (w / 2 - 8, h / 2 - 6), (w / 2 + 4, h / 2 - 4), (w / 2 + 12, h / 2 + 4),
                (w / 2, h / 2 + 8)), "#4e9a35", 0.8)


def glyph_hide(p, ink, w, h):
    """The map under a cloud: only what was seen."""
    small_map(p, ink, w, h)
    p.shape(blob((w / 2 - 2, h / 2 + 10), (w / 2 - 18, h / 2 + 8), (w / 2 - 12, h / 2 - 4), (w / 2, h / 2 - 12),
                 (w / 2 + 14, h / 2 - 6), (w / 2 + 18, h / 2 + 8)), "#2a2a34", light=0.5, dark=0.6)


def glyph_arrow(p, ink, w, h, left):
    cx, cy = w / 2, h / 2
    d = -1 if left else 1
    p.shape(poly((cx - 9 * d, cy - 3), (cx + 1 * d, cy - 3), (cx + 1 * d, cy - 8), (cx + 10 * d, cy),
                 (cx + 1 * d, cy + 8), (cx + 1 * d, cy + 3), (cx - 9 * d, cy + 3)), ink, light=0.5, dark=0.6)


def button(draw, w, h):
    def paint(p, state):
        plate(p, state, w, h)
        offset = 1 if state == "Pressed" else 0
        with p.group("translate(0,%d)" % offset):
            draw(p, STATES[state][1])
    return paint


BUTTONS = [
    ("Forms/Army/dism", 26, 40, lambda p, ink: glyph_dismiss(p, ink)),
    ("Forms/Army/leave", 26, 16, lambda p, ink: glyph_leave(p, ink)),
    ("Forms/ScrMap/ok", 90, 28, lambda p, ink: glyph_ok(p, ink)),
    ("Forms/ScrMap/show", 90, 28, lambda p, ink: glyph_show(p, ink, 90, 28)),
    ("Forms/ScrMap/hide", 90, 28, lambda p, ink: glyph_hide(p, ink, 90, 28)),
    ("Forms/ScrMap/prev", 42, 28, lambda p, ink: glyph_arrow(p, ink, 42, 28, True)),
    ("Forms/ScrMap/next", 42, 28, lambda p, ink: glyph_arrow(p, ink, 42, 28, False)),
]

PICTURES = [("Img/Inv/emptyA", 48, 48, empty_a), ("Img/Inv/emptyB", 48, 48, empty_b),
            ("Img/Inv/map", 48, 48, sealed_scroll), ("Forms/Info/back", 320, 240, info_back),
            ("Forms/Army/back", 320, 240, army_back), ("Forms/Puzzle/back", 320, 240, puzzle_back),
            ("Forms/ScrMap/panel", 304, 232, map_panel)]
PICTURES += [("%s_%s" % (name, state), w, h, lambda p, s=state, d=button(draw, w, h): d(p, s))
             for name, w, h, draw in BUTTONS for state in STATES]


def picture(width, height, draw):
    p = Picture(width, height)
    draw(p)
    return p


def main(argv):
    pairs = [(name, lambda w=w, h=h, d=d: picture(w, h, d)) for name, w, h, d in PICTURES]
    return generator_main(argv, pairs, "usage: views.py --list | views.py OUTPUT_DIR\n", "Orvane:")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
