#!/usr/bin/env python3
"""The continents' icons, 48 x 48: a wandering army on the map and a map scroll for each continent.

    icons.py --list        the picture names below Img ("Army/Armies.Layer 1", "Inv/A5", ...)
    icons.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

"Img\\Army\\Armies.Layer <n>" is the troop that wanders continent n - 1, in that continent's banner
colour; "Img\\Inv\\A5", "A6", "B5", "B6" are the scrolls with the passage to continents 0 to 3, each
showing its continent's outline drawn from the text map data/Terr/<id>.txt.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Img", "Army"))

from svgkit import Picture, blob, circle, darker, ellipse, generator_main, lighter, poly, rect  # noqa: E402

CONTINENTS = ["Vaelmark", "Sorrowen", "Ithquar", "Durmholt"]
# Banner and tabard colour of each continent's troops.
BANNERS = ["#b8333a", "#6a4a9a", "#2e8a8a", "#3a3a46"]
SKIN, IRON, STEEL, WOOD, GOLD = "#e2b48c", "#8c8c94", "#b7b7bf", "#8a6234", "#f2c230"
PARCHMENT, INK = "#ebd395", "#6b4a2b"


def warrior(p, x, base, colour, scale=1.0, spear=True):
    s = scale
    p.flat(ellipse(x, base + 0.5, 6 * s, 1.6 * s), "#000000", 0.3)
    for dx in (-2, 2):
        p.rod([(x + dx * s * 0.6, base - 8 * s), (x + dx * s, base - 0.8)], "#4a3828", 2.2 * s)
    p.shape(blob((x - 4.5 * s, base - 17 * s), (x + 4.5 * s, base - 17 * s), (x + 5 * s, base - 7 * s),
                 (x - 5 * s, base - 7 * s)), colour, light=1.0, dark=1.2)
    p.shape(circle(x, base - 20.5 * s, 3.4 * s), SKIN, light=0.6, dark=0.8)
    p.shape(blob((x - 3.8 * s, base - 20.5 * s), (x, base - 25.5 * s), (x + 3.8 * s, base - 20.5 * s)), STEEL,
            light=0.6, dark=0.8)
    if spear:
        p.rod([(x + 6 * s, base - 2), (x + 6 * s, base - 30 * s)], WOOD, 1.4 * s)
        p.shape(poly((x + 4.6 * s, base - 29 * s), (x + 6 * s, base - 34 * s), (x + 7.4 * s, base - 29 * s)), STEEL,
                light=0.4, dark=0.5)
    p.shape(blob((x - 8 * s, base - 16 * s), (x - 2 * s, base - 16 * s), (x - 2 * s, base - 8 * s),
                 (x - 5 * s, base - 5 * s), (x - 8 * s, base - 8 * s)), lighter(colour, 0.15), light=0.8, dark=1.0)
    p.flat(circle(x - 5 * s, base - 11.5 * s, 1.2 * s), GOLD)


def army_icon(index):
    p = Picture(48, 48)
    colour = BANNERS[index]
    # The banner behind the troop, its emblem one to four studs for the continent.
    p.rod([(24, 45), (24, 3)], WOOD, 1.6)
    p.shape(poly((25, 4), (42, 6), (38, 11), (42, 16), (25, 16)), colour, light=0.8, dark=1.0)
    for i in range(index + 1):
        p.flat(circle(29 + i * 3, 10, 1.1), GOLD)
    warrior(p, 12, 44, colour, 0.95)
    warrior(p, 36, 44, colour, 0.95)
    warrior(p, 24, 47, darker(colour, 0.15), 1.05, spear=False)
    return p


def continent_cells(name):
    with open(os.path.join(HERE, name + ".txt"), encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f]


def map_icon(index):
    p = Picture(48, 48)
    # The unrolled sheet, then its two rolls.
    p.shape(rect(7, 7, 34, 34), PARCHMENT, light=1.0, dark=1.4)
    lines = continent_cells(CONTINENTS[index])
    # The outline of the land at half resolution, in ink.
    cell = 30 / 32
    for r in range(0, 64, 2):
        for x in range(0, 64, 2):
            land = sum(lines[r + dr][x + dx] != "~" for dr in (0, 1) for dx in (0, 1))
            if land >= 2:
                p.flat(rect(9 + x / 2 * cell, 9 + r / 2 * cell, cell + 0.35, cell + 0.35), "#a69076")
    p.line([(30, 28), (34, 32)], "#a8432e", 1.6)
    p.line([(34, 28), (30, 32)], "#a8432e", 1.6)
    for y in (5, 43):
        p.shape(rect(4, y - 2, 40, 5, 2.5), darker(PARCHMENT, 0.12), light=0.8, dark=1.0)
        p.shape(circle(4, y + 0.5, 2.6), WOOD, light=0.5, dark=0.6)
        p.shape(circle(44, y + 0.5, 2.6), WOOD, light=0.5, dark=0.6)
    p.line([(24, 45.5), (24, 47.5)], "#a8432e", 1.4)
    return p


def pictures():
    out = [("Army/Armies.Layer %d" % (i + 1), lambda i=i: army_icon(i)) for i in range(4)]
    for i in range(4):
        out.append(("Inv/%s%d" % ("AB"[i // 2], 5 + i % 2), lambda i=i: map_icon(i)))
    return out


def main(argv):
    return generator_main(argv, pictures(), __doc__, "Img")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
