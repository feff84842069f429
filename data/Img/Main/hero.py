#!/usr/bin/env python3
"""The hero on the adventure map: riding, on the winged mount, at sea, and the empty boat; 48 x 48.

    hero.py --list        the picture names, one a line ("cav.Layer 1", ...)
    hero.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

"cav.Layer 1" to "4": the hero on a grey horse; the horse paws and nods, Layer 4 stands square (the
still picture after a step). "fly.Layer 1" to "4": the winged mount's wing beat, Layer 4 gliding.
"sail.Layer 1": the boat alone, its sail furled (a rented boat waiting at the shore). "sail.Layer 4"
to "7": the hero aboard under sail, rocking on the waves. All face right; the map mirrors them.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Army"))

from svgkit import Picture, blob, circle, darker, ellipse, poly, rect, wave  # noqa: E402

SKIN = "#e2b48c"
STEEL = "#b7b7bf"
IRON = "#8c8c94"
GOLD = "#f2c230"
ROYAL = "#3a64a8"
DEEP = "#20407a"
PLUME = "#e0533a"
HORSE = "#d6d2ca"
MANE = "#6e6a72"
HOOF = "#3a3238"
WOOD = "#8a6234"
PLANK = "#6b4a2b"
CANVAS = "#efe6cc"
FOAM = "#bfe3f2"
WATER = "#3c7fcb"


def eye(p, x, y):
    p.flat(circle(x, y, 0.8), "#1c1420")


def rider(p, x, y, cloak_wave, lance=True):
    """The hero seated, hips at (x, y): blue cloak, gilded helm with a plume, the banner lance."""
    with p.group("rotate(%s %s %s)" % (cloak_wave, x - 2, y - 12)):
        p.shape(blob((x - 1.5, y - 13), (x - 6.5, y - 10), (x - 10, y - 1), (x - 4, y + 1)), DEEP, light=0.6, dark=0.8)
    # The leg along the flank, then the body in a steel breastplate under the cloak's shoulder.
    p.rod([(x + 1, y - 1), (x + 3.5, y + 5), (x + 2.5, y + 9)], IRON, 3)
    p.shape(ellipse(x + 3.4, y + 9.6, 2.2, 1.2), HOOF, light=0.6, dark=0.6)
    p.shape(blob((x - 3.5, y - 13), (x + 3.5, y - 13), (x + 4, y - 6), (x + 3, y + 1), (x - 3.5, y + 1),
                 (x - 4.5, y - 6)), STEEL)
    p.line([(x - 3, y - 3), (x + 3.2, y - 3)], GOLD, 1.2)
    p.shape(blob((x - 4, y - 13.5), (x + 1, y - 14), (x - 1, y - 9), (x - 5, y - 8)), ROYAL, light=0.6, dark=0.7)
    p.shape(circle(x + 0.5, y - 17, 3.4), SKIN)
    eye(p, x + 2.1, y - 17.3)
    p.shape(blob((x - 3.2, y - 17.2), (x - 2.4, y - 21.4), (x + 3.4, y - 21.4), (x + 4.2, y - 17.2)), GOLD,
            light=0.6, dark=0.7)
    p.shape(blob((x - 1, y - 21), (x - 4.5, y - 25 + cloak_wave * 0.15), (x - 6.5, y - 21.5), (x - 3, y - 20)),
            PLUME, light=0.5, dark=0.6)
    if lance:
        # The lance with the hero's banner, streaming with the cloak.
        p.rod([(x + 5, y + 4), (x + 11, y - 27)], "#d2b27a", 1.4)
        flag = (x + 10.4, y - 25.5)
        p.shape(poly(flag, (flag[0] + 8, flag[1] + 1.5 + cloak_wave * 0.2), (flag[0] + 7, flag[1] + 3.6),
                     (flag[0] - 0.6, flag[1] + 5)), ROYAL, light=0.4, dark=0.5)
        p.flat(circle(flag[0] + 3.2, flag[1] + 2.6, 1), GOLD)
    p.rod([(x + 1.5, y - 11), (x + 4.5, y - 7), (x + 6, y - 5)], ROYAL, 2.4)
    p.shape(circle(x + 6.2, y - 4.8, 1.4), IRON, lit=False)


def horse_head(p, nod):
    with p.group("rotate(%s 33 26)" % nod):
        p.shape(blob((30, 28), (33, 18), (37, 14.5), (45.5, 19), (44.5, 22.5), (38.5, 21.5), (36.5, 29)), HORSE)
        p.shape(blob((31.5, 22), (34.5, 16), (37.5, 13.5), (36.5, 18.5), (33, 26)), MANE, light=0.5, dark=0.6)
        p.shape(poly((36.4, 15.4), (37.2, 11.8), (38.6, 15)), HORSE, light=0.3, dark=0.4)
        eye(p, 40.2, 17.2)
        p.line([(38.5, 20), (44.5, 21)], ROYAL, 0.9)


def horse_leg(p, hip, knee, hoof, colour):
    p.rod([hip, knee, hoof], colour, 2.8)
    p.flat(rect(hoof[0] - 1.6, hoof[1] - 0.6, 3.2, 1.6), HOOF)


def cav(p, f):
    """Riding: Layer 4 (f = 3) stands square; the others paw with the near foreleg and nod."""
    still = f == 3
    paw = (0, 3.5, 1.5, 0)[f]
    nod = 0 if still else wave(f, 2)
    p.shadow(24, cy=44.5, rx=19, ry=2.4)
    with p.group("rotate(%s 10 27)" % (0 if still else wave(f, 9, 1))):
        p.shape(blob((10, 25.5), (4, 28.5), (3.5, 38), (7, 36), (9.5, 30)), MANE, light=0.6, dark=0.7)
    far = darker(HORSE, 0.22)
    horse_leg(p, (14, 33), (12.5, 38), (13.5, 43.5), far)
    horse_leg(p, (31, 33), (32.5, 38), (31.5, 43.5), far)
    p.shape(blob((9, 25), (33, 24), (35, 34), (10, 35)), HORSE)
    # The caparison in the hero's colours.
    p.shape(blob((13, 25.5), (29, 25), (30, 32.5), (13.5, 33)), ROYAL, light=0.5, dark=0.6)
    p.line([(13.5, 31.5), (29.5, 31)], GOLD, 1)
    horse_leg(p, (12, 33), (9.5, 38), (10, 43.5), HORSE)
    horse_leg(p, (32.5, 33), (35 + paw * 0.6, 37.5 - paw), (35.5 + paw, 43.5 - paw * 1.4), HORSE)
    horse_head(p, nod)
    rider(p, 21.5, 25, 0 if still else wave(f, 6, 1))


def wing(p, root, tip, colour):
    """A feathered wing from its root on the withers to its tip: an arched leading edge and a trailing
    edge of four pinions that fan back towards the root."""
    rx, ry = root
    tx, ty = tip
    # Across the wing, away from the leading edge (towards the tail side).
    dx, dy = tx - rx, ty - ry
    length = max(1.0, (dx * dx + dy * dy) ** 0.5)
    nx, ny = -dy / length, dx / length
    if nx > 0:
        nx, ny = -nx, -ny
    arch = (rx + dx * 0.5 - nx * 3, ry + dy * 0.5 - ny * 3)
    points = [(rx + 2, ry + 1), arch, (tx - dx / length, ty - dy / length), (tx + dx / length, ty + dy / length)]
    for k, share in ((0.85, 0.26), (0.62, 0.36), (0.4, 0.4), (0.18, 0.32)):
        depth = length * share
        base = (rx + dx * k, ry + dy * k)
        points.append((base[0] + nx * depth + dx / length * 1.5, base[1] + ny * depth + dy / length * 1.5))
        points.append((rx + dx * (k - 0.11) + nx * depth * 0.45, ry + dy * (k - 0.11) + ny * depth * 0.45))
    points.append((rx - 2, ry + 3))
    p.shape(blob(*points), colour, light=0.8, dark=1.0)
    for k in (0.4, 0.62):
        base = (rx + dx * k, ry + dy * k)
        p.line([base, (base[0] + nx * 4, base[1] + ny * 4)], darker(colour, 0.28), 0.7)


def fly(p, f):
    """The winged mount in flight: the wings beat high, level, low and glide level again (Layer 4)."""
    lift = (0, -1.5, -2.5, -1)[f]
    # The wing tips: raised high, level, swept down, and held level to glide.
    tips = ((6, 1), (1, 13), (4, 37), (1, 19))[f]
    p.flat(ellipse(24, 45, 13, 1.8), "#000000", 0.18)
    with p.group("translate(0,%s)" % lift):
        wing(p, (24, 26), (tips[0] + 5, tips[1] - 1), darker("#f4f0e6", 0.22))
        with p.group("rotate(%s 10 27)" % wave(f, 6, 1)):
            p.shape(blob((10, 25.5), (3, 27), (2, 34), (6, 32), (9.5, 29)), MANE, light=0.6, dark=0.7)
        far = darker(HORSE, 0.22)
        # Legs tucked for flight.
        horse_leg(p, (14, 32), (10, 35), (7.5, 38), far)
        horse_leg(p, (31, 32), (35, 34), (37, 37.5), far)
        p.shape(blob((9, 25), (33, 24), (35, 34), (10, 35)), HORSE)
        p.shape(blob((13, 25.5), (29, 25), (30, 32.5), (13.5, 33)), ROYAL, light=0.5, dark=0.6)
        p.line([(13.5, 31.5), (29.5, 31)], GOLD, 1)
        horse_leg(p, (12, 33), (8, 36), (5.5, 39), HORSE)
        horse_leg(p, (32.5, 33), (36.5, 35), (39, 38.5), HORSE)
        horse_head(p, wave(f, 1.5))
        wing(p, (25, 27), tips, "#f4f0e6")
        rider(p, 21.5, 25, wave(f, 7, 1), lance=False)


def waves(p, f, y):
    """Two rows of small crests drifting past the hull."""
    for row, dy in ((0, 0), (1, 3)):
        shift = ((f + row * 2) % 4) * 3
        for x in range(-6 + shift, 52, 12):
            p.curve("M%d,%s q3,-2 6,0" % (x, y + dy), FOAM, 1.2, 0.9)


def hull(p, y):
    p.shape(blob((5, y - 6), (43, y - 7), (40, y + 2), (10, y + 2.5)), PLANK)
    p.line([(7, y - 3), (41.5, y - 3.6)], darker(PLANK, 0.35), 0.8)
    p.shape(rect(4, y - 7.5, 40, 2.2, 1), WOOD, light=0.5, dark=0.6)


def sail_empty(p):
    """The rented boat at its mooring: mast and furled sail, nobody aboard."""
    p.flat(ellipse(24, 42.5, 21, 3), WATER, 0.45)
    hull(p, 39)
    p.rod([(23, 31), (23, 7)], WOOD, 1.8)
    p.rod([(12, 12), (37, 11)], WOOD, 1.3)
    p.shape(blob((13, 12.5), (36, 11.5), (35, 14.5), (14, 15)), CANVAS, light=0.5, dark=0.6)
    for x in (18, 23, 29):
        p.line([(x, 11.8), (x + 0.3, 14.8)], ROYAL, 1)
    p.line([(23.5, 8), (42, 31)], darker(WOOD, 0.4), 0.6)
    p.line([(22.5, 8), (6, 31)], darker(WOOD, 0.4), 0.6)
    waves(p, 0, 44)


def sail_hero(p, f):
    """The hero aboard under a full sail, the boat rocking on the waves."""
    rock = (0, 1, 0, -1)[f]
    bob = (0, -0.8, 0, 0.8)[f]
    p.flat(ellipse(24, 42.5, 21, 3), WATER, 0.45)
    with p.group("translate(0,%s) rotate(%s 24 38)" % (bob, rock * 2)):
        p.rod([(21, 33), (21, 3)], WOOD, 1.8)
        belly = 3 + wave(f, 1.2)
        p.shape(blob((22, 5), (34 + belly, 12), (35 + belly, 24), (22, 30)), CANVAS, light=0.8, dark=1.0)
        p.flat(poly((22.5, 14), (35 + belly * 0.9, 16.5), (35.2 + belly * 0.9, 19.5), (22.5, 19.5)), ROYAL, 0.85)
        p.shape(poly((21.4, 2.5), (27.5, 4 + wave(f, 1, 1)), (21.4, 5.5)), PLUME, light=0.3, dark=0.4)
        # The hero at the stern, hand on the tiller.
        p.shape(circle(12.5, 22, 3.4), SKIN)
        eye(p, 14.1, 21.7)
        p.shape(blob((9.3, 21.8), (10.1, 17.6), (15.9, 17.6), (16.7, 21.8)), GOLD, light=0.6, dark=0.7)
        p.shape(blob((11.5, 17.8), (7.5, 15.5 + wave(f, 1.5)), (6, 18.5), (9.5, 19)), PLUME, light=0.5, dark=0.6)
        with p.group("rotate(%s 10 26)" % wave(f, 5, 1)):
            p.shape(blob((10, 25), (5, 27), (3.5, 33), (9, 33)), DEEP, light=0.6, dark=0.8)
        p.shape(blob((9, 25.5), (16, 25.5), (16.5, 33), (8.5, 33)), STEEL)
        p.line([(9, 29.5), (16.3, 29.5)], GOLD, 1.1)
        p.rod([(14.5, 27), (17.5, 30.5), (18.5, 33)], ROYAL, 2.2)
        hull(p, 39)
    waves(p, f, 44)


PICTURES = [("cav.Layer %d" % (f + 1), lambda p, f=f: cav(p, f)) for f in range(4)]
PICTURES += [("fly.Layer %d" % (f + 1), lambda p, f=f: fly(p, f)) for f in range(4)]
PICTURES += [("sail.Layer 1", sail_empty)]
PICTURES += [("sail.Layer %d" % (f + 4), lambda p, f=f: sail_hero(p, f)) for f in range(4)]


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        print("\n".join(name for name, _ in PICTURES))
        return 0
    if len(argv) != 2:
        print("usage: hero.py --list | hero.py OUTPUT_DIR", file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, draw in PICTURES:
        picture = Picture(48, 48)
        draw(picture)
        path = os.path.join(argv[1], name + ".svg")
        with open(path + ".tmp", "w") as out:
            out.write(picture.svg("The hero: " + name))
        os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
