#!/usr/bin/env python3
"""The battle pictures of the units: four frames of an idle loop per unit, each a 48 x 40 SVG.

    units.py --list        the picture names, one a line ("Peasants.Layer 1", ...)
    units.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Each unit is one drawing function of the frame number (0 to 3): the frame moves the parts that
breathe, sway or flap, so that the loop reads at one frame a timer tick. Units face right; the
battlefield mirrors the enemy's. Layer 1 is also the unit's still picture.
"""

import os
import sys

from svgkit import (Picture, blob, breath, circle, darker, ellipse, lighter, poly, rect, wave)

SKIN = "#e2b48c"
IRON = "#8c8c94"
STEEL = "#b7b7bf"
WOOD = "#8a6234"
GOLD = "#f2c230"
ROYAL = "#3a64a8"


def eye(p, x, y, colour="#1c1420"):
    p.flat(circle(x, y, 0.75), colour)


def head(p, x, y, r=3.8, skin=SKIN):
    p.shape(circle(x, y, r), skin)
    eye(p, x + r * 0.45, y - 0.2)


def torso(p, cx, top, hem, colour, shoulders=12, waist=10, skirt=12, **light):
    """A body from the shoulders down to the hem, square-shouldered, wider or narrower below."""
    s, w, k = shoulders / 2, waist / 2, skirt / 2
    mid = top + (hem - top) * 0.55
    p.shape(blob((cx - s, top + 1.2), (cx - s + 1.2, top), (cx + s - 1.2, top), (cx + s, top + 1.2),
                 (cx + w, mid), (cx + k, hem - 0.4), (cx + k - 0.4, hem), (cx - k + 0.4, hem),
                 (cx - k, hem - 0.4), (cx - w, mid)), colour, **light)


def legs(p, hip, feet, colour, boot="#3e2a1c", width=3.0):
    for foot in feet:
        p.rod([hip, foot], colour, width)
        p.shape(ellipse(foot[0] + 0.8, foot[1] + 0.3, 2.2, 1.3), boot, light=0.8, dark=0.8)


def arm(p, points, colour, hand=SKIN, width=2.6):
    p.rod(points, colour, width)
    p.shape(circle(points[-1][0], points[-1][1], 1.5), hand, lit=False)


def peasants(p, f):
    up = -breath(f, 1.0)
    linen = "#d8cdae"
    p.shadow(24)
    with p.group("translate(0,%s)" % up):
        arm(p, [(19, 18), (17.5, 23), (18.5, 27)], darker(linen, 0.12))
    legs(p, (22, 28), [(19.5, 35.5), (26, 35.5)], "#7a5836")
    with p.group("translate(0,%s)" % up):
        torso(p, 23, 16.5, 30, linen, shoulders=11, waist=10, skirt=12)
        p.line([(17.6, 25.2), (28.4, 25.2)], "#a2804a", 1.2)
        p.shape(rect(21.8, 14.6, 2.8, 2.4), SKIN, lit=False)
        head(p, 23.5, 11.6, 4)
        # The straw hat, tipping with the breath.
        with p.group("rotate(%s 24 9)" % wave(f, 3)):
            p.shape(ellipse(23.5, 9.4, 7.8, 1.8), "#e6c45a", light=0.7, dark=0.8)
            p.shape(blob((19.7, 9.6), (20.5, 5.4), (26.5, 5.4), (27.3, 9.6)), "#e6c45a", light=0.9, dark=1.0)
            p.line([(20.1, 8.4), (26.9, 8.4)], "#a8432e", 1)
    # The pitchfork, swaying around the hands.
    with p.group("translate(0,%s) rotate(%s 32 24)" % (up, wave(f, 2.5, 1))):
        p.rod([(29.5, 36.5), (34, 6)], WOOD, 1.6)
        p.rod([(31.4, 6.6), (36.6, 7.2)], IRON, 1.2)
        for x in (31.6, 34, 36.4):
            p.rod([(x + 0.5, 7), (x + 0.9, 1.8)], STEEL, 0.9)
    with p.group("translate(0,%s)" % up):
        arm(p, [(27, 18), (29.5, 22), (31.7, 22.6)], linen)


def militia(p, f):
    up = -breath(f, 0.8)
    coat = "#9a6a3c"
    p.shadow(24)
    spear = wave(f, 2, 1)
    with p.group("rotate(%s 30 26)" % spear):
        p.rod([(27, 36), (33, 4)], WOOD, 1.5)
        p.shape(poly((32.6, 0.8), (34.7, 6.2), (32.3, 6.6)), STEEL, light=0.6, dark=0.6)
    legs(p, (22, 28), [(19, 35.5), (26, 35.5)], "#5a4a3a")
    with p.group("translate(0,%s)" % up):
        # A quilted coat, the kettle hat.
        torso(p, 22.5, 16, 30.5, coat, shoulders=12, waist=10.5, skirt=13)
        for x in (19.5, 22.5, 25.5):
            p.line([(x, 17.5), (x + 0.3, 29.5)], darker(coat, 0.25), 0.7)
        p.line([(16.6, 25.6), (28.6, 25.6)], "#4a3222", 1.4)
        head(p, 23, 12, 3.9)
        p.shape(ellipse(23, 9.6, 6.6, 1.5), IRON, light=0.6, dark=0.7)
        p.shape(blob((18.8, 9.8), (19.6, 5.6), (26.4, 5.6), (27.2, 9.8)), IRON, light=0.8, dark=0.9)
        # The round shield with the realm's stripe.
        p.shape(circle(29.5, 23, 5.4), "#b48a52")
        p.flat(rect(28.4, 17.9, 2.2, 10.2), ROYAL)
        p.shape(circle(29.5, 23, 1.3), IRON, light=0.4, dark=0.4)
    with p.group("rotate(%s 30 26)" % spear):
        p.shape(circle(30.2, 15.6, 1.5), SKIN, lit=False)


