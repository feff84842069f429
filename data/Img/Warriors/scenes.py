#!/usr/bin/env python3
"""The recruit form's scenes "Img\\Warriors\\<source>": where the units of each source come from.

    scenes.py --list        the picture names, one a line (the unit sources of data/ov/Army.ini)
    scenes.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Each scene fills the form's "Ground" (176 x 112): a sky, the source's country, and open ground in the
middle where the form's unit stands, its feet about 100 pixels down.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Army"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "Terr"))

from svgkit import Picture, blob, circle, darker, ellipse, lighter, mix, poly, rect  # noqa: E402
from tiles import unit_sources  # noqa: E402

W, H = 176, 112
GRASS, MEADOW = "#4e9a35", "#7cc24e"
FOREST, FOREST_DARK, TRUNK = "#3f7e35", "#2c5e2a", "#6b4a2b"
ROCK, ROCK_LIGHT, SNOW = "#7d6a55", "#a69076", "#eef3f6"
STONE, STONE_LIGHT, ROOF = "#8c8c94", "#b7b7bf", "#a8432e"
SAND, SAND_DARK = "#ebd395", "#d9b86a"


def sky(p, top, bottom, bands=6):
    """Flat bands from the top colour to the horizon's, as the 16-bit screen shows them cleanly."""
    p.flat(rect(0, 0, W, H), bottom)
    for i in range(bands):
        p.flat(rect(0, i * 70 / bands, W, 70 / bands + 1), mix(top, bottom, i / (bands - 1)))


def ground(p, colour, horizon):
    p.flat(rect(0, horizon, W, H - horizon), colour)


def frame(p):
    """A dark hairline round the scene, kept off the last column the device does not show."""
    p.flat(rect(0, 0, W - 1, 1), "#14101c", 0.6)
    p.flat(rect(0, H - 1, W - 1, 1), "#14101c", 0.6)
    p.flat(rect(0, 0, 1, H), "#14101c", 0.6)
    p.flat(rect(W - 2, 0, 1, H), "#14101c", 0.6)


def tree(p, x, base, r, colour=FOREST):
    p.shape(rect(x - r * 0.18, base - r * 1.2, r * 0.36, r * 1.2), TRUNK, light=0.8, dark=1.0)
    p.shape(blob((x - r, base - r * 0.9), (x - r * 0.8, base - r * 2.3), (x, base - r * 2.9),
                 (x + r * 0.8, base - r * 2.3), (x + r, base - r * 0.9), (x, base - r * 0.6)), colour,
            light=1.6, dark=2.0)
    p.flat(circle(x - r * 0.35, base - r * 2.1, r * 0.25), lighter(colour, 0.3), 0.8)


def dungeon(p, colour):
    sky(p, "#1c1430", mix(colour, "#3a2a4a", 0.5))
    p.flat(circle(140, 18, 9), "#e8e2d2")
    p.flat(circle(137, 16, 9), mix(colour, "#1c1430", 0.4))
    ground(p, "#3b3a30", 74)
    p.flat(ellipse(88, 104, 60, 8), "#2e2d26")
    # The crypt on its mound, its door dark.
    p.shape(blob((96, 78), (104, 40), (136, 30), (168, 40), (176, 78)), darker(colour, 0.15), light=1.6, dark=2.0)
    p.shape(rect(116, 46, 42, 30), STONE, light=1.2, dark=1.6)
    p.shape(poly((112, 47), (137, 32), (162, 47)), darker(STONE, 0.2), light=1.0, dark=1.4)
    p.shape(blob((128, 76), (128, 58), (137, 52), (146, 58), (146, 76)), "#140e18", lit=False)
    p.flat(circle(137, 40, 2.4), "#e8e2d2")
    # Leaning stones, a dead tree.
    for x, lean in ((14, -6), (34, 4), (56, -3)):
        with p.group("rotate(%d %d 80)" % (lean, x)):
            p.shape(blob((x - 6, 82), (x - 6, 66), (x, 62), (x + 6, 66), (x + 6, 82)), STONE_LIGHT,
                    light=1.0, dark=1.4)
            p.line([(x - 3, 70), (x + 3, 70)], darker(STONE, 0.3), 1)
    p.rod([(80, 76), (80, 48), (72, 38)], "#4a3a34", 3)
    p.rod([(80, 56), (90, 46)], "#4a3a34", 2)
    p.rod([(80, 62), (70, 58)], "#4a3a34", 1.5)


