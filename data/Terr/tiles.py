#!/usr/bin/env python3
"""The terrain tiles "Terr\\NNN": one 48 x 48 SVG per terrain kind the maps use.

    tiles.py --list        the picture names, one a line ("000", "001", ...)
    tiles.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Shore and patch tiles are cut from one shape: a region (the water of a shore tile, the patch of a
mountain, forest or marsh tile) that reaches the tile's edge on every side where its neighbour
continues it, and keeps a band of the same depth from every side where it does not, with rounded
corners where two such bands meet and a quarter disc cut out where only the corner cell is foreign.
Every band has the same depth at the tile's edge, so tiles of one family join each other, and grass
and sand are drawn alike everywhere, so they join the grass tile. Objects (trees, peaks, houses)
stay inside their tile, so no tile needs its neighbour's drawing.

The dwellings (kinds 70 and up) are read from data/ov/Army.ini: one per unit source, in that
source's look, at the kind the source's "Terr" names.
"""

import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Img", "Army"))

from svgkit import Picture, blob, circle, darker, ellipse, lighter, mix, poly, rect  # noqa: E402

SIZE = 48

DEEP, SHALLOW, FOAM = "#1f4e8c", "#3c7fcb", "#bfe3f2"
GRASS, MEADOW = "#4e9a35", "#7cc24e"
SAND, SAND_DARK = "#ebd395", "#d9b86a"
FOREST_GROUND, FOREST, TRUNK = "#2c5e2a", "#3f7e35", "#6b4a2b"
ROCK, ROCK_LIGHT, SNOW = "#7d6a55", "#a69076", "#eef3f6"
SWAMP, SWAMP_LIGHT = "#4f5e34", "#6e7b45"
STONE, STONE_LIGHT, ROOF = "#8c8c94", "#b7b7bf", "#a8432e"

# The sides a region may keep a band from, and the corners, as offsets of the neighbour.
SIDES = {"T": (0, -1), "B": (0, 1), "L": (-1, 0), "R": (1, 0)}
CORNERS = {"TL": (-1, -1), "TR": (1, -1), "BL": (-1, 1), "BR": (1, 1)}


ROUNDING_CENTRE = 20  # where two bands meet, the region's corner is an arc about this point