def knights(p, f):
    up = -breath(f, 0.8)
    p.shadow(24, rx=14)
    legs(p, (22.5, 27), [(19, 35.5), (26.5, 35.5)], STEEL, boot=IRON, width=3.6)
    with p.group("translate(0,%s)" % up):
        # The plume, blowing behind the helm.
        with p.group("rotate(%s 22 5)" % wave(f, 6)):
            p.shape(blob((22.5, 5.5), (17, 1.5), (12.5, 6), (15, 8), (21, 7.5)), "#c8302c", light=0.8, dark=1)
        arm(p, [(17, 17), (15.5, 22), (16.5, 26)], STEEL, hand=IRON, width=3)
        # The surcoat over plate.
        torso(p, 22.5, 15, 31, ROYAL, shoulders=14, waist=12, skirt=14)
        p.shape(poly((19, 17), (26, 17), (22.5, 23.5)), GOLD, light=0.5, dark=0.6)
        p.shape(circle(16.5, 16.5, 3.2), STEEL)
        # The great helm with its slit.
        p.shape(rect(18.4, 5.4, 9.6, 10, 2.2), STEEL)
        p.line([(23.2, 10.2), (27.8, 10.2)], "#2a2a34", 1.2)
        p.line([(25.7, 11), (25.7, 14)], "#5a5a64", 0.8)
    # The sword, raised and rocking a little, held before the chest.
    with p.group("translate(0,%s) rotate(%s 31 23)" % (up, wave(f, 4, 1))):
        p.shape(poly((31.3, 21), (33.2, 21), (33.8, 2.5), (32.2, 0.5), (30.7, 2.5)), "#d9dbe4", light=0.5, dark=0.6)
        p.rod([(28.8, 21.5), (35.6, 21.5)], GOLD, 1.6)
        p.rod([(32.2, 22.5), (32.2, 26)], "#5a3a22", 1.6)
    with p.group("translate(0,%s)" % up):
        arm(p, [(27.5, 17), (29.5, 22), (32.2, 24.5)], STEEL, hand=IRON, width=3)


def archers(p, f):
    up = -breath(f, 0.8)
    tunic = "#2f7040"
    p.shadow(24)
    with p.group("translate(0,%s)" % up):
        # The quiver on the back.
        with p.group("rotate(-18 18 20)"):
            p.shape(rect(15.5, 13, 4, 11, 1), "#7a4a2a", light=0.6, dark=0.7)
            for x in (16.3, 17.5, 18.7):
                p.line([(x, 13), (x - 0.3, 10.5)], "#e6e0cc", 1)
    legs(p, (22, 28), [(19, 35.5), (26, 35.5)], "#4a3a2a")
    with p.group("translate(0,%s)" % up):
        torso(p, 22.5, 16, 30, tunic, shoulders=11, waist=9.5, skirt=12)
        p.line([(17.3, 24.8), (27.7, 24.8)], "#6a4022", 1.4)
        head(p, 23.5, 12, 3.8)
        # The hood, pointed at the back.
        p.shape(blob((19, 14.5), (18.6, 8.5), (21.5, 6.6), (26.8, 7.5), (27.6, 10), (21.5, 10.2), (13.8, 13.6)),
                tunic, light=0.9, dark=1.0)
    # The longbow, drawn a little further in each frame, then let go back.
    pull = (0, 0.8, 1.6, 0.8)[f]
    with p.group("translate(0,%s)" % up):
        p.curve("M32.5,6 Q38.5,19 32.5,32", "#3a2412", 2.4)
        p.curve("M32.5,6 Q38.5,19 32.5,32", "#b07a3a", 1.5)
        p.line([(32.5, 6), (28.4 - pull, 19), (32.5, 32)], "#ece8dc", 0.7)
        p.rod([(28.2 - pull, 19), (39.5, 19)], "#c8a878", 0.9)
        p.shape(poly((39.2, 17.6), (42, 19), (39.2, 20.4)), STEEL, lit=False)
        arm(p, [(26.5, 17), (30.5, 18.5), (34.8, 19)], tunic)
        arm(p, [(26, 18), (27.5, 20), (28.6 - pull, 19.2)], darker(tunic, 0.15))


def pikemen(p, f):
    up = -breath(f, 0.8)
    sway = wave(f, 2)
    p.shadow(24)
    legs(p, (22, 28), [(19, 35.5), (26, 35.5)], "#2c3e66")
    with p.group("translate(0,%s)" % up):
        arm(p, [(18, 17.5), (17, 22), (19, 25.5)], darker(ROYAL, 0.15))
        # A doublet in the realm's colours, quartered blue and white.
        torso(p, 22.5, 16, 30, ROYAL, shoulders=12.5, waist=10, skirt=12.5)
        p.flat(rect(22.5, 16.6, 5.6, 6.2), "#e8e8ec")
        p.flat(rect(17.2, 22.8, 5.3, 6.6), "#e8e8ec")
        p.line([(16.8, 26), (28.2, 26)], "#4a3222", 1.3)
        head(p, 23, 12.4, 3.8)
        # The morion: a crested helmet with a turned-up brim.
        p.shape(blob((16.5, 10.2), (20, 11.2), (26, 11.2), (29.5, 10.2), (28.4, 8.6), (17.6, 8.6)), STEEL,
                light=0.6, dark=0.7)
        p.shape(blob((19, 9.2), (19.6, 5.4), (23, 3.6), (26.4, 5.4), (27, 9.2)), STEEL, light=0.8, dark=1)
        p.shape(poly((19.6, 6.2), (23, 1.8), (26.4, 6.2)), STEEL, light=0.5, dark=0.6)
    # The long pike, held before the body in both hands and swaying.
    with p.group("rotate(%s 28 24)" % sway):
        p.rod([(17, 36.5), (40, 1.5)], WOOD, 1.5)
        p.shape(poly((40.8, -1.2), (41.6, 3.2), (39.6, 3.8), (38.6, 2.4)), STEEL, light=0.4, dark=0.5)
        p.flat(poly((38.4, 3.6), (40, 4.6), (37, 7.8)), "#c83232")
        p.shape(circle(24.4, 26.5, 1.5), SKIN, lit=False)
    with p.group("translate(0,%s)" % up):
        arm(p, [(26.5, 17.5), (29, 20.5), (30.2, 22.2)], ROYAL)


