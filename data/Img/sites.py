#!/usr/bin/env python3
"""The small sites' pictures, 48 x 48, transparent around the figure, lit from the top left.

    sites.py --list        the picture names below Img ("treasure", "Artifacts/A1", ...)
    sites.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

"treasure": the chest on the map (the continent maps lie in such chests too) and in the gold box.
"spell", "Nomad", "canister": the boxes of a chest's spells, spell capacity (the wandering sage who
teaches the hero to hold more) and spell power (a flask of bright essence).
"Artifacts/<id>": each artifact as it lies on the ground, with its shadow and a glint; "Inv/<id>":
the same artifact larger, upright, as the inventory shows it.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "Army"))

from svgkit import Picture, blob, circle, darker, ellipse, generator_main, lighter, poly, rect  # noqa: E402

WOOD, PLANK, IRON, STEEL = "#8a6234", "#6b4a2b", "#8c8c94", "#b7b7bf"
GOLD, GOLD_DARK, RUBY = "#f2c230", "#c8962a", "#c03a3a"
ROYAL, SKY, NIGHT = "#3a64a8", "#7fa6e0", "#20407a"
PARCHMENT, INK, SKIN = "#ebd395", "#6b4a2b", "#e2b48c"
EMBER, LEAF, MOSS, VIOLET = "#e0703a", "#4e9a35", "#2c5e2a", "#8a5ac8"


def sparkle(p, x, y, r, colour="#ffffff"):
    """A four-pointed glint."""
    p.flat(poly((x, y - r), (x + r * 0.25, y - r * 0.25), (x + r, y), (x + r * 0.25, y + r * 0.25), (x, y + r),
                (x - r * 0.25, y + r * 0.25), (x - r, y), (x - r * 0.25, y - r * 0.25)), colour, 0.9)


def ring(cx, cy, outer, inner):
    """A ring: the inner circle runs the other way round, so it stays a hole."""
    hole = "M%g,%g A%g,%g 0 1,1 %g,%g A%g,%g 0 1,1 %g,%g Z" % (cx - inner, cy, inner, inner, cx + inner, cy, inner,
                                                               inner, cx - inner, cy)
    return circle(cx, cy, outer) + " " + hole


def ground_shadow(p, cx=24, cy=42, rx=15, ry=3):
    p.flat(ellipse(cx, cy, rx, ry), "#000000", 0.28)


# The rewards ---------------------------------------------------------------------------------------

def treasure():
    p = Picture(48, 48)
    ground_shadow(p, 24, 41, 19, 3.5)
    # The body, its planks and the iron bands, then the lid open a crack over a glow of gold.
    p.shape(rect(5, 22, 38, 19, 2), WOOD, light=1.6, dark=2.0)
    for y in (28, 34):
        p.line([(6, y), (42, y)], PLANK, 1)
    p.flat(poly((8, 22), (40, 22), (38, 19), (10, 19)), GOLD, 0.95)
    p.shape(blob((4, 22), (5, 11), (24, 6), (43, 11), (44, 22)), WOOD, light=1.6, dark=2.0)
    p.line([(6, 15), (42, 15)], PLANK, 1)
    for x in (10, 38):
        p.shape(rect(x - 2, 9, 4, 32), IRON, light=0.8, dark=1.0)
    p.shape(rect(4, 20, 40, 3.5), IRON, light=0.6, dark=0.8)
    p.shape(rect(20.5, 19, 7, 9, 1.5), GOLD, light=0.8, dark=1.0)
    p.flat(circle(24, 23, 1.2), "#3b2a1c")
    p.flat(rect(23.4, 23, 1.2, 3), "#3b2a1c")
    for x, y, r in ((17, 19.5, 1.6), (31, 19.5, 1.4), (24, 8, 2.4)):
        sparkle(p, x, y, r)
    return p


def spell():
    p = Picture(48, 48)
    ground_shadow(p, 24, 42, 17, 3)
    # An unrolled scroll with a glowing rune, the two rolls above and below.
    p.shape(rect(10, 10, 28, 28), PARCHMENT, light=1.2, dark=1.6)
    for y in (8, 38):
        p.shape(rect(6, y - 3, 36, 6, 3), darker(PARCHMENT, 0.12), light=0.8, dark=1.0)
        p.shape(circle(6, y, 3.2), WOOD, light=0.6, dark=0.8)
        p.shape(circle(42, y, 3.2), WOOD, light=0.6, dark=0.8)
    p.flat(circle(24, 24, 9), SKY, 0.35)
    p.line([(24, 15), (24, 33)], ROYAL, 1.8)
    p.line([(16.5, 20), (31.5, 28)], ROYAL, 1.8)
    p.line([(16.5, 28), (31.5, 20)], ROYAL, 1.8)
    p.flat(circle(24, 24, 2.6), "#ffffff", 0.9)
    for x, y, r in ((12, 14, 1.8), (36, 32, 2.2), (35, 15, 1.4)):
        sparkle(p, x, y, r, "#dff0ff")
    return p


def nomad():
    p = Picture(48, 48)
    ground_shadow(p, 24, 44, 14, 2.6)
    # The staff with its lit crystal behind the sage's hand.
    p.rod([(35, 45), (33, 8)], WOOD, 2.2)
    p.shape(poly((33, 2), (36, 7), (33, 11), (30, 7)), SKY, light=0.5, dark=0.6)
    p.flat(circle(33, 6.5, 5), SKY, 0.3)
    # The travelling cloak, patched and belted, the hood over a bearded face.
    p.shape(blob((14, 44), (15, 24), (19, 14), (29, 14), (33, 24), (34, 44)), "#7a5a8a", light=1.4, dark=1.8)
    p.shape(poly((17, 44), (19, 30), (24, 28), (21, 44)), darker("#7a5a8a", 0.15), lit=False)
    p.shape(rect(15, 30, 19, 3), "#6b4a2b", light=0.5, dark=0.6)
    p.flat(circle(24, 31.5, 1.3), GOLD)
    p.shape(circle(24, 14, 5.2), SKIN, light=0.6, dark=0.8)
    p.shape(blob((20, 16), (24, 27), (28, 16), (24, 18)), "#e8e2d2", light=0.5, dark=0.6)
    p.flat(circle(22.2, 13.5, 0.8), "#1c1420")
    p.flat(circle(25.8, 13.5, 0.8), "#1c1420")
    p.shape(blob((17, 17), (18, 7), (24, 4), (30, 7), (31, 17), (28, 11), (20, 11)), "#5e466e", light=0.8, dark=1.0)
    # The hand on the staff, a satchel of scrolls at the hip.
    p.rod([(29, 20), (33, 25)], "#7a5a8a", 3.2)
    p.shape(circle(33.4, 25.4, 1.8), SKIN, light=0.4, dark=0.5)
    p.shape(rect(10, 32, 7, 8, 1.5), "#8a6234", light=0.6, dark=0.8)
    p.shape(rect(11, 29, 2, 4), PARCHMENT, light=0.3, dark=0.4)
    p.shape(rect(14, 28.5, 2, 4.5), PARCHMENT, light=0.3, dark=0.4)
    return p


def canister():
    p = Picture(48, 48)
    ground_shadow(p, 24, 43, 13, 2.6)
    # A round flask of violet essence with a glass neck, cork and a glow around it.
    p.flat(circle(24, 29, 17), VIOLET, 0.18)
    p.shape(circle(24, 30, 12), lighter(VIOLET, 0.55), light=1.0, dark=1.4)
    p.shape(blob((13.5, 31), (17, 24), (31, 24), (34.5, 31), (32, 40), (16, 40)), VIOLET, light=1.2, dark=1.6)
    p.shape(rect(20, 9, 8, 12), lighter(VIOLET, 0.6), light=0.6, dark=0.8)
    p.shape(rect(19, 5, 10, 5, 1.5), "#b08850", light=0.6, dark=0.8)
    p.flat(ellipse(19, 26, 3, 5), "#ffffff", 0.55)
    for x, y, r in ((27, 32, 1.2), (21, 35, 0.9), (29, 28, 0.8)):
        p.flat(circle(x, y, r), "#f0e0ff", 0.85)
    sparkle(p, 36, 16, 2.4, "#f0e0ff")
    sparkle(p, 11, 22, 1.6, "#f0e0ff")
    return p


# The artifacts ------------------------------------------------------------------------------------
# Each draws itself in a 48 x 48 frame, upright and centred; the map's picture lays it smaller on
# the ground.

def signet(p):
    """A1, the hearthstone signet: a heavy gold ring with a glowing red stone."""
    p.shape(ring(24, 29, 13, 8.5), GOLD, light=1.4, dark=1.8)
    p.shape(blob((14, 17), (24, 8), (34, 17), (24, 21)), GOLD, light=0.8, dark=1.0)
    p.shape(poly((18, 13), (24, 6), (30, 13), (24, 19)), RUBY, light=0.8, dark=1.0)
    p.flat(poly((21, 12), (24, 8.5), (25, 12)), "#ff9a8a", 0.9)
    p.flat(circle(24, 13, 7), EMBER, 0.2)


def compass(p):
    """A2, the tidecaller's compass: a brass case with a sea-blue face and its needle."""
    p.shape(rect(21, 5, 6, 6, 2), GOLD_DARK, light=0.6, dark=0.8)
    p.shape(circle(24, 27, 17), GOLD, light=1.6, dark=2.0)
    p.shape(circle(24, 27, 13), "#3c7fcb", light=1.0, dark=1.4)
    for angle_point in ((24, 15.5), (35.5, 27), (24, 38.5), (12.5, 27)):
        p.flat(circle(angle_point[0], angle_point[1], 1.1), "#bfe3f2")
    p.shape(poly((24, 16), (27, 27), (24, 29), (21, 27)), RUBY, light=0.4, dark=0.5)
    p.shape(poly((24, 38), (27, 27), (24, 25), (21, 27)), "#e8e2d2", light=0.4, dark=0.5)
    p.shape(circle(24, 27, 1.8), GOLD, lit=False)
    p.flat(ellipse(18, 20, 4, 2.5), "#ffffff", 0.35)