class Region:
    """The region of one tile: `sides` keep a band, `corners` lose a quarter disc.

    Layers of different depths share the centres of their rounded corners, so they stay parallel.
    """

    def __init__(self, sides="", corners=()):
        self.sides = set(sides)
        self.corners = set(corners)

    def depth(self, side, u, d):
        """The band's depth at position u (0..48) along the side: d at both ends, a gentle swell between."""
        if side not in self.sides:
            return 0.0
        s = math.sin(math.pi * u / SIZE) ** 2
        phase = {"T": 0.3, "B": 1.7, "L": 2.9, "R": 4.1}[side]
        return d + 1.4 * s * math.sin(2 * math.pi * u / 24 + phase)

    def _corner_kind(self, name):
        h, v = name[1], name[0]
        if h in self.sides and v in self.sides:
            return "round"
        if name in self.corners and h not in self.sides and v not in self.sides:
            return "disc"
        return "plain"

    def inside(self, x, y, d):
        """Whether the point lies in the region whose bands are `d` deep."""
        if y < self.depth("T", x, d) or y > SIZE - self.depth("B", x, d):
            return False
        if x < self.depth("L", y, d) or x > SIZE - self.depth("R", y, d):
            return False
        c = ROUNDING_CENTRE
        for name in CORNERS:
            px = x if name[1] == "L" else SIZE - x
            py = y if name[0] == "T" else SIZE - y
            kind = self._corner_kind(name)
            if kind == "round" and px < c and py < c and math.hypot(c - px, c - py) > c - d:
                return False
            if kind == "disc" and math.hypot(px, py) < d:
                return False
        return True

    def outline(self, d):
        """The boundary of the region with bands `d` deep, clockwise from the top-left, as a path."""
        points = []
        for corner, side, next_corner in (("TL", "T", "TR"), ("TR", "R", "BR"), ("BR", "B", "BL"),
                                          ("BL", "L", "TL")):
            points += self._corner_points(corner, d)
            points += self._side_points(side, corner, next_corner, d)
        return poly(*points)

    def _to_tile(self, corner, px, py):
        """A point given relative to a corner (distances from its two edges) in tile coordinates."""
        return (px if corner[1] == "L" else SIZE - px, py if corner[0] == "T" else SIZE - py)

    def _corner_points(self, corner, d):
        kind, c = self._corner_kind(corner), ROUNDING_CENTRE
        # Clockwise order: after the TL corner comes the top side, so each arc runs from the edge met
        # first to the edge met next.
        first_is_vertical = corner in ("TL", "BR")
        if kind == "plain":
            h = d if corner[1] in self.sides else 0.0
            v = d if corner[0] in self.sides else 0.0
            return [self._to_tile(corner, h, v)]
        steps = 12
        out = []
        for i in range(steps + 1):
            a = (math.pi / 2) * i / steps
            if kind == "round":
                r = c - d
                px, py = c - r * math.cos(a), c - r * math.sin(a)
            else:
                px, py = d * math.sin(a), d * math.cos(a)
            if not first_is_vertical:
                px, py = py, px
            out.append(self._to_tile(corner, px, py))
        return out

    def _side_points(self, side, start, end, d):
        """The side between two corners, leaving out the parts the corners' arcs cover."""
        if side not in self.sides:
            return []
        c = ROUNDING_CENTRE
        lo = c if self._corner_kind(start) == "round" else 0.0
        hi = c if self._corner_kind(end) == "round" else 0.0
        out = []
        n = 24
        for i in range(1, n):
            t = lo + (SIZE - lo - hi) * i / n
            u = t if side in ("T", "R") else SIZE - t
            depth = self.depth(side, u, d)
            out.append({"T": (u, depth), "R": (SIZE - depth, u), "B": (u, SIZE - depth), "L": (depth, u)}[side])
        return out


# Texture marks that stay inside the tile -------------------------------------------------------

TUFTS = [(6, 7), (19, 4), (33, 9), (43, 5), (12, 18), (27, 16), (40, 21), (5, 29), (20, 28), (34, 31),
         (44, 36), (10, 41), (26, 40), (38, 44), (16, 35), (30, 23)]
FLOWERS = [(23, 11), (9, 24), (37, 15), (29, 35), (14, 45), (44, 27)]
WAVES = [(9, 9), (30, 6), (20, 20), (40, 17), (8, 31), (28, 33), (42, 40), (16, 43)]


def grass_ground(p, allowed=lambda x, y: True):
    p.flat(rect(0, 0, SIZE, SIZE), GRASS)
    for x, y in TUFTS:
        if allowed(x, y):
            p.line([(x - 2, y + 1), (x - 1, y - 1.5)], MEADOW, 1)
            p.line([(x, y + 1), (x + 0.5, y - 2)], MEADOW, 1)
            p.line([(x + 2, y + 1), (x + 2.5, y - 1)], darker(GRASS, 0.18), 1)
    for x, y in FLOWERS:
        if allowed(x, y):
            p.flat(circle(x, y, 0.9), "#f2e27a" if (x + y) % 2 else "#f4f0e8")


# Shore tiles ----------------------------------------------------------------------------------

def shore(p, region):
    """Water in the region; sand, foam and shallows along every land side."""
    grass_ground(p, lambda x, y: not region.inside(x, y, 4))
    if not region.sides and not region.corners:
        p.flat(rect(0, 0, SIZE, SIZE), DEEP)
    else:
        p.flat(region.outline(6), SAND)
        p.flat(region.outline(8.5), SAND_DARK)
        p.flat(region.outline(9.5), FOAM)
        p.flat(region.outline(11), SHALLOW)
        p.flat(region.outline(19), DEEP)
    for x, y in WAVES:
        if region.inside(x - 4, y, 23) and region.inside(x + 4, y, 23):
            p.curve("M%g,%g q2,-2 4,0 q2,2 4,0" % (x - 4, y), lighter(DEEP, 0.25), 1)