def cavalry(p, f):
    horse = "#8a4a26"
    mane = "#3a2214"
    nod = wave(f, 1.2)
    p.shadow(24, rx=18)
    # The tail, swishing.
    with p.group("rotate(%s 9 21)" % wave(f, 10, 1)):
        p.shape(blob((10, 19.5), (4, 22), (3.5, 31), (6.5, 29), (9, 23.5)), mane, light=0.6, dark=0.7)
    # Far legs, then the body, then the near legs.
    for hip, knee, hoof in (((14, 27), (12.5, 31), (13.5, 36)), ((30, 27), (31.5, 31), (30.5, 36))):
        p.rod([hip, knee, hoof], darker(horse, 0.25), 2.6)
    p.shape(blob((9, 19), (32, 18), (34, 27), (10, 28.5)), horse)
    for hip, knee, hoof in (((12, 27), (9.5, 31.5), (10, 36)), ((32, 26.5), (34.5, 30.5), (35, 36))):
        p.rod([hip, knee, hoof], horse, 2.8)
        p.flat(rect(hoof[0] - 1.6, hoof[1] - 0.6, 3.2, 1.6), "#2a1a10")
    # Neck and head, nodding.
    with p.group("rotate(%s 31 20)" % nod):
        p.shape(blob((28, 21), (31, 12), (35, 8.5), (43.5, 12.5), (42.5, 15.5), (37, 15), (35, 22)), horse)
        p.shape(blob((30, 16), (32.5, 10.5), (35.5, 7.5), (34.5, 12.5), (31.5, 19)), mane, light=0.5, dark=0.6)
        eye(p, 38.2, 10.6)
        p.line([(36, 13.2), (42, 14)], "#2a1a10", 0.9)
    # The rider: red cloak, steel cap, the lance with its pennant.
    cloak = "#b8342c"
    with p.group("rotate(%s 18 12)" % wave(f, 5, 1)):
        p.shape(blob((18.5, 9), (14, 12), (11, 22), (16.5, 21)), darker(cloak, 0.1), light=0.6, dark=0.7)
    p.rod([(22, 19), (24.5, 24.5), (23, 28.5)], "#5a4a3a", 3)
    torso(p, 22, 9.5, 21, cloak, shoulders=8, waist=7, skirt=9)
    head(p, 22.5, 6.2, 3.2)
    p.shape(blob((19.1, 6), (19.9, 2.4), (25.1, 2.4), (25.9, 6)), STEEL, light=0.6, dark=0.7)
    with p.group("rotate(%s 27 20)" % wave(f, 1.5)):
        p.rod([(24.5, 26), (31.5, -2)], "#d2b27a", 1.4)
        p.shape(poly((30.9, 1), (37, 2.6 + wave(f, 1.2, 1)), (31.3, 4.8)), ROYAL, light=0.4, dark=0.5)
    arm(p, [(24, 11.5), (26.5, 15), (27.9, 16.8)], cloak)


def gnomes(p, f):
    robe = "#6a48b0"
    spark = (1.2, 1.8, 2.4, 3.0)[f]
    p.shadow(22, rx=10)
    # A short robe to the ground, a white beard, the tall starred hat.
    p.shape(blob((17, 23), (26, 23), (28.5, 36.5), (14.5, 36.5)), robe)
    p.shape(ellipse(18.5, 36.4, 2.2, 1.1), "#4a3222", light=0.5, dark=0.5)
    p.shape(ellipse(25, 36.4, 2.2, 1.1), "#4a3222", light=0.5, dark=0.5)
    p.shape(circle(22, 19.5, 3.8), SKIN)
    p.shape(circle(25.6, 20.4, 1.5), "#e89a7a", light=0.5, dark=0.5)
    p.shape(blob((18.4, 20.5), (26.5, 21), (25.5, 29.5), (21.5, 31.5), (18.5, 26)), "#eeeae2", light=0.8, dark=0.9)
    eye(p, 23.6, 18.4)
    with p.group("rotate(%s 22 16)" % wave(f, 3)):
        p.shape(poly((16.5, 17.2), (27.5, 17.2), (20.5, 1.5)), robe, light=1.0, dark=1.2)
        p.shape(ellipse(22, 17, 6.5, 1.4), darker(robe, 0.15), light=0.5, dark=0.5)
        p.flat(poly((21, 9.5), (21.6, 11), (23.2, 11.2), (22, 12.2), (22.4, 13.8), (21, 13),
                    (19.6, 13.8), (20, 12.2), (18.8, 11.2), (20.4, 11)), GOLD)
    # The raised hand and its spark, growing brighter to the last frame.
    arm(p, [(25.5, 25), (29.5, 22.5), (31, 18)], robe)
    p.flat(circle(31.5, 13.5, spark + 2.2), "#fff2a0", 0.35)
    p.flat(circle(31.5, 13.5, spark), "#fff8d0")
    if f == 3:
        for dx, dy in ((0, -6.5), (5.5, -1), (-5, -2), (4.5, 4.5)):
            p.line([(31.5 + dx * 0.55, 13.5 + dy * 0.55), (31.5 + dx, 13.5 + dy)], "#fff2a0", 1)


