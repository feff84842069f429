#!/usr/bin/env python3
"""The villains' portraits and the siege weapon of the castles' question; 48 x 48.

    villains.py --list        the picture names below the device root, one a line
    villains.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Img/Villains/<n>.0 to .3: the bust of villain n over a backdrop of his own colour, four idle frames
(breathing, a blink on the third, and whatever burns, glows or sways about him). Each is built from
parts: shoulders, head, headgear, face and one thing that marks him, so that every villain has his
own outline and colour. Img/UI/Weapon1: the siege engine of the status icon at full size.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Army"))
sys.path.insert(0, os.path.join(HERE, "..", "UI"))

from svgkit import Picture, blob, breath, circle, darker, ellipse, lighter, poly, rect, wave  # noqa: E402
import shell  # noqa: E402  (the siege engine of the adventure screen's icon)

INK = "#1c1420"
GOLD = "#f2c230"
STEEL = "#b7b7bf"
IRON = "#8c8c94"
WHITE = "#ffffff"


# Parts ---------------------------------------------------------------------------------------

def backdrop(p, colour):
    """A panel of the villain's colour, lit from the top left."""
    p.shape(rect(0.5, 0.5, 47, 47, 4), darker(colour, 0.45), outline=darker(colour, 0.75))
    p.flat(ellipse(20, 18, 18, 15), lighter(colour, 0.1), 0.35)


def shoulders(p, colour, f, width=20, top=35, collar=None):
    """The chest and shoulders along the bottom edge; they rise a little with each breath."""
    y = top - breath(f, 1)
    p.shape(blob((24 - width - 4, 50), (24 - width, y + 2), (24, y - 2), (24 + width, y + 2), (24 + width + 4, 50)),
            colour)
    if collar:
        p.shape(blob((17, y + 1), (24, y + 7), (31, y + 1), (27, y - 1), (21, y - 1)), collar, light=0.6, dark=0.7)


def head(p, skin, f, cx=24, cy=22, rx=8, ry=9.5):
    y = cy - breath(f, 0.6)
    p.flat(rect(cx - 2.6, y + ry - 3, 5.2, 6), darker(skin, 0.25))
    p.shape(ellipse(cx, y, rx, ry), skin)
    return y


def eyes(p, f, y, colour=INK, cx=24, gap=3.4, size=1.1, glow=None):
    """Two eyes; shut on the third frame unless they glow."""
    for x in (cx - gap, cx + gap):
        if glow:
            p.flat(circle(x, y, size + 1.2 + wave(f, 0.4)), glow, 0.45)
            p.flat(circle(x, y, size), lighter(glow, 0.6))
        elif f == 2:
            p.line([(x - 1.4, y + 0.3), (x + 1.4, y + 0.3)], colour, 0.9)
        else:
            p.flat(circle(x, y, size), colour)


def mouth(p, y, colour="#7a3a30", width=3, cx=24):
    p.line([(cx - width, y), (cx + width, y)], colour, 1.1)


def grin(p, y, teeth, cx=24):
    p.shape(blob((cx - 4.5, y - 0.5), (cx, y + 3.2), (cx + 4.5, y - 0.5), (cx, y + 0.6)), "#3a1a18",
            light=0.5, dark=0.5, lit=False)
    for x in (cx - 2, cx + 0.4):
        p.flat(rect(x, y - 0.1, 1.4, 1.4), teeth)


def beard(p, colour, y, long=8, cx=24):
    p.shape(blob((cx - 8, y - 4), (cx - 6, y + long - 2), (cx, y + long + 1), (cx + 6, y + long - 2), (cx + 8, y - 4),
                 (cx + 4, y + 1), (cx - 4, y + 1)), colour, light=0.6, dark=0.7)


# The villains -------------------------------------------------------------------------------