# Patch tiles ----------------------------------------------------------------------------------

def patch_ground(p, region, colour, edge):
    grass_ground(p, lambda x, y: not region.inside(x, y, 4))
    p.flat(region.outline(5), darker(GRASS, 0.22))
    p.flat(region.outline(6), edge)
    p.flat(region.outline(7), colour)


TREES = [(9, 9, 7), (25, 7, 7), (40, 10, 7), (16, 23, 8), (33, 24, 8), (8, 38, 7), (24, 39, 7), (40, 38, 7)]


def tree(p, x, y, r):
    p.shape(rect(x - 1.2, y + r - 3, 2.4, 5), TRUNK, light=0.6, dark=0.6)
    p.shape(blob((x - r, y + r * 0.55), (x - r * 0.8, y - r * 0.7), (x, y - r * 1.15), (x + r * 0.8, y - r * 0.7),
                 (x + r, y + r * 0.55), (x, y + r * 0.9)), FOREST, light=1.6, dark=2.0)
    p.flat(circle(x - r * 0.35, y - r * 0.35, r * 0.25), lighter(FOREST, 0.3), 0.8)


def forest(p, region):
    patch_ground(p, region, FOREST_GROUND, darker(FOREST_GROUND, 0.25))
    for x, y, r in TREES:
        if region.inside(x, y, 9) and region.inside(x - r + 2, y, 7) and region.inside(x + r - 2, y, 7):
            tree(p, x, y, r)


# Back to front: (x, base, half width, height).
PEAKS = [(13, 24, 11, 19), (34, 22, 12, 20), (24, 33, 12, 21), (9, 45, 8, 13), (39, 45, 9, 14),
         (24, 46, 7, 10)]


def peak(p, x, base, half, height):
    top = base - height
    p.shape(poly((x - half, base), (x - half * 0.2, top + 1), (x, top), (x + half * 0.25, top + 1.5),
                  (x + half, base)), ROCK_LIGHT, light=1.6, dark=2.2)
    p.flat(poly((x, top), (x + half * 0.25, top + 1.5), (x + half, base), (x + half * 0.15, base)),
           darker(ROCK, 0.12), 0.8)
    cap = height * 0.32
    p.shape(poly((x - half * 0.2 - cap * 0.35, top + cap), (x - half * 0.2, top + 1), (x, top),
                 (x + half * 0.25, top + 1.5), (x + half * 0.25 + cap * 0.4, top + cap),
                 (x + cap * 0.1, top + cap * 0.7)), SNOW, light=0.8, dark=1.0)


def mountains(p, region):
    patch_ground(p, region, ROCK, darker(ROCK, 0.2))
    for x, base, half, height in PEAKS:
        corners = [(x - half + 2, base), (x + half - 2, base), (x, base - height)]
        if all(region.inside(cx, cy, 6) for cx, cy in corners):
            peak(p, x, base, half, height)


POOLS = [(14, 14, 6, 3), (34, 30, 7, 3.5), (12, 36, 5, 2.5), (36, 12, 4, 2)]
REEDS = [(24, 10), (27, 21), (8, 25), (20, 33), (42, 22), (30, 42), (42, 40), (6, 12), (24, 45)]


def marsh(p, region):
    patch_ground(p, region, SWAMP_LIGHT, SWAMP)
    for x, y, rx, ry in POOLS:
        if region.inside(x - rx, y, 8) and region.inside(x + rx, y, 8) and region.inside(x, y - ry, 8):
            p.shape(ellipse(x, y, rx, ry), mix(SHALLOW, SWAMP, 0.45), light=0.8, dark=0.8)
            p.flat(ellipse(x - rx * 0.3, y - ry * 0.3, rx * 0.4, ry * 0.3), lighter(SHALLOW, 0.3), 0.7)
    for x, y in REEDS:
        if region.inside(x, y, 9):
            for dx in (-1.5, 0, 1.5):
                p.line([(x + dx, y + 2), (x + dx * 1.6, y - 3.5)], darker(SWAMP_LIGHT, 0.35), 1)
            p.flat(ellipse(x + 0.2, y - 3.2, 0.9, 1.6), TRUNK)