def duskwings(p, f):
    fur = "#7a5034"
    skin = "#a4623e"
    lift = (0, -1.5, -2.5, -1.5)[f]
    # Wing tips from high to low and back: the flap of the loop.
    tip = (-9, -3, 6, -3)[f]
    p.shadow(24, rx=7, ry=1.6)
    with p.group("translate(0,%s)" % lift):
        for side, reach in ((-1, 15), (1, 14)):
            x0 = 24 + side * 2
            wing = blob((x0, 16), (x0 + side * reach * 0.5, 12 + tip * 0.6), (x0 + side * reach, 12 + tip),
                        (x0 + side * (reach + 1), 20 + tip * 0.5), (x0 + side * reach * 0.7, 19 + tip * 0.3),
                        (x0 + side * reach * 0.45, 22), (x0 + side * reach * 0.2, 20))
            p.shape(wing, skin if side > 0 else darker(skin, 0.2), light=0.8, dark=1.0)
            p.line([(x0, 16), (x0 + side * reach, 12 + tip)], darker(skin, 0.45), 0.8)
        p.shape(ellipse(24.5, 19, 4.6, 5.6), fur)
        p.shape(circle(27, 13.5, 3.4), fur)
        p.shape(poly((25, 11.5), (25.4, 7), (27.2, 10.5)), fur, light=0.4, dark=0.5)
        p.shape(poly((27.8, 10.6), (29.6, 6.8), (29.8, 11.4)), fur, light=0.4, dark=0.5)
        p.flat(circle(28.6, 13.2, 0.9), "#ffb030")
        p.flat(poly((29, 15.4), (30.4, 15.3), (29.5, 16.8)), "#f4f0e0")
        p.rod([(23, 24), (22, 27)], darker(fur, 0.3), 1)
        p.rod([(26, 24), (26.5, 27)], darker(fur, 0.3), 1)


def hillhurlers(p, f):
    hide = "#c28a4e"
    fur = "#6e5236"
    lift = (0, -1, -2, -1)[f]
    p.shadow(23, rx=14)
    legs(p, (18.5, 28), [(17, 35.5)], hide, boot="#5a4028", width=4.4)
    legs(p, (25.5, 28), [(27.5, 35.5)], hide, boot="#5a4028", width=4.4)
    # A heavy body in a fur wrap, a small head, arms up to the boulder.
    torso(p, 22, 16, 30, hide, shoulders=19, waist=15, skirt=15)
    p.shape(blob((14, 23), (30, 23), (30.5, 30.5), (13.5, 30.5)), fur, light=0.8, dark=1.0)
    p.line([(16, 26.5), (17, 29.5)], darker(fur, 0.3), 0.8)
    p.line([(24, 26), (23.5, 29.5)], darker(fur, 0.3), 0.8)
    # A small head on the heavy shoulders: shaggy hair, a heavy brow, a jutting jaw.
    p.shape(blob((19.5, 15), (19.5, 11), (23, 9.5), (26.5, 11), (27.2, 15.5), (24, 17.5), (20.5, 17)), hide)
    p.shape(blob((19, 13), (19.2, 9.8), (23, 8.6), (26.6, 10.4), (24, 11), (21.5, 11.2), (20.4, 13.8)),
            "#4a3222", light=0.5, dark=0.6)
    p.line([(23.2, 12.4), (26.6, 12.9)], darker(hide, 0.55), 1)
    eye(p, 25.2, 13.7)
    p.line([(24.2, 16), (26.4, 15.8)], darker(hide, 0.55), 0.8)
    with p.group("translate(0,%s)" % lift):
        p.rod([(14, 16), (12.5, 11), (15.5, 7.5)], hide, 4)
        p.rod([(30, 16), (31.5, 11), (29, 7.5)], hide, 4)
        p.shape(blob((12.5, 8), (14, 2.5), (23, 1.8), (32.5, 3), (33.5, 8.5), (27, 10.5), (17, 10.5)), "#8c8a86")
        p.line([(19, 4.5), (21, 6.5), (20, 8.5)], "#5c5a58", 0.8)
        p.line([(27, 3.5), (28, 6)], "#5c5a58", 0.8)


