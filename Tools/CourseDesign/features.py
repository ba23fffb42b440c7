"""Course design from parts: a lead-in with the tee, a few ground features, a cup setting and
a lead-out. design_courses.py chooses the parts for each position; the random source only picks
sizes within the ranges below, scaled by the course's difficulty d in 0..1.

Playability budget (the ball physics): a full shot at 45 degrees carries about 10-14 units on flat
ground and rises at most ~5 units. So walls stay below ~2.6 units over the ground the ball is
played from, gaps below ~4.5 units, and every cup sits within 13 units of its tee.
"""
from coursekit import Course, PIT_FLOOR

TOP, BOTTOM = 3.3, -2.2  # the band the playing surface keeps to (the 20:9 screen shows -2.96..4.56)


def q(v, step=0.05):
    return round(round(v / step) * step, 2)


class Ctx:
    def __init__(self, rng, d):
        self.rng, self.d = rng, d

    def u(self, a, b, step=0.05):
        return q(self.rng.uniform(a, b), step)

    def by_d(self, easy, hard, spread=0.15, step=0.05):
        """A size between `easy` and `hard` by difficulty, with some spread."""
        t = min(1.0, max(0.0, self.d + self.rng.uniform(-spread, spread)))
        return q(easy + (hard - easy) * t, step)

    def pick(self, *options):
        return self.rng.choice(options)

    def chance(self, p):
        return self.rng.random() < p


def clamp(v, lo=BOTTOM, hi=TOP):
    return max(lo, min(hi, v))


# -- the tee ------------------------------------------------------------------------------------

def lead_in(c, k, ty, style, tee_x=-7.0, first_x=-10.0, flat=None):
    """Ground left of the tee, the tee and its flat; the cursor ends at the end of the flat."""
    if style == "frame" and ty > 0:
        style = "flat"
    if style == "flat":
        c.p(first_x, ty)
    elif style == "wall":
        h = k.u(0.8, 2.2)
        c.p(first_x, ty + h).p(tee_x - k.u(0.8, 1.4), ty + h).down(h)
    elif style == "rise":
        c.p(first_x, ty + k.u(0.8, 1.8)).p(tee_x - k.u(0.8, 1.3), ty)
    elif style == "drop":
        c.p(first_x, ty - k.u(1.2, 2.5)).p(tee_x - k.u(0.8, 1.2), ty)
    c.tee(tee_x, ty)
    return c.flat(tee_x + (flat if flat is not None else k.u(0.7, 1.2)))


# -- ground features: each starts from the cursor and moves right -----------------------------

def f_up(c, k):
    dy = k.by_d(0.6, 1.8)
    if c.y + dy > TOP:
        dy = -dy
    c.ease(c.x + k.u(1.6, 2.8), clamp(c.y + dy), 2)


def f_down(c, k):
    dy = k.by_d(0.6, 1.8)
    if c.y - dy < BOTTOM:
        dy = -dy
    c.ease(c.x + k.u(1.6, 2.8), clamp(c.y - dy), 2)


def f_hill(c, k):
    h = k.by_d(0.6, 2.2)
    if c.y + h > 4.2:
        h = 4.2 - c.y
    c.bump(c.x + k.u(2.0, 3.4), h, 3, end_y=clamp(c.y + k.u(-0.5, 0.5)))


def f_dip(c, k):
    h = k.by_d(0.5, 1.6)
    c.bump(c.x + k.u(1.8, 3.0), -h, 3, end_y=clamp(c.y + k.u(-0.4, 0.4)))


def f_wall(c, k):
    h = k.by_d(0.6, 2.4)
    back = clamp(c.y + k.u(-0.8, 0.4))
    c.up(h).flat(c.x + k.u(0.6, 1.1)).p(c.x, back)
    c.flat(c.x + k.u(0.7, 1.2))


def f_spike(c, k):
    h = k.by_d(0.6, 2.0)
    x0 = c.x
    c.p(x0 + k.u(0.6, 1.1), c.y + h).p(x0 + k.u(1.3, 2.0), clamp(c.y - h + k.u(-0.4, 0.4)))
    c.flat(c.x + 0.6)