# The raw kind's tiles, by rule: outer corners TL BL TR BR, edges top bottom left right, inner
# corners TL BL TR BR, interior.
PATCH_KINDS = {
    "mountains": ([20, 21, 25, 26, 22, 2, 23, 24, 27, 28, 29, 30, 31], mountains),
    "forest": ([32, 38, 34, 39, 33, 5, 35, 37, 40, 42, 41, 43, 36], forest),
    "marsh": ([44, 49, 46, 51, 45, 50, 47, 48, 52, 54, 53, 55, 4], marsh),
}
PATCH_REGIONS = [Region("TL"), Region("BL"), Region("TR"), Region("BR"), Region("T"), Region("B"),
                 Region("L"), Region("R"), Region("", ["TL"]), Region("", ["BL"]), Region("", ["TR"]),
                 Region("", ["BR"]), Region()]

# Water tiles by the land around them.
SHORE_REGIONS = {
    0: Region(), 1: Region("B"), 57: Region("T"), 60: Region("R"), 59: Region("L"),
    66: Region("", ["BR"]), 64: Region("", ["TR"]), 65: Region("", ["BL"]), 63: Region("", ["TL"]),
    62: Region("BR"), 58: Region("TR"), 61: Region("BL"), 56: Region("TL"),
}


# Castles, towns, bridges ----------------------------------------------------------------------

def tower(p, x, top, w, h, roof=ROOF):
    p.shape(rect(x - w / 2, top, w, h), STONE_LIGHT, light=1.2, dark=1.6)
    for i in range(3):
        p.shape(rect(x - w / 2 + i * w / 3 + 0.5, top - 2.5, w / 3 - 1.5, 3), STONE_LIGHT, light=0.6, dark=0.6)
    p.shape(poly((x - w / 2 - 1.5, top - 2.5), (x, top - 2.5 - w * 0.9), (x + w / 2 + 1.5, top - 2.5)), roof,
            light=1.0, dark=1.4)


def castle_picture(p):
    """The whole castle over 3 x 2 cells (144 x 96); each tile shows its part of it."""
    p.flat(rect(6, 52, 132, 40), "#000000", 0.18)
    # Curtain wall with battlements.
    p.shape(rect(14, 40, 116, 46), STONE, light=1.4, dark=2.0)
    for i in range(15):
        p.shape(rect(15 + i * 7.7, 36, 5, 5), STONE, light=0.6, dark=0.6)
    for y in (52, 64, 76):
        p.line([(16, y), (128, y)], darker(STONE, 0.18), 1)
    # The keep in the middle.
    p.shape(rect(52, 18, 40, 46), STONE_LIGHT, light=1.6, dark=2.2)
    for i in range(6):
        p.shape(rect(53 + i * 6.6, 14, 4.2, 5), STONE_LIGHT, light=0.6, dark=0.6)
    p.shape(rect(66, 28, 5, 8, 2), "#2a2630", lit=False)
    p.shape(rect(75, 28, 5, 8, 2), "#2a2630", lit=False)
    p.line([(72, 14), (72, 2)], darker(TRUNK, 0.2), 1.4)
    p.shape(poly((72.5, 2.5), (86, 5.5), (72.5, 9)), "#3a64a8", light=0.6, dark=0.8)
    # Corner towers and the two by the gate.
    for x in (16, 128):
        tower(p, x, 30, 18, 58)
    for x in (56, 88):
        tower(p, x, 50, 12, 38)
    # The gate, at the bottom of the middle cell.
    p.shape(blob((63, 96), (63, 72), (72, 64), (81, 72), (81, 96)), "#3b2a1c", lit=False)
    for x in (66, 69, 72, 75, 78):
        p.line([(x, 70), (x, 95)], "#8a6234", 0.8)