def stonebacks(p, f):
    scale = "#5e6c74"
    plate = "#9aa2a4"
    up = -breath(f, 1.2)
    p.shadow(23, rx=19)
    # The tail, then the far legs, the body under its stone plates and the near legs; the back
    # heaves with the breath and the head swings low and high.
    with p.group("rotate(%s 10 29)" % wave(f, 9, 1)):
        p.shape(blob((11, 25.5), (2, 31), (1, 33.5), (8, 32), (12, 31)), scale, light=0.6, dark=0.7)
    for x in (15, 31):
        p.rod([(x, 29), (x - 1.5, 35.5)], darker(scale, 0.25), 3.2)
    with p.group("translate(0,%s)" % up):
        p.shape(blob((8, 26), (12, 20), (34, 19), (38, 27), (34, 32.5), (10, 32.5)), scale)
        for x, y in ((12.5, 20.5), (18, 17), (24, 16.5), (30, 18.5), (15, 23.5), (21, 21.5), (27, 22)):
            p.shape(blob((x - 3, y + 2.5), (x - 2.4, y - 1.5), (x + 2.4, y - 1.8), (x + 3.2, y + 2)), plate,
                    light=0.7, dark=0.8)
    for x in (11, 28):
        p.rod([(x, 30), (x + 1, 36)], scale, 3.4)
        p.flat(rect(x - 0.8, 35.3, 4, 1.6), darker(scale, 0.45))
    with p.group("rotate(%s 36 25)" % wave(f, 5)):
        p.shape(blob((33, 22), (39, 20), (45.5, 22.5), (45, 26.5), (38, 28), (34, 27.5)), scale)
        p.flat(circle(40.4, 22.6, 1.1), "#f2c230")
        p.flat(circle(40.6, 22.6, 0.5), "#1c1420")
        p.line([(41, 25.4), (45, 25)], darker(scale, 0.5), 0.8)
        if f == 2:
            p.line([(45, 25), (47.6, 24.4)], "#d0506a", 0.8)


def emberdrakes(p, f):
    body = "#c8402a"
    belly = "#f2a040"
    membrane = "#8a2a22"
    lift = (0, -1, -2, -1)[f]
    tip = (-3, 1, 5, 1)[f]
    p.shadow(24, rx=12, ry=1.8)
    with p.group("translate(0,%s)" % lift):
        # The far wing, the tail, the body, the near wing.
        p.shape(blob((22, 14), (28, 7 + tip * 0.5), (35, 6 + tip), (37, 10 + tip * 0.6), (31, 14),
                     (26, 17)), darker(membrane, 0.25), light=0.7, dark=0.8)
        p.shape(blob((13, 22), (6, 25), (1, 31), (3, 32), (9, 29), (16, 27)), body, light=0.8, dark=0.9)
        p.shape(poly((1.5, 30), (-0.5, 34.5), (4, 32)), darker(body, 0.2), light=0.4, dark=0.4)
        p.shape(blob((12, 20), (22, 15), (33, 17), (34, 25), (24, 29), (14, 27)), body)
        p.shape(blob((20, 26), (26, 23), (32, 22), (31, 27), (24, 28.5)), belly, light=0.6, dark=0.7)
        p.rod([(17, 27), (16, 32), (18, 33.5)], darker(body, 0.2), 2.6)
        p.rod([(27, 27), (27, 32), (29.5, 33.5)], body, 2.8)
        # The neck and horned head; a breath of embers in the later frames.
        p.shape(blob((29, 20), (32, 12), (37, 8), (45, 10.5), (44.5, 14), (38, 14.5), (35, 21)), body)
        p.shape(poly((36.5, 8.2), (33, 3.5), (38.5, 7.2)), "#f0e2c0", light=0.3, dark=0.3)
        p.flat(circle(39.8, 10.2, 0.9), "#ffe060")
        p.line([(40.5, 13.2), (44.8, 12.8)], darker(body, 0.5), 0.8)
        if f in (1, 2):
            p.flat(circle(46 + f * 0.6, 12.6, 0.9 + f * 0.4), "#ffb030", 0.8)
            p.flat(circle(45.6, 12.8, 0.6), "#fff0a0")
        p.shape(blob((19, 17), (20, 8 + tip * 0.6), (14, 4 + tip), (8, 9 + tip * 0.7), (5, 16 + tip * 0.4),
                     (12, 16), (17, 21)), membrane, light=0.8, dark=1.0)
        p.line([(19, 17), (14, 4 + tip)], darker(membrane, 0.45), 1)


def briarlings(p, f):
    leaf = "#9cc23a"
    thorn = "#4a3a1c"
    squash = (0, 0.8, 0, -0.8)[f]
    hop = (0, 0, -2, -1)[f]
    p.shadow(24, rx=8)
    for foot in ((20.5, 36), (27.5, 36)):
        p.rod([(24, 31 + hop), foot], "#6b4a2b", 1.2)
    with p.group("translate(0,%s)" % hop):
        for angle in range(0, 360, 40):
            with p.group("rotate(%s 24 27)" % (angle + f * 5)):
                p.shape(poly((23, 20.5 - squash), (24, 16.5 - squash), (25, 20.5 - squash)), thorn, lit=False)
        p.shape(ellipse(24, 27, 7.5 + squash, 7 - squash), leaf)
        p.curve("M19,27 Q21,23 24,24 Q27,25 28,22", darker(leaf, 0.35), 0.8)
        # Angry little eyes under a twig brow, and a flower that nods.
        p.line([(25.6, 24.8), (28.6, 25.8)], thorn, 1)
        eye(p, 27.2, 27.2)
        p.flat(circle(29.4, 27.4, 0.6), "#1c1420")
        p.line([(26.5, 30.5), (29.5, 30)], thorn, 0.8)
        with p.group("rotate(%s 22 20.5)" % wave(f, 8)):
            p.rod([(22, 21), (21, 17)], "#4e7a26", 1)
            for a in range(0, 360, 72):
                with p.group("rotate(%s 21 15.5)" % a):
                    p.shape(ellipse(21, 13.4, 1.4, 2), "#e8609a", light=0.4, dark=0.4)
            p.flat(circle(21, 15.5, 1.1), "#f2c230")
        p.rod([(17, 26), (13.5, 24 + wave(f, 1))], "#6b4a2b", 1)
        p.rod([(31, 26), (34.5, 23 - wave(f, 1))], "#6b4a2b", 1)