def grubbin(p, f):
    """Short and round, a tin crown askew, green teeth and the rusty pitchfork."""
    backdrop(p, "#7e8a3a")
    p.rod([(39, 47), (38, 10)], "#8a6234", 1.8)
    for x in (35, 38, 41):
        p.rod([(x, 14), (x, 6 + wave(f, 0.3))], "#8a5a3a", 1.1)
    p.rod([(34.5, 14), (41.5, 14)], "#8a5a3a", 1.2)
    shoulders(p, "#7a5a2a", f, width=19, top=36, collar="#5e7a34")
    y = head(p, "#c98b5e", f, cy=25, rx=10, ry=9)
    eyes(p, f, y - 1.5, gap=4)
    p.shape(ellipse(24, y + 1.5, 2.4, 1.8), "#b0704a", light=0.6, dark=0.7)
    grin(p, y + 4.5, "#8fb04a")
    with p.group("rotate(-12 24 %s)" % (y - 9)):
        p.shape(poly((15, y - 7), (15, y - 14), (18.5, y - 10), (22, y - 16), (25.5, y - 10), (29, y - 15),
                     (32, y - 10), (32, y - 7)), "#b8b070")


def cinderwick(p, f):
    """A stooped crone under a sooty hood, her lantern of green fire."""
    backdrop(p, "#3a5a48")
    shoulders(p, "#3a3638", f, width=18, top=33)
    y = head(p, "#b8b49a", f, cx=22, cy=25, rx=7, ry=8.5)
    p.shape(blob((11, 36), (12, 16), (22, 8), (33, 16), (34, 36), (29, 26), (22, 18 - breath(f, 0.6)), (15, 26)),
            "#4a4448")
    eyes(p, f, y - 1, cx=22, gap=3)
    p.shape(poly((22, y), (25, y + 3), (22, y + 2.5)), darker("#b8b49a", 0.15), lit=False)
    mouth(p, y + 5, "#5a4a40", 2.2, cx=22)
    p.rod([(36, 20), (36, 26)], IRON, 1)
    glow = 6.5 + wave(f, 1.2)
    p.flat(circle(37, 33, glow), "#7cff6a", 0.3)
    p.shape(rect(33.5, 26, 7, 12, 2), "#4a4a3a")
    p.flat(ellipse(37, 32.5, 2 + wave(f, 0.5), 3 + wave(f, 0.6, 1)), "#a8ff80")
    for x, yy in ((14, 42), (17, 44), (20, 42)):
        p.shape(ellipse(x, yy, 1.6, 1.1), "#e6e0cc", light=0.5, dark=0.6)


def ottar(p, f):
    """A knight in a dented helm with the visor up, a shield with its crest scratched off."""
    backdrop(p, "#8a3a34")
    shoulders(p, IRON, f, width=21, top=35, collar=STEEL)
    y = head(p, "#d8a880", f, cy=24, rx=7.5, ry=8.5)
    p.shape(blob((14, y + 4), (14, y - 9), (24, y - 15), (34, y - 9), (34, y + 4), (30, y - 2), (18, y - 2)), STEEL)
    p.line([(27, y - 12), (29, y - 9), (27.5, y - 7)], darker(STEEL, 0.4), 0.9)
    p.shape(rect(16, y - 6, 16, 3.5, 1), IRON)
    eyes(p, f, y, gap=3.2)
    p.shape(blob((18, y + 3), (24, y + 8), (30, y + 3), (24, y + 5)), "#8a6a4a", light=0.6, dark=0.7)
    p.shape(poly((31, 33), (43, 33), (43, 41), (37, 47), (31, 41)), "#6e6a72")
    for dx in (0, 3):
        p.line([(33 + dx, 35), (38 + dx, 42)], "#b0acb4", 0.9)


def haskra(p, f):
    """Hair of knotted brambles with red berries, amber eyes, a cloak of ivy."""
    backdrop(p, "#2f5e2a")
    shoulders(p, "#3f7e35", f, width=20, top=35)
    for x, yy in ((14, 40), (19, 43), (29, 42), (34, 39), (24, 45)):
        p.shape(ellipse(x, yy, 2.6, 1.6), "#5aa040", light=0.5, dark=0.6)
    y = head(p, "#d9b088", f, cy=23, rx=7.5, ry=9)
    sway = wave(f, 1)
    spikes = [(11, 30), (9 + sway, 18), (14, 8 + sway), (20, 2), (27, 3 - sway), (34, 8), (39 + sway, 17),
              (37, 30), (31, y - 4), (17, y - 4)]
    p.shape(poly(*spikes), "#5a3a24")
    for x, yy in ((12, 18), (22, 5), (35, 12), (38, 24)):
        p.shape(circle(x, yy, 1.5), "#e0533a", light=0.5, dark=0.6)
    eyes(p, f, y, gap=3.2, colour="#c07a10")
    if f != 2:
        p.flat(circle(20.8, y, 0.5), INK)
        p.flat(circle(27.2, y, 0.5), INK)
    mouth(p, y + 5, "#8a3a30", 2.4)