def banner(p):
    """A3, the banner of the oath: a white standard with a gold sun on a spear-tipped pole."""
    p.rod([(14, 46), (14, 4)], WOOD, 2.4)
    p.shape(poly((12, 5), (14, 0.5), (16, 5)), STEEL, light=0.4, dark=0.5)
    p.shape(blob((15, 7), (40, 6), (35, 16), (41, 27), (15, 28)), "#f4f0e8", light=1.2, dark=1.6)
    p.shape(circle(26.5, 17, 5), GOLD, light=0.8, dark=1.0)
    for dx, dy in ((0, -8), (7, -4), (7, 4), (0, 8), (-7, 4), (-7, -4)):
        p.line([(26.5 + dx * 0.75, 17 + dy * 0.75), (26.5 + dx, 17 + dy)], GOLD_DARK, 1.2)
    p.rod([(15, 28), (22, 34)], RUBY, 1.6)
    p.rod([(15, 28), (17, 36)], RUBY, 1.6)


def orb(p):
    """A4, the emberglass orb: a glowing orange sphere on a small dark iron stand."""
    p.shape(poly((15, 44), (18, 36), (30, 36), (33, 44)), "#4a4450", light=0.8, dark=1.0)
    p.shape(rect(17, 33, 14, 4, 1.5), IRON, light=0.5, dark=0.6)
    p.flat(circle(24, 20, 17), EMBER, 0.2)
    p.shape(circle(24, 20, 13), EMBER, light=1.4, dark=1.8)
    p.flat(circle(26, 23, 7.5), "#f2c230", 0.75)
    p.flat(circle(27, 24, 3.5), "#fff2b0", 0.9)
    p.flat(ellipse(18.5, 14, 4, 2.6), "#ffffff", 0.55)


