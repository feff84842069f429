#!/usr/bin/env python3
"""The castle hall and the panels of the castles' and the contracts' forms.

    panels.py --list        the picture names below the device root, one a line
    panels.py OUTPUT_DIR    writes every picture as OUTPUT_DIR/<name>.svg

Forms/CastleMain/back (320 x 240): the king's hall, where a soldier of the royal army stands on the
carpet at the left and the gold purse hangs in the top left corner; the forms of the castle screens are
panels over its right part, so the soldier stays in sight. Forms/<form>/panel: those panels (212 x 224
at 102, 8) and the contract pop-ups' panels (312 x 232 at 4, 4), with a plate behind every button. The
plates follow the buttons' bounds in the forms' form.txt files: keep the two in step. No words in any
picture: the forms caption their buttons.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Img", "Army"))

from svgkit import Picture, circle, darker, ellipse, generator_main, lighter, poly, rect  # noqa: E402

BLUE = "#20407a"
MID = "#3a64a8"
HIGH = "#7fa6e0"
GOLD = "#f2c230"
STONE = "#8c8c94"
PALE = "#b7b7bf"
ROOF = "#a8432e"
WOOD = "#6b4a2b"
SKY = "#3c7fcb"

# Where each panel lies on the screen: the plates are given in screen coordinates, as the forms are.
CASTLE_PANEL = (102, 8, 212, 224)
CONTRACT_PANEL = (4, 4, 312, 232)


# The hall --------------------------------------------------------------------------------------

def window(p, x, y, w, h):
    """A tall arched window with the sky and a banner of cloud behind its bars."""
    arch = "M%s,%s V%s A%s,%s 0 0,1 %s,%s V%s Z" % (x, y + h, y + w / 2, w / 2, w / 2, x + w, y + w / 2, y + h)
    p.shape(arch, SKY, outline="#1c2a4e")
    p.flat(ellipse(x + w * 0.35, y + h * 0.45, w * 0.3, 3), "#ffffff", 0.5)
    for bar in (x + w / 3, x + 2 * w / 3):
        p.line([(bar, y + 2), (bar, y + h)], "#2a3350", 1.2)
    p.line([(x, y + h * 0.6), (x + w, y + h * 0.6)], "#2a3350", 1.2)


def banner(p, x, top, length, colour):
    """A hanging banner with a golden crown on it."""
    p.shape(poly((x - 9, top), (x + 9, top), (x + 9, top + length), (x, top + length - 8), (x - 9, top + length)),
            colour)
    p.rod([(x - 12, top), (x + 12, top)], WOOD, 2)
    cy = top + length * 0.4
    p.shape(poly((x - 5, cy + 3), (x - 5, cy - 3), (x - 2.5, cy), (x, cy - 4), (x + 2.5, cy), (x + 5, cy - 3),
                 (x + 5, cy + 3)), GOLD)


def torch(p, x, y):
    """A torch in an iron bracket on the wall, its glow on the stones."""
    p.flat(circle(x, y - 10, 14), "#f2c230", 0.18)
    p.rod([(x, y + 14), (x, y)], WOOD, 3)
    p.rod([(x - 6, y + 6), (x, y + 10), (x + 6, y + 6)], "#54545c", 1.5)
    p.shape(poly((x - 4, y), (x - 3, y - 8), (x, y - 15), (x + 3, y - 8), (x + 4, y)), "#e0533a")
    p.flat(poly((x - 2, y), (x - 1, y - 6), (x, y - 10), (x + 1, y - 6), (x + 2, y)), GOLD)


def pillar(p, x, top, bottom, width=16):
    p.shape(rect(x - width / 2, top, width, bottom - top), STONE)
    p.flat(rect(x - width / 2 + 2, top, 3, bottom - top), lighter(STONE, 0.3), 0.6)
    p.shape(rect(x - width / 2 - 3, top - 6, width + 6, 7, 1), PALE)
    p.shape(rect(x - width / 2 - 3, bottom - 4, width + 6, 6, 1), PALE)


def hall(p):
    # The back wall of stone blocks.
    p.flat(rect(0, 0, 320, 240), "#3a3f52")
    for row in range(0, 150, 15):
        offset = 14 if (row // 15) % 2 else 0
        for x in range(-offset, 320, 28):
            p.shape(rect(x + 1, row + 1, 26, 13, 1), "#5a6074", light=0.6, dark=0.7)
    # The floor: tiles in two shades, darker towards the front.
    p.flat(rect(0, 150, 320, 90), "#4a4036")
    for i, y in enumerate(range(150, 240, 15)):
        for j, x in enumerate(range(-(i % 2) * 16, 320, 32)):
            shade = "#6a5a48" if (i + j) % 2 else "#5a4c3e"
            p.flat(rect(x + 1, y + 1, 30, 13), darker(shade, 0.04 * i))
    p.line([(0, 150), (320, 150)], "#2a241e", 2)
    # Windows, banners and pillars; the throne at the back behind the panels.
    for x in (70, 170, 250):
        window(p, x - 12, 28, 24, 70)
    for x, colour in ((120, BLUE), (210, ROOF), (294, BLUE)):
        banner(p, x, 8, 58, colour)
    torch(p, 40, 96)
    for x in (8, 100, 226, 310):
        pillar(p, x, 12, 152)
    p.shape(rect(180, 104, 44, 50, 3), ROOF)
    p.shape(rect(176, 138, 52, 16, 2), WOOD)
    p.shape(circle(202, 116, 7), GOLD)
    # The red carpet from the front to the throne; the soldier stands on its near end.
    p.shape(poly((30, 240), (96, 240), (214, 154), (190, 154)), "#8a2e22")
    p.line([(38, 240), (193, 156)], GOLD, 1, opacity=0.7)
    p.line([(88, 240), (210, 156)], GOLD, 1, opacity=0.7)
    p.flat(ellipse(61, 199, 20, 3), "#000000", 0.3)
    # The purse's niche in the top left corner.
    p.shape(rect(6.5, 6.5, 35, 55, 3), "#1c2a4e", outline=GOLD)


# The panels ------------------------------------------------------------------------------------

def panel(p, size):
    w, h = size
    p.shape(rect(0.5, 0.5, w - 1, h - 1, 5), BLUE, outline=GOLD)
    p.flat(rect(4, 4, w - 8, h - 8, 3), MID, 0.3)


def plates(p, origin, bounds):
    """A plate behind each button, given by its bounds x1, y1, x2, y2 on the screen."""
    for x1, y1, x2, y2 in bounds:
        x, y = x1 - origin[0], y1 - origin[1]
        p.shape(rect(x - 1.5, y - 1.5, x2 - x1 + 3, y2 - y1 + 3, 3), "#2c5290", outline="#14203c", light=0.8, dark=0.9)


def band(p, origin, y1, y2, shade):
    p.flat(rect(4, y1 - origin[1], CASTLE_PANEL[2] - 8, y2 - y1), shade, 0.5)


def rule(p, origin, y):
    p.line([(10, y - origin[1]), (CASTLE_PANEL[2] - 10, y - origin[1])], GOLD, 1, opacity=0.8)


def remove_panel(p):
    origin = CASTLE_PANEL[:2]
    panel(p, CASTLE_PANEL[2:])
    rule(p, origin, 31)
    items = [(112, 56 + 24 * n, 303, 75 + 24 * n) for n in range(5)]
    plates(p, origin, items + [(110, 180, 199, 198), (110, 206, 305, 225)])


def crest(p, cx, cy):
    """The king's shield: a crown over a tower."""
    p.shape(poly((cx - 22, cy - 26), (cx + 22, cy - 26), (cx + 22, cy + 4), (cx, cy + 28), (cx - 22, cy + 4)), ROOF,
            outline=GOLD)
    p.shape(rect(cx - 9, cy - 8, 18, 22), PALE)
    for x in (cx - 9, cx - 3, cx + 3):
        p.shape(rect(x, cy - 13, 6, 5), PALE)
    p.flat(rect(cx - 3, cy + 4, 6, 10), "#3a3f52")
    p.shape(poly((cx - 10, cy - 16), (cx - 10, cy - 24), (cx - 5, cy - 19), (cx, cy - 26), (cx + 5, cy - 19),
                 (cx + 10, cy - 24), (cx + 10, cy - 16)), GOLD)