def greyhowlers(p, f):
    fur = "#9a9690"
    back = "#5e5a58"
    p.shadow(23, rx=16)
    with p.group("rotate(%s 10 20)" % wave(f, 12)):
        p.shape(blob((11, 19), (5, 14), (2, 17), (4.5, 22), (10, 23)), back, light=0.7, dark=0.8)
    for hip, hoof in (((14, 26), (12, 36)), ((30, 26), (31.5, 36))):
        p.rod([hip, (hip[0] - 0.5, 31), hoof], darker(fur, 0.3), 2.4)
    p.shape(blob((9, 19), (20, 16), (32, 16.5), (34, 24), (28, 28), (12, 27.5)), fur)
    p.shape(blob((10, 18.5), (20, 15.5), (31, 16), (26, 20), (14, 21)), back, light=0.5, dark=0.6)
    for hip, hoof in (((12, 26), (10, 36)), ((28, 26), (28.5, 36))):
        p.rod([hip, (hip[0] + 0.5, 31), hoof], fur, 2.6)
        p.flat(ellipse(hoof[0] + 0.8, hoof[1], 2, 0.9), darker(fur, 0.5))
    # The head lifts and the jaw opens in a growl on the middle frames.
    jaw = (0, 1.2, 2, 1.2)[f]
    with p.group("rotate(%s 31 18)" % (-wave(f, 2) - jaw)):
        p.shape(blob((28, 12), (34, 9), (43.5, 14.5), (42.5, 16), (35, 17.5), (29, 21)), fur)
        p.shape(blob((35.5, 16), (42, 15.5 + jaw), (41, 17.5 + jaw), (34, 19)), darker(fur, 0.15), light=0.3, dark=0.4)
        p.flat(circle(43, 14.6, 0.9), "#1c1420")
        p.shape(poly((30.5, 11), (31.5, 5.5), (34.5, 10)), back, light=0.4, dark=0.5)
        p.flat(circle(36.6, 11.8, 0.8), "#f2c230")
        if jaw > 0:
            p.flat(poly((38, 16.2), (38.6, 17.6), (39.2, 16.2)), "#f4f0e0")


def rootwardens(p, f):
    bark = "#6b4a2b"
    leaves = "#3f7e35"
    sway = wave(f, 2.5)
    p.shadow(24, rx=15)
    # Roots for feet, a trunk for a body, branches for arms, a crown that sways.
    for foot in ((14, 37), (19, 36.5), (29, 36.5), (34, 37)):
        p.rod([(24, 30), ((24 + foot[0]) / 2, 34), foot], darker(bark, 0.15), 2.2)
    p.shape(blob((17.5, 14), (30.5, 14), (31.5, 33), (16.5, 33)), bark)
    for x in (20, 24, 28):
        p.curve("M%s,17 Q%s,24 %s,31" % (x, x + 1, x - 0.5), darker(bark, 0.35), 0.8)
    p.flat(ellipse(25.5, 21, 1.2, 1.5), "#1c1a0c")
    p.flat(circle(28.6, 20.8, 1.1), "#b8f060")
    p.flat(circle(25.7, 20.9, 0.9), "#b8f060")
    p.curve("M24.5,26 Q27,27.2 29.5,26", "#2a1a0c", 0.9)
    with p.group("rotate(%s 18 18)" % -sway):
        p.rod([(18, 18), (12, 14), (8.5, 8.5)], bark, 2.2)
        p.rod([(12, 14), (9.5, 15)], bark, 1.2)
        p.shape(circle(8.5, 7.5, 3), leaves, light=0.8, dark=0.8)
    with p.group("rotate(%s 30 18)" % sway):
        p.rod([(30, 18), (36, 16), (40, 11)], bark, 2.2)
        p.rod([(36, 16), (38.5, 18.5)], bark, 1.2)
        p.shape(circle(40.5, 10, 3), leaves, light=0.8, dark=0.8)
    with p.group("rotate(%s 24 14)" % sway):
        p.shape(blob((13, 12), (15, 3), (24, -0.5), (33, 3), (35, 12), (24, 16)), leaves)
        for x, y in ((18, 5.5), (24.5, 4), (30, 7), (21, 10), (27.5, 11)):
            p.flat(circle(x, y, 1.6), lighter(leaves, 0.25))
        p.flat(circle(31.5, 4.5, 1.1), "#e04838")


def moonstags(p, f):
    coat = "#d4dcea"
    glow = "#bfe3f2"
    p.shadow(24, rx=16)
    for hip, hoof in (((15, 26), (13.5, 36.5)), ((29, 26), (31, 36.5))):
        p.rod([hip, (hip[0], 31), hoof], darker(coat, 0.25), 2.2)
    p.shape(blob((9, 19), (20, 17), (31, 17.5), (33, 24), (27, 28.5), (12, 28)), coat)
    p.flat(ellipse(16, 21.5, 2.4, 1.4), "#ffffff", 0.8)
    for hip, hoof in (((12.5, 26), (11, 36.5)), ((27, 26), (27.5, 36.5))):
        p.rod([hip, (hip[0] + 0.5, 31), hoof], coat, 2.4)
        p.flat(rect(hoof[0] - 1.2, hoof[1] - 0.8, 2.6, 1.5), "#5a6a8a")
    p.shape(poly((9.5, 19), (6.5, 17), (8.5, 22)), "#ffffff", light=0.3, dark=0.3)
    # The head turns a little; the antlers shine with the moon.
    with p.group("rotate(%s 31 18)" % wave(f, 2)):
        p.shape(blob((28, 19.5), (30, 12), (34, 9), (41.5, 13), (40, 15.5), (34.5, 15.5), (33, 22)), coat)
        p.flat(circle(41, 13.6, 0.8), "#3a4a6a")
        eye(p, 35.8, 11.4, "#2a3a6a")
        p.shape(poly((31.5, 10), (29.5, 7.5), (32.2, 8.4)), coat, light=0.3, dark=0.3)
        for branch in ([(33, 9), (31, 4), (27.5, 0.8)], [(31.6, 5.6), (33, 2)], [(30.2, 3.2), (28.5, 3.5)],
                       [(35, 9), (37.5, 4.5), (41, 1.5)], [(37, 5.6), (39.5, 5.8)], [(38.7, 3.3), (38.2, 0.6)]):
            p.rod(branch, "#eef6fa", 1.1, outline="#7a9ac0")
    # Moonlight twinkling along the antlers.
    for x, y in ((27.5, 1.5), (41, 2), (33, 3))[f % 3:f % 3 + 1]:
        p.flat(circle(x, y, 2.2), glow, 0.45)
        p.line([(x - 2.2, y), (x + 2.2, y)], "#ffffff", 0.7)
        p.line([(x, y - 2.2), (x, y + 2.2)], "#ffffff", 0.7)