def gate(p):
    grass_ground(p, lambda x, y: abs(x - 24) > 11)
    p.flat(poly((15, 0), (33, 0), (35, 48), (13, 48)), SAND_DARK)
    p.flat(poly((17, 0), (31, 0), (32, 48), (16, 48)), SAND)
    for y in (8, 20, 32, 44):
        p.line([(19 + y * 0.02, y), (22, y - 1)], darker(SAND, 0.15), 1)
    p.shape(rect(14, 0, 20, 6), "#6b4a2b", light=0.6, dark=0.8)
    for x in (17, 21, 25, 29):
        p.line([(x, 0.5), (x, 5.5)], darker(TRUNK, 0.3), 0.8)


def house(p, x, base, w, h, roof=ROOF, wall="#e8dcc0"):
    p.shape(rect(x, base - h, w, h), wall, light=1.0, dark=1.4)
    p.shape(poly((x - 2, base - h + 0.5), (x + w / 2, base - h - w * 0.55), (x + w + 2, base - h + 0.5)), roof,
            light=1.0, dark=1.4)
    p.shape(rect(x + w / 2 - 1.5, base - 5, 3, 5), "#5a3a22", lit=False)


def town(p):
    grass_ground(p, lambda x, y: y < 8 or x < 5)
    p.flat(ellipse(25, 36, 19, 9), SAND_DARK)
    p.flat(ellipse(25, 35, 17, 7.5), SAND)
    house(p, 6, 24, 12, 9)
    house(p, 30, 22, 13, 10, roof="#8a3a2a")
    # The chapel with its tower.
    p.shape(rect(19, 8, 9, 22), STONE_LIGHT, light=1.0, dark=1.4)
    p.shape(poly((17.5, 8.5), (23.5, -0.5), (29.5, 8.5)), "#3a64a8", light=0.8, dark=1.0)
    p.shape(rect(22, 13, 3, 5, 1.5), "#2a2630", lit=False)
    house(p, 9, 42, 11, 8, roof="#b8583a")
    house(p, 31, 44, 12, 9)
    p.shape(circle(24, 37, 2.6), STONE, light=0.6, dark=0.8)
    p.flat(circle(24, 37, 1.4), SHALLOW)


def signpost(p):
    """Grass with a wooden signpost: two boards pointing along the way, on a post in a cairn."""
    grass_ground(p, lambda x, y: abs(x - 24) > 8 or y < 38)
    p.flat(ellipse(25, 43, 12, 3), "#000000", 0.22)
    for x, y, r in ((18, 42, 3.2), (30, 42.5, 2.8), (24, 44, 3.4)):
        p.shape(ellipse(x, y, r, r * 0.7), STONE, light=0.6, dark=0.8)
    p.shape(rect(22, 9, 4, 34, 1), TRUNK, light=0.8, dark=1.0)
    p.shape(poly((8, 12), (30, 12), (30, 20), (8, 20), (4, 16)), "#a87a48", light=1.0, dark=1.2)
    p.shape(poly((18, 23), (40, 23), (44, 27), (40, 31), (18, 31)), "#a87a48", light=1.0, dark=1.2)
    for y in (16, 27):
        p.line([(12 if y == 16 else 21, y), (27 if y == 16 else 37, y)], darker("#a87a48", 0.35), 0.8)
    p.shape(rect(21.5, 6, 5, 3, 1), darker(TRUNK, 0.15), light=0.5, dark=0.6)


def bridge(p, across):
    p.flat(rect(0, 0, SIZE, SIZE), SHALLOW)
    for x, y in WAVES:
        p.curve("M%g,%g q2,-2 4,0 q2,2 4,0" % (x - 4, y), lighter(SHALLOW, 0.3), 1)
    with p.group("" if across else "rotate(90 24 24)"):
        p.flat(rect(0, 16, SIZE, 20), "#000000", 0.25)
        p.shape(rect(-1, 12, SIZE + 2, 22), "#8a6234", light=1.0, dark=1.4)
        for x in range(2, SIZE, 6):
            p.line([(x, 13), (x, 33)], darker("#8a6234", 0.3), 1)
        p.rod([(-1, 12), (SIZE + 1, 12)], TRUNK, 2)
        p.rod([(-1, 34), (SIZE + 1, 34)], TRUNK, 2)


