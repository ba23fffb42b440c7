"""Building blocks for designing courses: a ground line in whole hundredths of a world unit.

A course is drawn left to right as rows (code, x, y). Every helper appends to the line from the
current end point, so a design reads like a walk along the ground.
"""
import math

SURFACE, TEE, CUP, FLAG = 0, 111, 222, 333
FRAME_LEFT = [(-1500, -700), (-1500, 0), (-1400, 0)]
FRAME_RIGHT = [(1400, 0), (1500, 0), (1500, -700)]
PIT_FLOOR = -6.0


def H(v):
    """World units to whole hundredths."""
    return int(round(v * 100.0))


class Course:
    def __init__(self, name=""):
        self.name = name
        self.rows = []  # [code, xh, yh]
        self.notes = []

    # -- cursor -------------------------------------------------------------------------------
    @property
    def x(self):
        return self.rows[-1][1] / 100.0 if self.rows else -14.0

    @property
    def y(self):
        return self.rows[-1][2] / 100.0 if self.rows else 0.0

    def p(self, x, y, code=SURFACE):
        xh, yh = H(x), H(y)
        if self.rows and self.rows[-1][1] == xh and self.rows[-1][2] == yh:
            if code != SURFACE:
                self.rows[-1][0] = code
            return self
        # A point on the straight sloped line through the last two only adds a row, and in single
        # precision it is not quite on the line: the fill would get a sliver triangle. Extend instead.
        if code == SURFACE and len(self.rows) >= 2 and self.rows[-1][0] == SURFACE:
            (_, x0, y0), (_, x1, y1) = self.rows[-2], self.rows[-1]
            sloped = x0 != x1 and y0 != y1
            if sloped and (x1 - x0) * (yh - y0) == (y1 - y0) * (xh - x0) and (xh - x1) * (x1 - x0) > 0:
                self.rows[-1] = [code, xh, yh]
                return self
        self.rows.append([code, xh, yh])
        return self

    # -- marked points ------------------------------------------------------------------------
    def tee(self, x, y):
        return self.p(x, y, TEE)

    def cup(self, x, rim):
        """The fixed cup: bottom at (x, rim - 0.44), flag point on the right rim."""
        xh, bh = H(x), H(rim) - 44
        for code, dx, dy in ((0, -17, 44), (0, -17, 9), (CUP, 0, 0), (0, 17, 9), (0, 17, 44), (FLAG, 23, 44)):
            if self.rows and self.rows[-1][1:] == [xh + dx, bh + dy]:
                continue  # the ground already runs to the left rim
            self.rows.append([code, xh + dx, bh + dy])
        return self

    # -- ground shapes ------------------------------------------------------------------------
    def to(self, x, y):
        return self.p(x, y)

    def flat(self, x):
        return self.p(x, self.y)

    def rel(self, dx, dy):
        return self.p(self.x + dx, self.y + dy)

    def ease(self, x, y, n=4):
        """Smooth S-shaped change of height from the current point to (x, y) in n segments."""
        x0, y0 = self.x, self.y
        for i in range(1, n + 1):
            t = i / n
            s = 0.5 - 0.5 * math.cos(math.pi * t)
            self.p(x0 + (x - x0) * t, y0 + (y - y0) * s)
        return self

    def bump(self, x, height, n=5, end_y=None):
        """A rounded hill (height > 0) or dip (height < 0) ending at (x, end_y)."""
        x0, y0 = self.x, self.y
        y1 = y0 if end_y is None else end_y
        for i in range(1, n + 1):
            t = i / n
            base = y0 + (y1 - y0) * t
            self.p(x0 + (x - x0) * t, base + height * math.sin(math.pi * t))
        return self

    def arc(self, x, y, n=4, bulge=0.0):
        """Curved slope to (x, y); bulge > 0 bows it upwards (convex), < 0 downwards."""
        x0, y0 = self.x, self.y
        for i in range(1, n + 1):
            t = i / n
            self.p(x0 + (x - x0) * t, y0 + (y - y0) * t + bulge * math.sin(math.pi * t))
        return self

    def up(self, dy):
        """Vertical wall face at the current x."""
        return self.p(self.x, self.y + dy)

    def down(self, dy):
        return self.p(self.x, self.y - dy)

    def wall(self, height, top=0.3, back=None):
        """A wall standing at the current x: up, across the top, down to `back` (default: the same level)."""
        y0 = self.y
        self.up(height).flat(self.x + top)
        return self.p(self.x, y0 if back is None else back)

    def pit(self, width, floor=PIT_FLOOR, far=None):
        """A shaft down to the floor and up again `width` further on, to the height `far`."""
        y0 = self.y
        self.p(self.x, floor).flat(self.x + width)
        return self.p(self.x, y0 if far is None else far)

    def steps(self, n, dx, dy):
        """n steps: a vertical rise (dy > 0) or drop (dy < 0) followed by a tread of length dx."""
        for _ in range(n):
            self.p(self.x, self.y + dy).flat(self.x + dx)
        return self

    def undercut(self, dy, lip):
        """A cliff whose top sticks out `lip` units back over its foot (a step back)."""
        return self.p(self.x - lip, self.y + dy)

    def overhang_down(self, dy, lip):
        """The far edge of a top sticking out: out by `lip`, then back under it and down."""
        x0 = self.x
        self.p(x0 + lip, self.y)
        return self.p(x0, self.y - dy)

    def shelf(self, depth, thick):
        """A ledge sticking out of a wall face being climbed: back out, up by its thickness, in again."""
        x0 = self.x
        self.p(x0 - depth, self.y).up(thick)
        return self.p(x0, self.y)

    # -- whole-course transforms --------------------------------------------------------------
    def mirrored(self):
        """The same ground seen from behind: right becomes left, the cup keeps its fixed shape."""
        rows = [[c, -x, y] for c, x, y in reversed(self.rows)]
        # Rebuild the cup in its canonical order around the mirrored bottom.
        ci = next(i for i, r in enumerate(rows) if r[0] == CUP)
        bx, by = rows[ci][1], rows[ci][2]
        start = ci - 3  # mirrored flag, right rim, right wall, bottom, left wall, left rim
        out = rows[:start]
        out += [[0, bx - 17, by + 44], [0, bx - 17, by + 9], [CUP, bx, by], [0, bx + 17, by + 9],
                [0, bx + 17, by + 44], [FLAG, bx + 23, by + 44]]
        out += rows[ci + 3:]
        # The old flag point was the first row left of the cup; it is an ordinary point now.
        m = Course(self.name)
        m.notes = list(self.notes)
        for c, x, y in out:
            if c == FLAG and not (x == bx + 23):
                c = SURFACE
            if m.rows and m.rows[-1][1] == x and m.rows[-1][2] == y:
                continue
            m.rows.append([c, x, y])
        return m

    # -- reading back -------------------------------------------------------------------------
    def index(self, code):
        return next(i for i, r in enumerate(self.rows) if r[0] == code)

    def point(self, code):
        r = self.rows[self.index(code)]
        return r[1] / 100.0, r[2] / 100.0

    def outline(self):
        return FRAME_LEFT + [(x, y) for _, x, y in self.rows] + FRAME_RIGHT


def fmt(h):
    s = "%.2f" % (h / 100.0)
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s