def codex(p):
    """B1, the codex of echoes: a thick blue tome with gold corners and a clasp."""
    p.shape(poly((10, 12), (34, 6), (40, 10), (16, 16)), "#f4f0e8", light=0.6, dark=0.8)
    p.shape(poly((16, 16), (40, 10), (40, 38), (16, 44)), ROYAL, light=1.4, dark=1.8)
    p.shape(poly((10, 12), (16, 16), (16, 44), (10, 40)), NIGHT, light=0.8, dark=1.0)
    for y in (20, 28, 36):
        p.line([(11, y - 6 + (y - 20) * 0.05), (15, y - 3)], GOLD, 1.2)
    for cx, cy in ((18, 18.5), (38, 13.5), (38, 35.5), (18, 41)):
        p.shape(circle(cx, cy, 2), GOLD, light=0.4, dark=0.5)
    p.shape(poly((24, 21), (32, 19), (32, 31), (24, 33)), SKY, light=0.6, dark=0.8)
    p.flat(circle(28, 26, 2.2), "#ffffff", 0.85)
    p.shape(rect(38, 22, 5, 6, 1), GOLD, light=0.5, dark=0.6)


def mail(p):
    """B2, the thornroot mail: a shirt of living bark and thorns, leaves at the collar."""
    p.shape(poly((18, 7), (30, 7), (42, 11), (45, 23), (37, 25), (35, 44), (13, 44), (11, 25), (3, 23), (6, 11)),
            "#7a5a3a", light=1.6, dark=2.0)
    for y in range(14, 44, 5):
        for x in range(13 + (y % 2) * 2, 36, 5):
            p.flat(poly((x, y), (x + 1.2, y + 2.2), (x - 1.2, y + 2.2)), "#a68058")
    p.shape(blob((17, 8), (24, 14), (31, 8), (24, 11)), "#3b2a1c", lit=False)
    for x, y, r in ((17, 9, 3.2), (31, 9, 3.2), (24, 13, 2.6)):
        p.shape(ellipse(x, y, r, r * 0.6), LEAF, light=0.5, dark=0.6)
    p.line([(12, 22), (36, 22)], MOSS, 1.4)