def rattlebones(p, f):
    bone = "#e8e0c8"
    jaw = (0, 1.2, 0, 1.2)[f]
    p.shadow(24)
    # The broken shield on the back arm, then the bones.
    p.rod([(19, 17), (16.5, 21), (16, 24)], bone, 1.4)
    p.shape(blob((10.5, 20), (16, 17.5), (19, 23.5), (17, 29), (11.5, 28.5)), "#7a5a3e", light=0.7, dark=0.8)
    p.line([(12, 22), (15, 24), (14, 27)], "#3a2a1a", 0.9)
    for foot in ((19.5, 35.5), (26.5, 35.5)):
        p.rod([(23, 27.5), ((23 + foot[0]) / 2, 31.5), foot], bone, 1.5)
        p.shape(ellipse(foot[0] + 0.8, foot[1] + 0.5, 1.8, 0.9), bone, light=0.3, dark=0.3)
    p.rod([(23, 16.5), (23, 27)], bone, 1.6)
    for y in (18, 20.3, 22.6):
        p.curve("M19.5,%s Q23,%s 26.5,%s" % (y + 0.6, y - 1, y + 0.6), bone, 1.3)
    p.shape(ellipse(23, 27.5, 3.5, 1.4), bone, light=0.4, dark=0.4)
    # The skull with its chattering jaw.
    with p.group("rotate(%s 23 11)" % wave(f, 3)):
        p.shape(blob((18.5, 11), (19, 6), (23.5, 4.8), (28, 6.5), (28.5, 11), (26, 13.5), (20, 13)), bone)
        p.flat(circle(25.6, 9.2, 1.3), "#1c1420")
        p.flat(circle(21.8, 9.4, 1.1), "#1c1420")
        p.flat(circle(25.8, 9.2, 0.45), "#e03a30")
        p.shape(rect(21, 13 + jaw, 6, 2.2, 0.8), bone, light=0.3, dark=0.3)
        p.line([(22.5, 13.2 + jaw), (22.5, 14.5 + jaw)], "#8a826c", 0.5)
        p.line([(24.5, 13.2 + jaw), (24.5, 14.5 + jaw)], "#8a826c", 0.5)
    # The rusted sword.
    with p.group("rotate(%s 29 22)" % wave(f, 3, 1)):
        p.rod([(26.5, 17), (28.5, 21.5)], bone, 1.4)
        p.shape(poly((28.2, 20.6), (30, 20.6), (33, 5.5), (31.5, 4.5)), "#a8aab0", light=0.4, dark=0.5)
        p.flat(circle(30.6, 13, 0.7), "#9a5a32")
        p.flat(circle(31.6, 8.5, 0.6), "#9a5a32")
        p.rod([(26.8, 21.2), (31.4, 22)], "#5a3a22", 1.2)
        p.flat(circle(28.8, 21.8, 1.2), bone)


def hollowshades(p, f):
    mist = "#7fd8d0"
    float_y = wave(f, 1.5)
    p.flat(ellipse(24, 37, 8, 1.6), "#000000", 0.18)
    with p.group("translate(0,%s)" % float_y):
        # A hooded shape of mist, its tail streaming and curling.
        tail = wave(f, 2.5, 1)
        p.shape(blob((17, 14), (23, 5), (31, 9), (32, 20), (29, 28), (22, 32 + tail * 0.4), (14, 36 + tail),
                     (15, 30), (12, 27 - tail * 0.5), (16, 22)), mist, opacity=0.78)
        p.flat(blob((23, 10.5), (27.5, 9), (30, 12), (29.5, 17.5), (25.5, 19), (23, 15.5)), "#1e3844", 0.92)
        glow = (0.8, 1.0, 1.2, 1.0)[f]
        for x, y, r in ((25.4, 13.2, glow * 0.75), (28.4, 13, glow * 0.6)):
            p.flat(circle(x, y, r + 0.8), "#b8fff0", 0.45)
            p.flat(circle(x, y, r), "#ffffff")
        p.curve("M25.5,16.6 Q27,15.8 28.6,16.6", "#b8fff0", 0.7, opacity=0.8)
        # Reaching hands of mist.
        reach = (0, 1, 2, 1)[f]
        p.shape(blob((29, 19), (34 + reach, 17.5), (37 + reach, 20), (34 + reach, 22.5), (30, 23)), mist,
                opacity=0.7, light=0.6, dark=0.6)
        for dy in (-1.2, 0.4, 2):
            p.line([(36.5 + reach, 20 + dy), (38.5 + reach, 19.6 + dy * 1.4)], lighter(mist, 0.4), 0.8, opacity=0.8)