def pim(p, f):
    """A gnome: a tall red cap, a big nose, a gap-toothed grin and his ring of keys."""
    backdrop(p, "#5a3a8a")
    shoulders(p, "#3a64a8", f, width=15, top=37, collar="#6b4a2b")
    y = head(p, "#e2b48c", f, cy=27, rx=8, ry=7.5)
    p.shape(poly((14, y - 4), (25 + wave(f, 1.5), 1), (34, y - 4)), "#c0392b")
    p.shape(rect(13.5, y - 6, 21, 4, 2), "#f4eedc")
    eyes(p, f, y - 1, gap=3.6)
    p.shape(ellipse(24, y + 2, 2.6, 2.2), "#d89a70")
    p.shape(blob((15, y + 3), (24, y + 12), (33, y + 3), (24, y + 6)), "#f4eedc", light=0.6, dark=0.7)
    grin(p, y + 5, WHITE)
    p.shape(circle(38, 39, 5), "#8a6234", lit=False)
    p.flat(circle(38, 39, 3.4), darker("#5a3a8a", 0.45))
    for i, angle in enumerate((200, 240, 280, 320, 0)):
        with p.group("rotate(%s 38 39)" % (angle + wave(f, 6))):
            p.shape(rect(42, 38.3, 5, 1.6, 0.5), GOLD if i % 2 else STEEL, light=0.5, dark=0.6)


def roderic(p, f):
    """A red beard, a scar from brow to chin, a black hat with a red plume, iron gauntlets."""
    backdrop(p, "#6a1f2a")
    shoulders(p, "#4a2a2a", f, width=21, top=35, collar="#a8432e")
    y = head(p, "#d8a880", f, cy=23, rx=7.5, ry=9)
    beard(p, "#c0502a", y + 2, long=10)
    eyes(p, f, y - 1, gap=3.3)
    mouth(p, y + 4, "#6a2a20", 2)
    p.line([(20, y - 7), (23, y + 1), (22, y + 9)], "#a05a4a", 1)
    p.shape(blob((10, y - 6), (24, y - 10), (38, y - 6), (33, y - 8), (30, y - 16), (18, y - 16), (15, y - 8)),
            "#2a2024")
    p.shape(blob((30, y - 12), (40, y - 22 + wave(f, 1)), (44, y - 18), (34, y - 9)), "#e0533a", light=0.5, dark=0.6)
    p.shape(blob((6, 47), (7, 40), (13, 38), (15, 47)), IRON)


def vesna(p, f):
    """A white face under a veil stained with earth; her dark eyes never blink."""
    backdrop(p, "#34405a")
    shoulders(p, "#e6e2d6", f, width=18, top=36)
    y = head(p, "#eef0f2", f, cy=23, rx=7, ry=9)
    for x in (20.6, 27.4):
        p.flat(ellipse(x, y - 0.5, 1.6, 1.2), "#2a2030")
    p.line([(22, y + 5), (26, y + 5)], "#9a8aa0", 0.9)
    drift = wave(f, 1)
    p.flat(blob((9, 46), (11 + drift, 20), (16, 8), (24, 5), (32, 8), (37, 20), (39 - drift, 46), (32, 30),
                (24, 28), (16, 30)), "#f4f4f8", 0.55)
    p.flat(blob((12, 44), (14, 36), (18, 40), (16, 46)), "#7a6a4a", 0.5)
    p.shape(ellipse(24, 8.5, 6, 2), "#d6d2ca", light=0.5, dark=0.6)
    for x in (19, 24, 29):
        p.flat(circle(x, 8, 1), "#b06a8a")


