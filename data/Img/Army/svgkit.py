"""Flat, outlined and top-left lit SVG shapes for the battle pictures of the units.

Every shape gets a 1-pixel outline in a darker shade of its colour, a lighter band along its
top-left edge and a darker one along its bottom-right edge, so that all units share one light.
"""

import math
from contextlib import contextmanager


def _rgb(colour):
    colour = colour.lstrip("#")
    return [int(colour[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, round(c))) for c in rgb)


def mix(colour, other, amount):
    """The colour moved `amount` (0..1) of the way towards `other`."""
    a, b = _rgb(colour), _rgb(other)
    return _hex([x + (y - x) * amount for x, y in zip(a, b)])


def lighter(colour, amount=0.35):
    return mix(colour, "#ffffff", amount)


def darker(colour, amount=0.3):
    return mix(colour, "#000000", amount)


def outline_of(colour):
    return mix(colour, "#14101c", 0.62)


def _num(value):
    text = "%.2f" % value
    return text.rstrip("0").rstrip(".") if "." in text else text


def pts(points):
    return " ".join(_num(x) + "," + _num(y) for x, y in points)


# Path data -----------------------------------------------------------------------------------

def poly(*points):
    """A closed polygon through the points."""
    return "M" + " L".join(pts([p]) for p in points) + " Z"


def ellipse(cx, cy, rx, ry):
    return ("M%s,%s A%s,%s 0 1,0 %s,%s A%s,%s 0 1,0 %s,%s Z" %
            (_num(cx - rx), _num(cy), _num(rx), _num(ry), _num(cx + rx), _num(cy),
             _num(rx), _num(ry), _num(cx - rx), _num(cy)))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rect(x, y, w, h, r=0):
    if r <= 0:
        return poly((x, y), (x + w, y), (x + w, y + h), (x, y + h))
    r = min(r, w / 2, h / 2)
    return ("M%s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s Z" %
            tuple(_num(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r,
                                     x + w, y + h, x + w - r, y + h, x + r, x, y + h, x, y + h - r,
                                     y + r, x, y, x + r, y)))