# The magic site (kind 16): no terrain of its own, the picture of the teleports and the spell teacher
# drawn over the cell's own tile, so it stays transparent around the figure.

def magic_site(p):
    p.flat(ellipse(24, 41, 20, 5), "#000000", 0.25)
    p.flat(ellipse(24, 40, 17, 4.2), "#7fa6e0", 0.45)
    p.flat(ellipse(24, 40, 12, 2.8), "#dff0ff", 0.6)
    # The gate of light between two standing stones under a lintel.
    p.flat(blob((14, 40), (14, 14), (24, 8), (34, 14), (34, 40)), "#3c7fcb", 0.75)
    p.flat(blob((17, 39), (17, 17), (24, 12), (31, 17), (31, 39)), "#bfe3f2", 0.7)
    p.flat(ellipse(24, 26, 3.2, 8), "#ffffff", 0.8)
    for x in (9, 39):
        p.shape(blob((x - 5, 42), (x - 5, 14), (x, 10), (x + 5, 14), (x + 5, 42)), STONE, light=1.2, dark=1.6)
        p.line([(x - 1.5, 20), (x + 1.5, 24), (x - 1.5, 28)], "#7fa6e0", 1.2)
    p.shape(rect(2, 6, 44, 7, 2), STONE_LIGHT, light=1.0, dark=1.4)
    for x, y in ((24, 9.5), (14, 9.5), (34, 9.5)):
        p.flat(circle(x, y, 1.3), "#7fa6e0")


# Dwellings -----------------------------------------------------------------------------------

def dwelling_dungeon(p, colour):
    grass_ground(p, lambda x, y: y < 10 or y > 42)
    p.shape(blob((4, 42), (8, 16), (24, 6), (40, 16), (44, 42)), darker(colour, 0.1), light=1.6, dark=2.0)
    p.shape(blob((16, 43), (16, 26), (24, 18), (32, 26), (32, 43)), "#1c1420", lit=False)
    p.shape(rect(14, 22, 4, 21), STONE, light=0.6, dark=0.8)
    p.shape(rect(30, 22, 4, 21), STONE, light=0.6, dark=0.8)
    p.shape(rect(12, 18, 24, 5), STONE_LIGHT, light=0.6, dark=0.8)
    p.shape(circle(24, 32, 3), "#e8e2d2", light=0.5, dark=0.6)
    p.flat(circle(23, 31.5, 0.8), "#1c1420")
    p.flat(circle(25, 31.5, 0.8), "#1c1420")
    for x in (6, 40):
        p.shape(rect(x - 2, 40, 4, 6, 1.5), STONE_LIGHT, light=0.5, dark=0.6)


def dwelling_forest(p, colour):
    grass_ground(p, lambda x, y: y > 40)
    p.shape(rect(20, 22, 9, 22), TRUNK, light=1.2, dark=1.6)
    p.shape(blob((2, 26), (6, 4), (24, -2), (42, 4), (46, 26), (24, 30)), colour, light=1.8, dark=2.2)
    p.flat(circle(16, 10, 4), lighter(colour, 0.3), 0.7)
    p.shape(rect(21.5, 33, 6, 11, 3), "#2e1e12", lit=False)
    p.shape(rect(14, 26, 20, 6), "#8a6234", light=0.6, dark=0.8)
    p.flat(rect(17, 27.5, 4, 3), "#f2c230")
    p.flat(rect(27, 27.5, 4, 3), "#f2c230")


def dwelling_hills(p, colour):
    grass_ground(p, lambda x, y: y < 14 or y > 44)
    p.shape(blob((0, 46), (6, 18), (22, 6), (38, 12), (48, 46)), colour, light=1.8, dark=2.2)
    p.flat(ellipse(18, 16, 6, 3), lighter(colour, 0.3), 0.6)
    p.shape(blob((15, 45), (15, 30), (24, 24), (33, 30), (33, 45)), "#1c1420", lit=False)
    p.rod([(14, 45), (14, 27)], "#8a6234", 2.5)
    p.rod([(34, 45), (34, 27)], "#8a6234", 2.5)
    p.rod([(12, 27), (36, 27)], "#8a6234", 2.5)
    p.line([(20, 45), (28, 38)], "#6b6b72", 1)
    p.shape(rect(35, 38, 9, 6, 1), "#6b4a2b", light=0.6, dark=0.8)
    p.flat(circle(37, 44.5, 1.3), "#2a2630")
    p.flat(circle(42, 44.5, 1.3), "#2a2630")