def ulgar(p, f):
    """A giant under a wolf's head, its ears up; teeth filed to points."""
    backdrop(p, "#3a4a6a")
    shoulders(p, "#6e6a72", f, width=23, top=34)
    y = head(p, "#c89a78", f, cy=25, rx=8.5, ry=8.5)
    p.shape(blob((10, 40), (10, 18), (15, 10), (24, 7), (33, 10), (38, 18), (38, 40), (32, 30), (32, 18), (16, 18),
                 (16, 30)), "#8a8690")
    for x in (14, 34):
        p.shape(poly((x - 4, 14), (x, 2 + wave(f, 0.6)), (x + 4, 14)), "#8a8690")
    p.shape(blob((16, 18), (24, 12), (32, 18), (24, 16)), "#5a5660", light=0.5, dark=0.6)
    eyes(p, f, y - 1, gap=3.6, glow="#f2c230")
    p.shape(blob((18, y + 3), (24, y + 7), (30, y + 3)), "#3a1a18", lit=False)
    for x in (20, 22.5, 25, 27.5):
        p.flat(poly((x, y + 3.4), (x + 1, y + 5.6), (x + 2, y + 3.4)), WHITE)


def orsolya(p, f):
    """An elegant lady, hair piled high, a high collar and a monocle of blue crystal."""
    backdrop(p, "#2a6a6a")
    shoulders(p, "#4a2a5a", f, width=17, top=37)
    p.shape(blob((14, 30), (17, 40), (24, 36), (31, 40), (34, 30), (24, 34)), "#e6e2d6", light=0.6, dark=0.7)
    y = head(p, "#ecc6a8", f, cy=24, rx=7, ry=8.5)
    p.shape(blob((16, y - 2), (15, y - 10), (18, 4), (24, 1), (30, 4), (33, y - 10), (32, y - 2), (24, y - 8)),
            "#2a1a2a")
    p.shape(circle(24, 5, 3), "#2a1a2a")
    eyes(p, f, y, gap=3.2)
    shine = 0.4 + 0.25 * wave(f, 1)
    p.flat(circle(27.2, y, 2.8), "#7fd0ff", shine)
    p.shape(circle(27.2, y, 2.8), "#9adfff", lit=False, opacity=0.5)
    p.line([(30, y + 1), (33, y + 9)], GOLD, 0.7)
    p.line([(22, y + 5), (26, y + 5)], "#b03a4a", 1.1)


def malachus(p, f):
    """A monk whose hood holds only darkness and two cold sparks."""
    backdrop(p, "#2a2a3a")
    shoulders(p, "#5a4030", f, width=20, top=35)
    p.rod([(24, 36), (24, 47)], "#3a2a20", 1.6)
    hood = blob((9, 46), (10, 20), (16, 8), (24, 5), (32, 8), (38, 20), (39, 46), (32, 36), (24, 40), (16, 36))
    p.shape(hood, "#6b4a2b")
    p.flat(blob((15, 34), (16, 16), (24, 11), (32, 16), (33, 34), (24, 38)), "#0a080c")
    eyes(p, f, 24, glow="#80c8ff", gap=3.8, size=1)


def grau(p, f):
    """Stout and bald with a moustache, a black coat, a gold chain and rings."""
    backdrop(p, "#6a5a2a")
    shoulders(p, "#22222a", f, width=23, top=34)
    y = head(p, "#e6b89a", f, cy=23, rx=9.5, ry=9)
    p.flat(ellipse(21, y - 6, 3, 1.6), WHITE, 0.45)
    p.shape(ellipse(14.6, y + 1, 1.6, 2.4), "#d8a888")
    p.shape(ellipse(33.4, y + 1, 1.6, 2.4), "#d8a888")
    eyes(p, f, y - 1, gap=3.6)
    p.shape(blob((17, y + 4), (24, y + 1), (31, y + 4), (24, y + 3)), "#5a4a40", light=0.5, dark=0.6)
    p.line([(22, y + 6), (26, y + 6)], "#8a4a40", 1)
    chain = 38 - breath(f, 1)
    p.curve("M14,%s Q24,%s 34,%s" % (chain - 3, chain + 7, chain - 3), GOLD, 1.4)
    p.shape(circle(24, chain + 3, 2.6), GOLD)
    for x, colour in ((9, "#e0533a"), (39, "#3c7fcb")):
        p.shape(circle(x, 44, 1.8), colour, light=0.4, dark=0.5)