def blob(*points):
    """A closed smooth outline through the midpoints of the given corners (quadratic curves)."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = "M" + pts([mids[-1]])
    for i in range(n):
        d += " Q" + pts([points[i]]) + " " + pts([mids[i]])
    return d + " Z"


def rotate_point(p, angle, centre):
    a = math.radians(angle)
    x, y = p[0] - centre[0], p[1] - centre[1]
    return (centre[0] + x * math.cos(a) - y * math.sin(a), centre[1] + x * math.sin(a) + y * math.cos(a))


# The picture ---------------------------------------------------------------------------------

class Picture:
    """One 48 x 40 frame, drawn back to front."""

    def __init__(self, width=48, height=40):
        self.width, self.height = width, height
        self._defs = []
        self._body = []
        self._ids = 0

    def _id(self):
        self._ids += 1
        return "s%d" % self._ids

    @contextmanager
    def group(self, transform="", opacity=1.0):
        attributes = ""
        if transform:
            attributes += ' transform="%s"' % transform
        if opacity < 1:
            attributes += ' opacity="%s"' % _num(opacity)
        self._body.append("<g%s>" % attributes)
        yield
        self._body.append("</g>")

    def shape(self, d, fill, outline=None, light=1.4, dark=1.8, opacity=1.0, lit=True):
        """A filled shape with its outline and the two edge bands of the light (none when not lit)."""
        line = outline or outline_of(fill)
        if lit:
            clip, inner = self._id(), self._id()
            self._defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, d))
            self._defs.append('<clipPath id="%s"><path d="%s" transform="translate(%s,%s)"/></clipPath>' %
                              (inner, d, _num(-dark), _num(-dark)))
            fade = ' opacity="%s"' % _num(opacity) if opacity < 1 else ""
            self._body.append('<g clip-path="url(#%s)"%s>' % (clip, fade))
            self._body.append('<path d="%s" fill="%s"/>' % (d, lighter(fill)))
            self._body.append('<path d="%s" fill="%s" transform="translate(%s,%s)"/>' %
                              (d, darker(fill), _num(light), _num(light)))
            self._body.append('<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%s,%s)"/></g>' %
                              (inner, d, fill, _num(light), _num(light)))
            self._body.append("</g>")
        else:
            self.flat(d, fill, opacity)
        self._body.append('<path d="%s" fill="none" stroke="%s" stroke-width="1" stroke-linejoin="round"%s/>' %
                          (d, line, ' opacity="%s"' % _num(opacity) if opacity < 1 else ""))

    def flat(self, d, fill, opacity=1.0):
        """A shape without outline or light: small details, glows and shadows."""
        fade = ' opacity="%s"' % _num(opacity) if opacity < 1 else ""
        self._body.append('<path d="%s" fill="%s"%s/>' % (d, fill, fade))

    def rod(self, points, colour, width=2.0, cap="round", outline=None):
        """A shaft, strap or limb along the points: an outlined stroke, lit along its upper side."""
        line = outline or outline_of(colour)
        path = "M" + " L".join(pts([p]) for p in points)
        stroke = '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"%s/>'
        self._body.append(stroke % (path, line, _num(width + 1), cap, ""))
        self._body.append(stroke % (path, colour, _num(width), cap, ""))
        if width >= 2:
            shifted = "M" + " L".join(pts([(x - width * 0.2, y - width * 0.2)]) for x, y in points)
            self._body.append(stroke % (shifted, lighter(colour), _num(max(0.8, width * 0.35)), cap, ""))

    def line(self, points, colour, width=1.0, cap="round", opacity=1.0):
        """A plain stroke without outline: strings, seams, cracks."""
        path = "M" + " L".join(pts([p]) for p in points)
        fade = ' opacity="%s"' % _num(opacity) if opacity < 1 else ""
        self._body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s"%s/>' %
                          (path, colour, _num(width), cap, fade))

    def curve(self, d, colour, width=1.0, opacity=1.0):
        fade = ' opacity="%s"' % _num(opacity) if opacity < 1 else ""
        self._body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>' %
                          (d, colour, _num(width), fade))

    def shadow(self, cx, cy=37.5, rx=13, ry=2.2):
        """The soft shadow the unit casts on the ground below it."""
        self.flat(ellipse(cx, cy, rx, ry), "#000000", 0.28)

    def svg(self, title):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<title>%s</title>\n<defs>\n%s\n</defs>\n%s\n</svg>\n' %
                (self.width, self.height, self.width, self.height, title, "\n".join(self._defs),
                 "\n".join(self._body)))


def wave(frame, amplitude=1.0, phase=0):
    """The idle loop's swing: 0, +a, 0, -a over the four frames (shifted by `phase` frames)."""
    return amplitude * (0, 1, 0, -1)[(frame + phase) % 4]


def breath(frame, amplitude=1.0, phase=0):
    """A rise and fall that never dips below rest: 0, a/2, a, a/2."""
    return amplitude * (0, 0.5, 1, 0.5)[(frame + phase) % 4]


def generator_main(argv, pictures, usage, folder):
    """The command line of a picture generator: `--list` prints the names of `pictures` (pairs of a
    name and a function that draws its Picture), `OUTPUT_DIR` writes each as OUTPUT_DIR/<name>.svg,
    titled with its resource name below `folder` ("Img")."""
    import os
    import sys
    if len(argv) == 2 and argv[1] == "--list":
        for name, _ in pictures:
            print(name)
        return 0
    if len(argv) != 2:
        sys.stderr.write(usage)
        return 2
    for name, draw in pictures:
        path = os.path.join(argv[1], name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(draw().svg(folder + "\\" + name.replace("/", "\\")))
    return 0