def blade(p):
    """B3, the duskiron blade: a dark violet-grey sword, point up, with a gold guard."""
    p.shape(poly((22, 34), (22, 7), (24, 2), (26, 7), (26, 34)), "#5a5466", light=1.0, dark=1.4)
    p.line([(24, 5), (24, 33)], "#9a94a8", 1)
    p.shape(rect(14, 33, 20, 4, 2), GOLD, light=0.6, dark=0.8)
    p.shape(rect(22, 37, 4, 8), "#5a3a22", light=0.5, dark=0.6)
    p.shape(circle(24, 46, 2.2), GOLD, light=0.4, dark=0.5)
    p.flat(circle(24, 35, 1.3), VIOLET)
    sparkle(p, 29, 10, 2.2, "#e6e0ff")


def chalice(p):
    """B4, the guild chalice: a gold cup with a jewelled band, brimming with coins."""
    p.shape(poly((15, 44), (18, 39), (30, 39), (33, 44)), GOLD_DARK, light=0.6, dark=0.8)
    p.shape(rect(22, 27, 4, 13), GOLD, light=0.5, dark=0.6)
    p.shape(blob((9, 10), (39, 10), (36, 24), (24, 30), (12, 24)), GOLD, light=1.6, dark=2.0)
    p.shape(rect(11, 14, 26, 3.5, 1.5), GOLD_DARK, light=0.4, dark=0.5)
    for x, colour in ((16, RUBY), (24, "#3a8a5a"), (32, ROYAL)):
        p.shape(circle(x, 15.7, 1.7), colour, light=0.3, dark=0.4)
    for x, y in ((15, 9), (20, 7.5), (25, 8), (30, 7.5), (34, 9), (22, 5.5), (28, 5)):
        p.shape(ellipse(x, y, 3, 1.6), GOLD, light=0.3, dark=0.4)


ARTIFACTS = {"A1": signet, "A2": compass, "A3": banner, "A4": orb, "B1": codex, "B2": mail, "B3": blade,
             "B4": chalice}


def inventory(draw):
    p = Picture(48, 48)
    draw(p)
    return p


def on_ground(draw):
    p = Picture(48, 48)
    ground_shadow(p, 24, 40.5, 14, 3)
    with p.group("translate(7.2 6) scale(0.7)"):
        draw(p)
    sparkle(p, 38, 14, 2.6)
    sparkle(p, 10, 32, 1.6)
    return p


def pictures():
    out = [("treasure", treasure), ("spell", spell), ("Nomad", nomad), ("canister", canister)]
    for artifact, draw in ARTIFACTS.items():
        out.append(("Artifacts/" + artifact, lambda draw=draw: on_ground(draw)))
        out.append(("Inv/" + artifact, lambda draw=draw: inventory(draw)))
    return out


def main(argv):
    return generator_main(argv, pictures(), __doc__, "Img")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