def forest(p, colour):
    sky(p, "#6fa8d8", "#c9e4f2")
    for x, r in ((-4, 16), (22, 14), (150, 15), (178, 16)):
        tree(p, x, 70, r, darker(colour, 0.25))
    ground(p, GRASS, 70)
    p.flat(ellipse(88, 100, 70, 14), MEADOW, 0.5)
    # The great tree with its door, the trees of the wood about it.
    tree(p, 138, 92, 22, colour)
    p.shape(rect(133, 76, 10, 16, 5), "#2e1e12", lit=False)
    for x, base, r in ((8, 96, 13), (34, 86, 11), (160, 104, 10)):
        tree(p, x, base, r, colour)
    for x, y in ((60, 96), (116, 104), (70, 108), (100, 92)):
        p.flat(circle(x, y, 1.2), "#f2e27a")


def hills(p, colour):
    sky(p, "#7fb0dc", "#d8ecf6")
    p.shape(poly((-10, 64), (30, 22), (62, 50), (96, 14), (140, 52), (186, 30), (186, 72), (-10, 72)), ROCK_LIGHT,
            light=1.4, dark=1.8)
    for top, x in ((22, 30), (14, 96), (30, 186)):
        p.shape(poly((x - 10, top + 9), (x, top), (x + 10, top + 9), (x, top + 6)), SNOW, light=0.6, dark=0.8)
    ground(p, mix(GRASS, colour, 0.35), 72)
    # The mine in its hill: the timbered mouth, a cart on the rails.
    p.shape(blob((100, 98), (110, 58), (142, 48), (172, 60), (180, 98)), colour, light=1.8, dark=2.2)
    p.shape(blob((124, 98), (124, 76), (138, 68), (152, 76), (152, 98)), "#1c1420", lit=False)
    p.rod([(122, 98), (122, 72)], "#8a6234", 3)
    p.rod([(154, 98), (154, 72)], "#8a6234", 3)
    p.rod([(119, 72), (157, 72)], "#8a6234", 3)
    p.line([(112, 108), (132, 98)], "#6b6b72", 1.2)
    p.line([(120, 110), (140, 99)], "#6b6b72", 1.2)
    p.shape(rect(10, 90, 22, 12, 2), "#6b4a2b", light=0.8, dark=1.0)
    for x, y, r in ((14, 102, 2.6), (28, 102, 2.6), (46, 100, 5), (58, 104, 3.5)):
        p.shape(circle(x, y, r), STONE if r > 3 else "#2a2630", light=0.6, dark=0.8)


def plains(p, colour):
    sky(p, "#79b4e4", "#d6ecf8")
    p.flat(ellipse(30, 16, 16, 5), "#ffffff", 0.8)
    p.flat(ellipse(120, 24, 20, 6), "#ffffff", 0.7)
    ground(p, MEADOW, 64)
    # Fields in stripes towards the horizon.
    for i, c in enumerate((SAND, GRASS, SAND_DARK, MEADOW)):
        p.flat(poly((0, 64 + i * 5), (W, 64 + i * 4), (W, 68 + i * 4), (0, 69 + i * 5)), c)
    # The farm: the house, the haystack, the fence along the front.
    p.shape(rect(118, 52, 40, 28), "#e8dcc0", light=1.0, dark=1.4)
    p.shape(poly((113, 53), (138, 34), (163, 53)), colour, light=1.4, dark=1.8)
    for i in range(6):
        p.line([(118 + i * 7, 51), (126 + i * 6, 40)], darker(colour, 0.2), 0.8)
    p.shape(rect(134, 64, 9, 16), "#5a3a22", lit=False)
    p.shape(blob((10, 86), (12, 66), (26, 58), (40, 66), (42, 86)), lighter(colour, 0.15), light=1.0, dark=1.4)
    for x in range(4, W - 4, 12):
        p.rod([(x, 110), (x, 100)], "#8a6234", 1.6)
    p.rod([(2, 104), (W - 4, 104)], "#8a6234", 1.4)


SCENES = {"Dungeon": dungeon, "Forest": forest, "Hills": hills, "Plains": plains}


def pictures():
    """(source id, drawing function) of every unit source, in the order Army.ini lists them."""
    return [(name, lambda p, draw=SCENES.get(name, plains), colour=colour: draw(p, colour))
            for name, colour, _ in unit_sources()]


def main(argv):
    scenes = pictures()
    if len(argv) == 2 and argv[1] == "--list":
        for name, _ in scenes:
            print(name)
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, draw in scenes:
        p = Picture(W, H)
        draw(p)
        frame(p)
        with open(os.path.join(argv[1], name + ".svg"), "w", encoding="utf-8") as out:
            out.write(p.svg("Img\\Warriors\\" + name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