def dwelling_plains(p, colour):
    grass_ground(p, lambda x, y: y < 12 or x > 40)
    p.shape(rect(6, 22, 24, 18), "#e8dcc0", light=1.0, dark=1.4)
    p.shape(poly((3, 23), (18, 8), (33, 23)), colour, light=1.4, dark=1.8)
    for i in range(5):
        p.line([(8 + i * 5, 21), (13 + i * 4, 13)], darker(colour, 0.2), 0.8)
    p.shape(rect(15, 30, 6, 10), "#5a3a22", lit=False)
    p.shape(blob((32, 42), (33, 30), (39, 26), (45, 30), (46, 42)), lighter(colour, 0.15), light=1.0, dark=1.4)
    for x in range(2, 46, 6):
        p.rod([(x, 46), (x, 41)], "#8a6234", 1.4)
    p.rod([(1, 43), (47, 43)], "#8a6234", 1.2)


DWELLINGS = {"Dungeon": dwelling_dungeon, "Forest": dwelling_forest, "Hills": dwelling_hills,
             "Plains": dwelling_plains}


def unit_sources():
    """(source id, colour, terrain kind) of every unit source in data/ov/Army.ini."""
    text = open(os.path.join(HERE, "..", "ov", "Army.ini"), encoding="utf-8").read()
    block = text[text.index("Sources {"):]
    block = block[:block.index("\n  }")]
    sources = []
    for name, body in re.findall(r"^\s{4}(\w+)\s*\{(.*?)^\s{4}\}", block, re.S | re.M):
        colour = re.search(r'Color\s*=\s*"FF([0-9A-Fa-f]{6})"', body).group(1)
        kind = int(re.search(r"Terr\s*=\s*(\d+)", body).group(1))
        sources.append((name, "#" + colour.lower(), kind))
    return sources


# All pictures ---------------------------------------------------------------------------------

def pictures():
    """Every tile as (kind, drawing function of the picture)."""
    tiles = []
    for kind, region in SHORE_REGIONS.items():
        tiles.append((kind, lambda p, region=region: shore(p, region)))
    for kinds, draw in PATCH_KINDS.values():
        for kind, region in zip(kinds, PATCH_REGIONS):
            tiles.append((kind, lambda p, region=region, draw=draw: draw(p, region)))
    tiles.append((3, lambda p: grass_ground(p)))
    parts = {7: (0, 0), 9: (1, 0), 11: (2, 0), 8: (0, 1), 10: (1, 1), 12: (2, 1)}
    for kind, (cx, cy) in parts.items():
        def castle_part(p, cx=cx, cy=cy):
            grass_ground(p)
            with p.group("translate(%d,%d)" % (-cx * SIZE, -cy * SIZE)):
                castle_picture(p)
        tiles.append((kind, castle_part))
    tiles.append((13, gate))
    tiles.append((14, town))
    tiles.append((16, magic_site))
    tiles.append((67, lambda p: bridge(p, True)))
    tiles.append((68, lambda p: bridge(p, False)))
    for name, colour, kind in unit_sources():
        draw = DWELLINGS.get(name, dwelling_plains)
        tiles.append((kind, lambda p, draw=draw, colour=colour: draw(p, colour)))
    tiles.append((15, signpost))
    return sorted(tiles, key=lambda t: t[0])


def main(argv):
    tiles = pictures()
    if len(argv) == 2 and argv[1] == "--list":
        for kind, _ in tiles:
            print("%03d" % kind)
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for kind, draw in tiles:
        p = Picture(SIZE, SIZE)
        draw(p)
        name = "%03d" % kind
        with open(os.path.join(argv[1], name + ".svg"), "w", encoding="utf-8") as out:
            out.write(p.svg("Terr\\" + name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