def f_step_up(c, k):
    dy = k.by_d(0.5, 1.6)
    if c.y + dy > TOP:
        return f_step_down(c, k)
    c.up(dy).flat(c.x + k.u(1.0, 1.8))


def f_step_down(c, k):
    dy = k.by_d(0.5, 1.6)
    if c.y - dy < BOTTOM:
        return f_step_up(c, k)
    c.down(dy).flat(c.x + k.u(1.0, 1.8))


def f_stairs(c, k):
    n = k.pick(2, 3)
    dy = k.by_d(0.3, 0.7)
    sign = 1 if c.y + n * dy <= TOP and (c.y < 0.5 or c.y - n * dy < BOTTOM) else -1
    for _ in range(n):
        c.p(c.x, c.y + sign * dy).flat(c.x + k.u(0.8, 1.2))


def f_pit(c, k):
    w = k.by_d(1.2, 4.0)
    far = clamp(c.y + k.u(-0.8, 0.8))
    c.pit(w, far=far).flat(c.x + k.u(0.6, 1.0))


def f_canyon(c, k):
    """A gap with sloping walls: steep enough that a ball in it is lost."""
    w = k.by_d(1.6, 3.6)
    x0 = c.x
    far = clamp(c.y + k.u(-0.6, 0.8))
    c.p(x0 + 0.5, PIT_FLOOR).flat(x0 + w - 0.5).p(x0 + w, far).flat(x0 + w + k.u(0.6, 1.0))


def f_kicker(c, k):
    h = k.by_d(0.5, 1.3)
    x1 = c.x + k.u(1.6, 2.4)
    c.arc(x1, c.y + h, 2, -0.15)
    c.p(x1, clamp(c.y - h - k.u(0.3, 1.2))).flat(c.x + k.u(0.8, 1.4))


def f_moguls(c, k):
    n = k.pick(2, 3)
    for _ in range(n):
        c.bump(c.x + k.u(1.1, 1.6), k.by_d(0.25, 0.7), 3)


def f_table(c, k):
    """A raised block to carry or land on."""
    h = k.by_d(0.6, 1.8)
    c.up(h).flat(c.x + k.u(1.0, 1.8)).down(h - k.u(-0.3, 0.5)).flat(c.x + k.u(0.6, 1.0))


def f_trench(c, k):
    """A narrow trench a ball can drop into and be chipped out of."""
    d = k.u(0.4, 0.7)
    w = k.u(0.45, 0.7)
    c.down(d).flat(c.x + w).up(d).flat(c.x + k.u(0.6, 1.0))


def f_island(c, k):
    c.pit(k.by_d(1.0, 2.2), far=clamp(c.y + k.u(-0.4, 0.6))).flat(c.x + k.u(1.0, 1.6))
    c.pit(k.by_d(1.0, 2.2), far=clamp(c.y + k.u(-0.5, 0.5))).flat(c.x + k.u(0.5, 0.9))


# Features with a step back (x going back along the line).

def f_undercut(c, k):
    """A cliff up whose top lip juts out back over its foot."""
    dy = k.by_d(0.8, 2.2)
    if c.y + dy > TOP:
        dy = TOP - c.y
    lip = k.u(0.3, 0.6)
    c.up(dy * 0.55).undercut(dy * 0.45, lip).flat(c.x + lip + k.u(0.9, 1.5))


def f_overhang_drop(c, k):
    """The far edge of a top juts out over the lower ground beyond it."""
    dy = k.by_d(0.8, 2.0)
    if c.y - dy < BOTTOM:
        dy = c.y - BOTTOM
    lip, thick = k.u(0.35, 0.6), k.u(0.25, 0.4)
    x1 = c.x
    c.down(thick).p(x1 - lip, c.y).p(x1 - lip, c.y - (dy - thick)).flat(x1 + k.u(0.9, 1.5))


def f_shelf_wall(c, k):
    """A wall with a rock shelf sticking out of its face, as on course 100."""
    h1, h2 = k.u(0.6, 1.0), k.by_d(0.6, 1.2)
    if c.y + h1 + 0.4 + h2 > TOP:
        h2 = max(0.3, TOP - c.y - h1 - 0.4)
    c.up(h1).shelf(k.u(0.5, 0.9), k.u(0.3, 0.45)).up(h2).flat(c.x + k.u(0.9, 1.5))