def zhaelin(p, f):
    """Silver hair rising in a gale, lightning tattooed on the arms, a flicker behind."""
    backdrop(p, "#203a6a")
    if f == 1:
        p.line([(38, 3), (34, 12), (39, 13), (33, 24)], "#dff4ff", 1.4)
    shoulders(p, "#2a5aa0", f, width=20, top=36)
    for x in (10, 38):
        p.line([(x, 38), (x + 2, 41), (x - 1, 43), (x + 1, 47)], "#9adfff", 0.9)
    lift = wave(f, 1.5)
    p.shape(poly((13, 30), (8, 16 - lift), (12, 14), (10, 4 - lift), (16, 8), (18, 0 - lift), (22, 6), (26, 0 + lift),
                 (29, 6), (34, 1 - lift), (34, 9), (40, 5 + lift), (37, 16), (41, 18 + lift), (35, 30), (31, 15),
                 (17, 15)), "#d6dce6")
    y = head(p, "#d8b0a0", f, cy=23, rx=7, ry=8.5)
    eyes(p, f, y, gap=3.2, colour="#2a4a8a")
    mouth(p, y + 5, "#7a3a40", 2)


def thessaly(p, f):
    """Bark for skin and antlers for a crown; moss about the shoulders."""
    backdrop(p, "#4a5e34")
    for side in (-1, 1):
        x = 24 + side * 7
        sway = wave(f, 0.8) * side
        p.rod([(x, 14), (x + side * 6, 6 + sway), (x + side * 12, 2 + sway)], "#d6c49a", 1.8)
        p.rod([(x + side * 5, 8 + sway), (x + side * 4, 1)], "#d6c49a", 1.5)
        p.rod([(x + side * 9, 4 + sway), (x + side * 14, 8 + sway)], "#d6c49a", 1.3)
    shoulders(p, "#3f7e35", f, width=20, top=36, collar="#6e7b45")
    y = head(p, "#8a6a44", f, cy=23, rx=7.5, ry=9.5)
    for yy in (y - 5, y + 3):
        p.line([(19, yy), (22, yy + 1.5)], "#5a4228", 0.8)
        p.line([(27, yy + 1), (30, yy)], "#5a4228", 0.8)
    eyes(p, f, y - 1, gap=3.2, glow="#b8f070", size=0.9)
    mouth(p, y + 5, "#3a2a18", 2.5)


def kestrane(p, f):
    """An admiral's blue coat with gold epaulettes, a crown of coral and his brass spyglass."""
    backdrop(p, "#1f4e8c")
    shoulders(p, "#20407a", f, width=21, top=35, collar=WHITE)
    for x in (8, 40):
        p.shape(ellipse(x, 37 - breath(f, 1), 5, 2.2), GOLD, light=0.5, dark=0.6)
    y = head(p, "#d8a880", f, cy=23, rx=7.5, ry=9)
    beard(p, "#8a8a92", y + 3, long=5)
    eyes(p, f, y - 1, gap=3.2)
    for x, h in ((16, 8), (20, 12), (24, 10), (28, 13), (32, 8)):
        p.rod([(x, y - 6), (x + wave(f, 0.4), y - 6 - h)], "#e8705a", 1.7)
    p.shape(rect(15, y - 8.5, 18, 3, 1), GOLD)
    p.rod([(36, 47), (44, 30)], "#c8a040", 2.6)
    p.shape(ellipse(44, 30, 1.8, 1.2), "#6e5a20", light=0.5, dark=0.6)