def king_panel(p):
    origin = CASTLE_PANEL[:2]
    panel(p, CASTLE_PANEL[2:])
    rule(p, origin, 36)
    plates(p, origin, [(114, 64, 305, 84), (114, 96, 305, 116), (110, 206, 305, 225)])
    crest(p, CASTLE_PANEL[2] / 2, 160 - origin[1])


def recruit_panel(p):
    origin = CASTLE_PANEL[:2]
    panel(p, CASTLE_PANEL[2:])
    rule(p, origin, 30)
    for k in range(5):
        y = 36 + 28 * k
        band(p, origin, y - 5, y + 20, "#14203c" if k % 2 == 0 else "#2c5290")
    rule(p, origin, 172)
    plates(p, origin, [(150, 206, 265, 225)])


def audience_panel(p):
    origin = CASTLE_PANEL[:2]
    panel(p, CASTLE_PANEL[2:])
    # The king's words on a darker field framed in gold.
    p.shape(rect(8.5, 12.5, CASTLE_PANEL[2] - 17, 172, 3), "#14203c", outline=GOLD, light=0.6, dark=0.7)
    plates(p, origin, [(160, 204, 255, 223)])


def contract_panel(p, buttons):
    origin = CONTRACT_PANEL[:2]
    panel(p, CONTRACT_PANEL[2:])
    # The portrait's frame, and a line under the description.
    p.shape(rect(6.5, 6.5, 51, 51, 2), "#14203c", outline=GOLD)
    p.line([(8, 82), (CONTRACT_PANEL[2] - 8, 82)], GOLD, 1, opacity=0.8)
    plates(p, origin, buttons)


def picture(width, height, draw):
    """A picture of that size, drawn."""
    p = Picture(width, height)
    draw(p)
    return p


PANELS = [
    ("Forms/CastleMain/back", 320, 240, hall),
    ("Forms/CastleRemove/panel", CASTLE_PANEL[2], CASTLE_PANEL[3], remove_panel),
    ("Forms/CastleOfKing/panel", CASTLE_PANEL[2], CASTLE_PANEL[3], king_panel),
    ("Forms/CastleRecruit/panel", CASTLE_PANEL[2], CASTLE_PANEL[3], recruit_panel),
    ("Forms/KingAudience/panel", CASTLE_PANEL[2], CASTLE_PANEL[3], audience_panel),
    ("Forms/SelectContract/panel", CONTRACT_PANEL[2], CONTRACT_PANEL[3],
     lambda p: contract_panel(p, [(14, 208, 80, 226), (92, 208, 158, 226), (170, 208, 236, 226),
                                  (248, 208, 306, 226)])),
    ("Forms/ContractInfo/panel", CONTRACT_PANEL[2], CONTRACT_PANEL[3],
     lambda p: contract_panel(p, [(128, 208, 192, 226)])),
]
PICTURES = [(name, lambda w=w, h=h, d=d: picture(w, h, d)) for name, w, h, d in PANELS]


if __name__ == "__main__":
    sys.exit(generator_main(sys.argv, PICTURES, "usage: panels.py --list | panels.py OUTPUT_DIR\n", ""))