FEATURES = {
    "up": f_up, "down": f_down, "hill": f_hill, "dip": f_dip, "wall": f_wall, "spike": f_spike,
    "step_up": f_step_up, "step_down": f_step_down, "stairs": f_stairs, "pit": f_pit, "canyon": f_canyon,
    "kicker": f_kicker, "moguls": f_moguls, "table": f_table, "trench": f_trench, "island": f_island,
    "undercut": f_undercut, "overhang": f_overhang_drop, "shelf": f_shelf_wall,
}
STEP_BACK_FEATURES = {"undercut", "overhang", "shelf"}


# -- cup settings: from the cursor to the end of the line ---------------------------------------

def lead_out(c, k, end_x):
    """Ground after the cup's flag point: a bank, a back wall, or ground that falls away."""
    style = k.pick("bank", "bank", "wall", "fall", "flat") if k.d > 0.3 else k.pick("bank", "wall")
    rim = c.y
    # At the foot of a drop, leave room to chip the ball back over it before the ground rises.
    r = c.rows
    if len(r) >= 2 and r[-2][1] == r[-1][1] and r[-2][2] > r[-1][2] + 40 and style in ("bank", "wall"):
        c.flat(c.x + k.u(1.2, 1.6))
    if style == "bank":
        c.flat(c.x + k.u(0.3, 0.8)).ease(min(end_x, c.x + k.u(1.6, 2.6)), clamp(rim + k.u(0.6, 1.6), hi=4.4), 2)
    elif style == "wall":
        c.flat(c.x + k.u(0.6, 1.4)).up(k.u(0.8, 1.8))
    elif style == "fall":
        c.flat(c.x + k.u(0.6, 1.2)).ease(min(end_x, c.x + k.u(1.4, 2.4)), rim - k.u(0.8, 1.8), 2)
    else:
        c.flat(c.x + k.u(1.0, 2.0))
    if c.x < end_x:
        c.p(end_x, c.y + (k.pick(0.0, k.u(0.4, 1.0)) if style != "fall" else 0.0))


def s_flat(c, k, cx, end_x):
    c.flat(cx - 0.17).cup(cx, c.y)
    lead_out(c, k, end_x)


def s_valley(c, k, cx, end_x):
    rim = clamp(c.y - k.u(0.8, 1.8))
    # The valley floor runs flat a little either side of the cup.
    c.arc(cx - 0.42, rim, 2, -0.2).cup(cx, rim).flat(cx + 0.48)
    c.arc(min(end_x - 0.3, cx + k.u(2.4, 3.6)), clamp(rim + k.u(1.0, 2.4), hi=4.2), 2, -0.2)
    c.p(end_x, c.y + k.u(0.0, 0.4))


def s_foot(c, k, cx, end_x):
    """The ground steps down straight onto the cup's left rim."""
    rim = clamp(c.y - k.u(0.4, 1.0))
    # A short landing at rim height in front of the cup: the ball is not kicked over it off the step.
    c.flat(cx - 0.37).p(cx - 0.37, rim).cup(cx, rim)
    lead_out(c, k, end_x)


def s_plateau(c, k, cx, end_x, end_at_flag=False):
    h = k.by_d(0.7, 2.2)
    half = k.by_d(1.1, 0.55)
    base = c.y
    top = clamp(base + h, hi=3.3)
    c.flat(cx - half).p(cx - half + k.pick(0.0, 0.0, 0.2), top)
    c.cup(cx, top)
    if end_at_flag:
        return
    c.flat(cx + half).p(cx + half + k.pick(0.0, 0.3), clamp(base + k.u(-0.8, 0.2)))
    c.flat(c.x + k.u(0.8, 1.4)).ease(min(end_x, c.x + 2.2), c.y + k.u(0.8, 1.6), 2)
    if c.x < end_x:
        c.p(end_x, c.y)