def morwenna(p, f):
    """Raven hair, crimson lips, a high collar and a bat in the folds of her cloak."""
    backdrop(p, "#4a1424")
    p.shape(poly((8, 47), (10, 26), (17, 34), (24, 38), (31, 34), (38, 26), (40, 47)), "#7a1a2a")
    shoulders(p, "#1a1018", f, width=17, top=37)
    y = head(p, "#f0e6ea", f, cy=23, rx=7, ry=9)
    p.shape(blob((15, 36), (15, y - 8), (24, y - 13), (33, y - 8), (33, 36), (31, y - 3), (24, y - 8), (17, y - 3)),
            "#141018")
    eyes(p, f, y, gap=3, colour="#6a1a2a")
    p.shape(ellipse(24, y + 5, 2.4, 1.1), "#c0182a", light=0.5, dark=0.6)
    flap = (4, 1, -2, 1)[f]
    p.shape(poly((35, 40), (39, 35 - flap), (41, 38.5), (43, 34 - flap), (46, 41), (40.5, 42.5)), "#6a5a7a")
    p.flat(circle(40.5, 39.5, 0.5), "#e0533a")


def kargath(p, f):
    """Scaled from the neck down, a horned reptile's head with golden eyes, smoke at his jaw."""
    backdrop(p, "#8a3a14")
    shoulders(p, "#5a6a2a", f, width=21, top=35)
    for x, yy in ((14, 41), (20, 39), (28, 39), (34, 41), (17, 45), (24, 43), (31, 45)):
        p.shape(ellipse(x, yy, 2.6, 1.8), "#7a8a3a", light=0.5, dark=0.6)
    y = 23 - breath(f, 0.6)
    p.shape(blob((14, y + 9), (14, y - 6), (24, y - 10), (34, y - 6), (36, y + 6), (30, y + 11), (24, y + 12)),
            "#6a7a30")
    for side in (-1, 1):
        p.shape(poly((24 + side * 6, y - 7), (24 + side * 13, y - 18), (24 + side * 10, y - 5)), "#e6dcc0")
    eyes(p, f, y - 1, gap=4, glow="#f2c230", size=1.2)
    p.line([(18, y + 7), (30, y + 7)], "#2a2a14", 1)
    puff = breath(f, 3)
    p.flat(circle(33 + puff, y + 5 - puff, 2 + puff * 0.5), "#b7b7bf", 0.5)
    p.flat(circle(37 + puff, y + 1 - puff, 1.4 + puff * 0.4), "#b7b7bf", 0.35)


def azrakel(p, f):
    """A crowned skull in robes of rotting velvet, a cold light where his heart was."""
    backdrop(p, "#3a1a5a")
    shoulders(p, "#5a2a6a", f, width=20, top=36, collar="#2a1a30")
    glow = 3 + wave(f, 1)
    p.flat(circle(24, 42, glow + 2), "#9adfff", 0.35)
    p.flat(circle(24, 42, 1.8), WHITE)
    y = 22 - breath(f, 0.6)
    p.shape(blob((16, y + 2), (16, y - 8), (24, y - 12), (32, y - 8), (32, y + 2), (29, y + 9), (19, y + 9)),
            "#e6e2d6")
    p.shape(poly((16, y - 8), (16, y - 16), (20, y - 11), (24, y - 18), (28, y - 11), (32, y - 16), (32, y - 8)),
            GOLD)
    p.flat(circle(24, y - 12, 1.2), "#c0182a")
    for x in (20.5, 27.5):
        p.flat(ellipse(x, y - 1, 2.4, 2.2), "#1a1020")
    eyes(p, f, y - 1, gap=3.5, glow="#9adfff", size=0.7)
    p.flat(poly((23, y + 3), (24, y + 1), (25, y + 3)), "#1a1020")
    for x in (20, 22, 24, 26, 28):
        p.line([(x, y + 6), (x, y + 8)], "#8a8478", 0.7)


VILLAINS = [grubbin, cinderwick, ottar, haskra, pim, roderic, vesna, ulgar, orsolya, malachus, grau, zhaelin,
            thessaly, kestrane, morwenna, kargath, azrakel]

PICTURES = [("Img/Villains/%d.%d" % (n, f), 48, 48, lambda p, d=draw, f=f: d(p, f))
            for n, draw in enumerate(VILLAINS, 1) for f in range(4)]
PICTURES += [("Img/UI/Weapon1", 48, 48, lambda p: shell.catapult(p, 0, 1, False))]


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        print("\n".join(name for name, _, _, _ in PICTURES))
        return 0
    if len(argv) != 2:
        print("usage: villains.py --list | villains.py OUTPUT_DIR", file=sys.stderr)
        return 2
    for name, width, height, draw in PICTURES:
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