def gravereapers(p, f):
    robe = "#2e2a36"
    flutter = wave(f, 1.5)
    p.shadow(23, rx=12)
    # The scythe behind, then the robe with its tattered hem, the hood and the bony hand.
    with p.group("rotate(%s 30 22)" % wave(f, 2, 1)):
        p.rod([(24, 37), (35, 2)], "#5a4030", 1.5)
        p.shape(blob((34.5, 1.5), (28, -0.5), (18, 3), (12, 9.5), (20, 5.5), (28, 4), (35, 5)), "#c8ccd4",
                light=0.5, dark=0.7)
    hem = [(13 + i * 3.2, 36 + (1.8 if (i + f) % 2 else -0.4)) for i in range(7)]
    p.shape(blob((17, 12), (23, 6.5), (29, 10), (30.5, 22), (33, 35.5 + flutter), *reversed(hem),
                 (12, 35.5 - flutter), (16, 22)), robe)
    p.curve("M20,18 Q21,27 19,34", lighter(robe, 0.2), 0.8)
    p.shape(blob((18.5, 15), (22, 5.5), (28.5, 7.5), (30, 14), (27, 17)), robe, light=1.0, dark=1.0)
    p.flat(blob((23.5, 10), (28, 10), (28.5, 15.5), (24, 15.5)), "#0c0a10")
    glint = (0.6, 0.8, 1.0, 0.8)[f]
    p.flat(circle(25.8, 12.4, glint), "#9cff6a")
    p.flat(circle(27.8, 12.5, glint * 0.8), "#9cff6a")
    with p.group("rotate(%s 30 22)" % wave(f, 2, 1)):
        p.rod([(28, 20), (30.8, 19.6)], "#e8e0c8", 1.2)
        p.rod([(28.2, 21.8), (31, 21.6)], "#e8e0c8", 1.2)
    p.shape(blob((23.5, 17), (30, 17), (31.5, 22.5), (27.5, 23.5)), robe, light=0.6, dark=0.7)


def bloodlords(p, f):
    cape = "#8e1b2a"
    suit = "#26202c"
    pale = "#e4dde8"
    billow = wave(f, 2)
    p.shadow(24, rx=14)
    # The cape billows behind; its red lining shows at the front.
    p.shape(blob((19, 13), (13, 14), (8 - billow, 24), (5 - billow, 35 + billow * 0.3), (13, 33.5),
                 (18, 35), (22, 20)), cape)
    p.shape(blob((17, 14.5), (12.5, 19), (10 - billow, 31), (15, 30)), "#c0303e", light=0.5, dark=0.6)
    legs(p, (23, 28), [(20.5, 35.5), (26.5, 35.5)], suit, boot="#121018", width=2.8)
    torso(p, 23, 15, 29, suit, shoulders=11.5, waist=9, skirt=10.5)
    p.shape(poly((22, 15.2), (26.5, 15.2), (24.2, 21)), "#f0ecf0", light=0.3, dark=0.3)
    p.flat(circle(24.2, 22.5, 1.2), GOLD)
    # The high collar, the pale face with its widow's peak.
    p.shape(poly((17, 7), (20.5, 15.5), (22, 15), (20.5, 9.5)), cape, light=0.5, dark=0.6)
    p.shape(circle(24, 11.5, 3.7), pale)
    p.shape(blob((20.2, 10.5), (20.8, 7), (24.5, 6.6), (28, 8), (24.4, 8.9), (23.8, 10.5)), "#1a141e",
            light=0.4, dark=0.4)
    eye(p, 26.2, 11, "#c0182a")
    p.flat(poly((25.8, 14), (26.3, 15.2), (26.8, 14)), "#ffffff")
    p.shape(poly((28, 7), (27, 15.5), (25.5, 15.5), (27, 9.5)), cape, light=0.4, dark=0.5)
    # A clawed hand raised a little higher on every frame.
    lift = (0, 1, 2, 1)[f]
    arm(p, [(27.5, 17), (31, 19 - lift), (33.5, 16.5 - lift * 1.5)], suit, hand=pale)
    for dx in (-1, 0, 1):
        p.line([(33.5 + dx, 15.4 - lift * 1.5), (34.2 + dx * 1.3, 13.4 - lift * 1.5)], pale, 0.6)


UNITS = {
    "Peasants": peasants,
    "Militia": militia,
    "Knights": knights,
    "Archers": archers,
    "Pikemen": pikemen,
    "Cavalry": cavalry,
    "Gnomes": gnomes,
    "Duskwings": duskwings,
    "Hillhurlers": hillhurlers,
    "Stonebacks": stonebacks,
    "Emberdrakes": emberdrakes,
    "Briarlings": briarlings,
    "Greyhowlers": greyhowlers,
    "Rootwardens": rootwardens,
    "Moonstags": moonstags,
    "Rattlebones": rattlebones,
    "Hollowshades": hollowshades,
    "Gravereapers": gravereapers,
    "Bloodlords": bloodlords,
}


def picture_names():
    return ["%s.Layer %d" % (unit, frame + 1) for unit in UNITS for frame in range(4)]


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        print("\n".join(picture_names()))
        return 0
    if len(argv) != 2:
        print("usage: units.py --list | units.py OUTPUT_DIR", file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for unit, draw in UNITS.items():
        for frame in range(4):
            picture = Picture()
            draw(picture, frame)
            name = "%s.Layer %d" % (unit, frame + 1)
            path = os.path.join(argv[1], name + ".svg")
            with open(path + ".tmp", "w") as out:
                out.write(picture.svg("%s, frame %d of 4" % (unit, frame + 1)))
            os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