def s_mesa(c, k, cx, end_x):
    h = k.by_d(0.7, 1.8)
    top = clamp(c.y + h, hi=3.3)
    top_w = k.by_d(0.9, 0.45)
    c.flat(cx - 0.17 - top_w - 1.6).ease(cx - 0.17 - top_w, top, 2).cup(cx, top)
    c.flat(cx + 0.23 + top_w).ease(min(end_x - 0.5, c.x + 1.8), clamp(top - h - k.u(0.0, 0.6)), 2)
    c.p(end_x, c.y + k.u(0.4, 1.2))


def s_castle(c, k, cx, end_x):
    """The cup between two walls: drop it in from above."""
    gap = k.by_d(1.5, 0.9)
    h = k.by_d(0.6, 1.4)
    y = c.y
    c.flat(cx - gap * 0.5 - k.u(0.7, 1.0)).up(h).flat(cx - gap * 0.5).down(h)
    c.cup(cx, y)
    c.flat(cx + gap * 0.5).up(h * k.u(1.0, 1.5)).flat(c.x + k.u(0.7, 1.0))
    # Beyond the far wall: either its top runs on, or the ground drops and leaves room to chip back
    # over the wall (a narrow gap between the wall and a bank would hold the ball for good).
    if k.chance(0.5):
        c.down(k.u(0.3, 0.8) * h).flat(c.x + k.u(1.2, 1.6))
    lead_out(c, k, end_x)


def s_tower(c, k, cx, end_x, end_at_flag=False):
    h = k.by_d(1.5, 2.8)
    top = clamp(c.y + h, hi=3.3)
    half = k.by_d(0.8, 0.5)
    base = c.y
    c.flat(cx - half).up(top - base).cup(cx, top)
    if end_at_flag:
        return
    c.flat(cx + half).down(top - base - k.u(0.0, 0.5))
    lead_out(c, k, end_x)


def s_ledge(c, k, cx, end_x):
    """The cup on a shelf jutting out of a cliff face, above lower ground."""
    under = k.u(0.6, 1.2)
    depth = k.u(1.1, 1.5)
    foot = cx - 0.17 - 0.4 + depth
    c.flat(foot).up(under)
    c.p(cx - 0.17 - 0.4, c.y).up(k.u(0.3, 0.45))
    rim = c.y
    c.cup(cx, rim)
    c.flat(max(foot + 0.2, c.x + 0.3)).up(k.u(0.9, 1.6)).flat(c.x + 0.8)
    c.p(end_x, c.y + k.u(0.0, 0.4))


def s_mushroom(c, k, cx, end_x):
    """The cup on a block whose top juts out on both sides."""
    h = k.by_d(1.0, 2.2)
    half = k.by_d(1.1, 0.7)
    lip = k.u(0.2, 0.35)
    base = c.y
    top = clamp(base + h, hi=3.3)
    c.flat(cx - half + lip).up(top - base - 0.3).p(cx - half, c.y).up(0.3)
    c.cup(cx, top)
    c.flat(cx + half).down(0.3).p(cx + half - lip, c.y).p(c.x, clamp(base + k.u(-0.6, 0.0)))
    lead_out(c, k, end_x)


def s_end(c, k, cx, end_x):
    """The course ends at the flag point: the frame runs on from there."""
    if k.chance(0.5):
        return s_plateau(c, k, cx, end_x, end_at_flag=True)
    return s_tower(c, k, cx, end_x, end_at_flag=True)


SETTINGS = {
    "flat": s_flat, "valley": s_valley, "foot": s_foot, "plateau": s_plateau, "mesa": s_mesa,
    "castle": s_castle, "tower": s_tower, "ledge": s_ledge, "mushroom": s_mushroom, "end": s_end,
}
STEP_BACK_SETTINGS = {"ledge", "mushroom"}
# Room each setting needs left of the cup bottom, from the cursor.
SETTING_ROOM = {"flat": 0.6, "valley": 1.8, "foot": 0.8, "plateau": 2.2, "mesa": 3.0, "castle": 1.6,
                "tower": 1.8, "ledge": 1.6, "mushroom": 2.0, "end": 2.2}
