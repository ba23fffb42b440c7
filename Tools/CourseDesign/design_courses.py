#!/usr/bin/env python3
"""Writes Assets/Courses/levels.txt, the game's 200 courses.

Design aid only: the build reads the committed levels.txt, never this script.

    python3 Tools/CourseDesign/design_courses.py            # rewrite levels.txt
    python3 Tools/CourseDesign/design_courses.py --show 57  # print one course (position)

Positions 0, 99 and 104 are fixed courses written out below, a few others are hand-made specials,
and the rest are put together from the parts in features.py (a lead-in with the tee, ground
features, a cup setting) with a seed per position and a difficulty that rises through the packs.
Every candidate must pass the lints below, and then the build's own course checker.
"""
import argparse
import os
import random
import sys

from coursekit import Course, FLAG, CUP, TEE, fmt, H
from early_courses import EARLY_COURSES
from features import Ctx, q, lead_in, FEATURES, SETTINGS, SETTING_ROOM, STEP_BACK_SETTINGS

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "Assets", "Courses", "levels.txt"))

# Positions played from right to left.
RIGHT_TO_LEFT = {104, 107, 108, 136, 165, 166, 171, 186}


def fixed(rows, name):
    c = Course(name)
    for code, x, y in rows:
        c.rows.append([code, H(x), H(y)])
    return c


FIXED = {
    0: fixed([(111, -7, 0), (0, -0.17, 0), (0, -0.17, -0.35), (222, 0, -0.44), (0, 0.17, -0.35), (0, 0.17, 0),
              (333, 0.23, 0), (0, 1, 0), (0, 5, 1), (0, 10, 1)], "first tee"),
    99: fixed([(111, -7, 0), (0, -6.5, 0), (0, -6.5, -6), (0, 0, -6), (0, 0, -1), (0, -0.95, -1), (0, -0.95, -0.5),
               (0, 0, -0.5), (0, 0, 1), (0, 0.42, 1), (0, 0.42, 0.65), (222, 0.59, 0.56), (0, 0.76, 0.65),
               (0, 0.76, 1), (333, 0.82, 1), (0, 1, 1), (0, 2.4, -0.63), (0, 4.21, -1.05), (0, 4.68, -2.44),
               (0, 6.91, -2.44), (0, 7.51, -2.44), (0, 10, -2.44)], "snow gap"),
    104: fixed([(0, -9.75, -1.75), (0, -7, 1), (0, -6.25, 1.5), (0, -5.67, 1.5), (0, -5.67, 1.15), (222, -5.5, 1.06),
                (0, -5.33, 1.15), (0, -5.33, 1.5), (333, -5.27, 1.5), (0, -4.5, 1.5), (0, -3.25, 1), (0, -1.75, 1),
                (0, -0.75, 0.5), (0, 0.75, 0.5), (0, 1.75, 1), (0, 3.25, 1), (0, 4.5, 1.5), (111, 5.5, 1.5),
                (0, 6.25, 1.5), (0, 7, 1), (0, 9.75, -1.75)], "return trip"),
}

# Positions with a hand-made design (beyond the three written-out courses).
SPECIAL_AT = {26: "pond", 110: "lake", 163: "ziggurat", 197: "dusk", 198: "starlight", 199: "moonrise"}
# Courses whose line steps back somewhere (course 100 is one too).
STEP_BACK_AT = {51, 57, 63, 69, 73, 77, 83, 88, 92, 96, 102, 109, 115, 119, 123, 128, 133, 138, 142, 147, 152,
                156, 160, 164, 169, 173, 178, 183, 189, 198, 199}
# Courses that end at their flag point.
END_AT_FLAG = {42, 67, 87, 122, 130, 149, 177, 195}


# Courses that a plain roll along the ground would hole in one: they get a step up in front of the cup.
# Where the step does not fit (no room before the rim, or a course too short to give up two rows and
# none to trade row counts with), the course stays rollable.
STEPPED_CUP = {10, 17, 18, 21, 25, 28, 29, 30, 34, 49, 58, 61, 66, 71, 82, 85, 90, 106, 107, 111, 132, 154}
# A strong level shot hops a low step, and on a downhill course the ball flies off an edge: these
# courses got the lowest step (height, landing before the rim, in hundredths) that the level roll
# check (course_tolerance --level-roll) showed to stop every level shot.
STEP_SIZES = {8: (35, 30), 9: (80, 30), 10: (120, 30), 20: (35, 30), 21: (80, 30), 23: (80, 30), 34: (100, 30),
              38: (80, 15), 41: (35, 30), 51: (60, 30), 66: (50, 30), 71: (60, 30), 72: (50, 30),
              76: (35, 30), 101: (35, 30), 107: (80, 30), 111: (35, 30), 113: (60, 30), 132: (120, 30), 136: (80, 30),
              157: (35, 30)}
# Stepped courses whose level ground from the cup to the end rises with the step: course 73 is too
# short to spare a row for the slope back down.
RAISED_BEYOND = {72}
# Courses whose cup got a hollow (fitting.hollow_cup), with its size: the ones where the route search
# (course_tolerance) found a more tolerant one-shot route with the hollow, of at least 2 px; on 91 the
# hollow has a wall in front as well. Built in this order (the order decides which courses trade row
# counts).
HOLLOW_CUP = {91: (50, 35, 70, 60, 60), 59: (0, 0, 0, 80, 70), 64: (0, 0, 0, 60, 60), 70: (0, 0, 0, 60, 60),
              75: (0, 0, 0, 60, 60), 96: (0, 0, 0, 60, 60), 118: (0, 0, 0, 60, 60), 121: (0, 0, 0, 60, 60),
              126: (0, 0, 0, 60, 60), 131: (0, 0, 0, 60, 60), 136: (0, 0, 0, 60, 60), 148: (0, 0, 0, 60, 60),
              151: (0, 0, 0, 60, 60), 159: (0, 0, 0, 60, 60), 165: (0, 0, 0, 60, 60)}
# Banks alone (fitting.hollow_cup with no wall): low, the first kind above, long and gentle, wider and
# tall. Where the ground after the flag is not at rim height, the bank rises from the flag point.
LOW, BANK, LONG, WIDE, TALL = (0, 0, 0, 40, 40), (0, 0, 0, 60, 60), (0, 0, 0, 100, 60), (0, 0, 0, 80, 70), (0, 0, 0, 60, 100)
# Courses whose cup got a bank in the second pass: the ones still short of a 2 px route where the route
# search (3 strokes) found one of at least 2 px with the bank, and no level roll; of the banks that did,
# the lowest, or the one nearest 2 px on a late course.
BANKED_CUP = {5: TALL, 8: LONG, 9: LONG, 10: TALL, 13: LOW, 15: LONG, 16: LOW, 19: LONG, 20: LONG, 21: BANK,
              22: BANK, 23: LONG, 25: LONG, 27: LONG, 29: LONG, 30: LOW, 33: WIDE, 34: LOW, 38: LONG, 40: TALL,
              44: LONG, 48: LONG, 61: LONG, 65: LOW, 66: LOW, 69: LONG, 76: LONG, 80: LOW, 82: BANK, 85: WIDE,
              86: LONG, 89: LONG, 90: LONG, 93: LONG, 94: WIDE, 97: TALL, 100: WIDE, 102: WIDE, 105: LONG,
              106: TALL, 107: LOW, 109: WIDE, 111: LOW, 117: LONG, 129: LONG, 132: LONG, 137: LONG, 143: LONG,
              144: LONG, 146: LONG, 147: TALL, 156: LONG, 160: LONG, 161: LONG, 167: LONG, 171: LONG, 172: LONG,
              174: LOW, 178: BANK, 183: LONG, 186: LONG, 187: BANK, 191: LONG, 192: LONG, 193: WIDE}
# Courses that a cut of two rows (to make room for another course's step or hollow) would leave open to
# a level roll.
UNCUT = {56, 74, 88, 134, 142}
# Courses that a further cut for another course's bank would leave open to a level roll (course 37) or
# cost their 2 px route (courses 142 and 156), as measured on their earlier designs.
UNCUT_BY_HOLLOW = {36, 141, 155}

# Designs kept when a later change to the parts made an earlier seed pass the lints (or fail only on
# length): the seed each of these courses was first drawn with.
# 41 and 111 are drawn from later seeds: the first design of 41 had too few rows to spare for a step,
# and on 111 a kicker threw a level shot over any step.
KEPT_ATTEMPT = {107: 1, 166: 3, 190: 1, 41: 101, 111: 19}
# Courses drawn again from a later seed because no route within 3 strokes tolerated 2 px of drag error
# with their first design, bank or not: the first later seed whose design keeps the course's row
# count and layout roles, has such a route (route search, one shot first, then 3 strokes) and opens no
# level roll (by position: 50 and 60 need no step in front of the cup any more; 41, 166 and 190 leave
# their kept designs; 36, 75 and 155 had a route of 10 px, a gift for their place, and now 2 px).
RESEEDED = {36: 61, 41: 293, 42: 230, 47: 2, 50: 19, 54: 56, 58: 20, 60: 2, 67: 22, 73: 34, 75: 46, 81: 3,
            84: 3, 87: 79, 114: 136, 115: 3, 116: 18, 119: 16, 122: 24, 123: 49, 127: 13, 128: 6, 130: 21, 133: 37,
            135: 37, 138: 34, 139: 32, 142: 44, 145: 16, 149: 30, 150: 28, 155: 29, 158: 19, 164: 43, 166: 35,
            169: 7, 173: 45, 175: 47, 177: 40, 179: 43, 180: 28, 181: 2, 182: 54, 184: 124, 185: 69, 189: 35,
            190: 22, 194: 73, 195: 21, 196: 31}


def difficulty(pos):
    """Gentle at the start of pack 1, hard late in pack 2; every tenth course is a breather."""
    if pos < 100:
        d = 0.04 + 0.56 * pos / 99
    else:
        d = 0.38 + 0.62 * (pos - 100) / 99
    if pos % 10 == 1:
        d -= 0.15
    return max(0.0, min(1.0, d))


def _layout():
    """Spread the layout facts of the table (50 courses start at the tee, 174 tees at x = -7, 89 first
    rows at x = -10, 108 last rows at x = 10) over the generated courses, after counting what the
    fixed, special and early courses already contribute."""
    made = dict(FIXED)
    made.update({p: f() for p, f in EARLY_COURSES.items()})
    made.update({p: SPECIALS[name](None) for p, name in SPECIAL_AT.items()})
    tee_first_made = sum(1 for c in made.values() if c.rows[0][0] == TEE)
    tee_x_made = sum(1 for c in made.values() if c.point(TEE)[0] == -7)
    first_made = sum(1 for c in made.values() if c.rows[0][1] == -1000)
    last_made = sum(1 for c in made.values() if c.rows[-1][1] == 1000)

    rng = random.Random(2024)
    free = [p for p in range(200) if p not in made]
    ltr = [p for p in free if p not in RIGHT_TO_LEFT]
    rng.shuffle(ltr)
    n_tee_first = 50 - tee_first_made
    n_other_tee = len(ltr) - (174 - tee_x_made)
    tee_first = set(ltr[:n_tee_first])
    other_tee_x = set(ltr[n_tee_first:n_tee_first + n_other_tee])
    rest = [p for p in free if p not in tee_first]
    rng.shuffle(rest)
    first_minus10 = set(rest[:89 - first_made])
    ends = [p for p in free if p not in END_AT_FLAG]
    rng.shuffle(ends)
    last_10 = set(ends[:108 - last_made])
    return tee_first, other_tee_x, first_minus10, last_10



EARLY_PARTS = ["up", "down", "hill", "dip", "step_up", "step_down", "stairs", "moguls"]
MIDDLE_PARTS = EARLY_PARTS + ["wall", "kicker", "table", "trench", "pit", "spike", "hill", "step_up"]
LATE_PARTS = MIDDLE_PARTS + ["canyon", "island", "wall", "pit", "table", "kicker"]


def generate(pos, k):
    d = k.d
    rtl = pos in RIGHT_TO_LEFT
    c = Course("")
    tee_x = -7.0
    if pos in OTHER_TEE_X:
        tee_x = k.pick(-6.5, -6.0, -5.5, -6.8, -6.2)
    if pos in TEE_FIRST:
        style = "frame"
        ty = k.pick(0.0, 0.0, 0.0, -0.5, -1.0)
    else:
        style = k.pick("flat", "flat", "wall", "rise", "drop")
        ty = q(k.rng.uniform(-1.6, 2.2) if d > 0.15 else k.rng.uniform(-0.5, 1.0), 0.1)
    # A mirrored course's first row is its design's last row, and the other way round.
    starts_at_10 = pos in (LAST_10 if rtl else FIRST_MINUS10)
    ends_at_10 = pos in (FIRST_MINUS10 if rtl else LAST_10)
    first_x = -10.0 if starts_at_10 else k.pick(-11.0, -9.5, -9.0, -8.5, -10.5)
    if style in ("wall", "rise", "drop"):
        first_x = min(first_x, tee_x - 1.6)
    lead_in(c, k, ty, style, tee_x, first_x)

    n = 1 if d < 0.2 else (k.pick(1, 1, 2) if d < 0.5 else (k.pick(1, 2, 2) if d < 0.8 else k.pick(2, 2, 3)))
    pool = EARLY_PARTS if d < 0.25 else (MIDDLE_PARTS if d < 0.6 else LATE_PARTS)
    names = [k.pick(*pool) for _ in range(n)]
    if pos in END_AT_FLAG:
        setting = "end"
    elif pos in STEP_BACK_AT and k.chance(0.35):
        setting = k.pick("ledge", "mushroom")
    else:
        # Raised and walled-in cups come in gradually: a cup that catches the ball stays common.
        hard = min(0.85, max(0.0, (d - 0.2) * 1.4))
        if k.chance(hard):
            setting = k.pick("plateau", "mesa", "castle") if d < 0.6 else k.pick("plateau", "mesa", "castle", "tower")
        else:
            setting = k.pick("flat", "valley", "foot")
    if pos in STEP_BACK_AT and setting not in STEP_BACK_SETTINGS:
        names[k.rng.randrange(len(names))] = k.pick("undercut", "overhang", "shelf")
    for name in names:
        FEATURES[name](c, k)
    room = SETTING_ROOM[setting]
    lo = c.x + room
    hi = 6.6 if setting != "end" else 6.7
    if setting == "end":
        lo = max(lo, 5.6)
    if lo > hi:
        return None
    cx = q(k.rng.uniform(lo, min(hi, lo + 3.0)), 0.01)
    end_x = 10.0 if ends_at_10 else k.pick(9.0, 9.5, 10.5, 11.0, 8.8)
    SETTINGS[setting](c, k, cx, end_x)
    c.name = " ".join(names) + " / " + setting
    if rtl:
        c = c.mirrored()
    return c


# -- hand-made specials -----------------------------------------------------------------------

def pond(k):
    """Course 27: a pond to carry. Its water (Assets/Courses/CourseWater.h) spans x -5.4 to -0.6 with
    the surface at y -0.22; the pond's sides are gentle enough to play a ball out of it. A bank behind
    the cup sends a long carry back to it."""
    c = Course("pond")
    c.p(-10, 0.6).p(-8.2, 0).tee(-7, 0).flat(-5.6).p(-4.6, -1.1).flat(-1.4).p(-0.4, 0)
    c.flat(1.8).cup(2.6, 0)
    c.flat(2.88).p(3.88, 0.6).p(4.9, 0.95).p(6.0, 1.1).flat(10)
    return c


def lake(k):
    """Course 111: a wide lake below a raised far bank. Its water spans x -4.2 to 1.6 with the surface
    at y -0.5. A bank behind the cup holds a ball that reaches the far bank too fast."""
    c = Course("lake")
    c.p(-10, 1.5).p(-8.4, 0.3).tee(-7, 0.3).flat(-4.6).p(-3.6, -1.7).flat(1.0).p(2.0, 0.3).p(2.4, 0.9)
    c.flat(3.83).cup(4.0, 0.9).flat(4.28).p(4.88, 1.3).p(10, 2.3)
    return c


def ziggurat(k):
    """Course 164: a stepped pyramid between tee and cup, 49 rows; a bank behind the cup stops a
    ball that comes down the steps too fast."""
    c = Course("ziggurat")
    c.p(-10, 0.4).p(-9.2, 0.4).p(-8.4, -1.6).p(-7.8, -1.6).tee(-7, -1.6).flat(-6.3)
    for _ in range(7):
        c.up(0.45).flat(c.x + 0.42)
    c.up(0.3).flat(c.x + 0.5).down(0.3)  # a capstone on the summit
    for _ in range(7):
        c.flat(c.x + 0.42).down(0.45)
    c.flat(c.x + 0.6)
    c.cup(c.x + 0.57, c.y)
    y = c.y
    c.flat(c.x + 0.05).p(c.x + 0.6, y + 1.0).p(4.5, y + 1.4).p(8.6, y + 2.1).p(10, y + 2.6)
    return c


def dusk(k):
    """Course 198: two mesas under an evening sky; a lip behind the cup keeps a running ball on the
    second one."""
    c = Course("dusk")
    c.p(-10, 0.5).p(-8.3, -0.6).tee(-7, -0.6).flat(-5.6)
    c.p(-5.6, -6).flat(-3.4).p(-3.4, 0.9).flat(-2.2).p(-1.5, -0.1).p(-0.9, -0.1)
    c.p(-0.9, -6).flat(1.2).p(1.2, 1.6).cup(2.5, 1.6).flat(2.78).p(3.4, 2.0).p(3.6, 0.2)
    c.p(8.0, 2.0).flat(10)
    return c


def starlight(k):
    """Course 199: over a wall with an overhanging lip, then over a shaft to a cup backed by a wall."""
    c = Course("starlight")
    c.p(-10, 1.6).p(-8.3, 1.6).p(-8.3, -0.2).tee(-7, -0.2).flat(-5.2)
    c.p(-5.2, -6).flat(-3.4).p(-3.4, 1.0).undercut(0.7, 0.35).flat(-2.6)
    c.p(-2.3, -0.5).flat(-1.2).p(-1.2, -6).flat(0.6).p(0.6, -0.5)
    c.cup(1.4, -0.5).flat(2.2).up(1.5).flat(10)
    return c


def moonrise(k):
    """Course 200: the last climb, over two shafts to a summit shelf under the moon; a lip at the
    shelf's far edge keeps a running ball on it."""
    c = Course("moonrise")
    c.p(-10, -0.5).p(-8.2, -1.8).tee(-7, -1.8).flat(-6.1)
    c.p(-6.1, -6).flat(-4.3).p(-4.3, -0.8).flat(-3.3).undercut(1.0, 0.3).flat(-1.9)
    c.p(0.2, 1.1).p(0.2, -6).flat(2.0).p(2.0, 1.9).undercut(0.5, 0.3).flat(2.7)
    c.cup(3.5, c.y).flat(3.78).p(4.4, 2.8).p(4.9, 0.8).p(9.0, 2.8)
    return c


SPECIALS = {"pond": pond, "lake": lake, "ziggurat": ziggurat, "dusk": dusk, "starlight": starlight,
            "moonrise": moonrise}
TEE_FIRST, OTHER_TEE_X, FIRST_MINUS10, LAST_10 = _layout()

# -- lints --------------------------------------------------------------------------------------


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def touch(a, b, c, d):
    def sgn(v):
        return (v > 0) - (v < 0)

    def on(p, s, t):
        return min(s[0], t[0]) <= p[0] <= max(s[0], t[0]) and min(s[1], t[1]) <= p[1] <= max(s[1], t[1])
    d1, d2, d3, d4 = sgn(cross(c, d, a)), sgn(cross(c, d, b)), sgn(cross(a, b, c)), sgn(cross(a, b, d))
    if d1 * d2 < 0 and d3 * d4 < 0:
        return True
    return (d1 == 0 and on(a, c, d)) or (d2 == 0 and on(b, c, d)) or (d3 == 0 and on(c, a, b)) or \
        (d4 == 0 and on(d, a, b))


def lint(c, pos, row_limit=True):
    problems = []
    rows = c.rows
    codes = [r[0] for r in rows]
    for code in (TEE, CUP, FLAG):
        if codes.count(code) != 1:
            problems.append("marker %d appears %d times" % (code, codes.count(code)))
    if problems:
        return problems
    pts = c.outline()
    n = len(pts)
    for i in range(n):
        if pts[i] == pts[(i + 1) % n]:
            problems.append("repeated point %s" % (pts[i],))
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            if touch(a, b, pts[j], pts[(j + 1) % n]):
                problems.append("edges %s-%s and %s-%s meet" % (a, b, pts[j], pts[(j + 1) % n]))
    for i in range(1, n - 1):
        a, b, cc = pts[i - 1], pts[i], pts[i + 1]
        if cross(b, a, cc) == 0 and (a[0] - b[0]) * (cc[0] - b[0]) + (a[1] - b[1]) * (cc[1] - b[1]) > 0:
            problems.append("edge folds back at %s" % (b,))
    for _, x, y in rows:
        if not (-1100 <= x <= 1100 and -600 <= y <= 500):
            problems.append("point (%s, %s) out of bounds" % (fmt(x), fmt(y)))
    tx, ty = c.point(TEE)
    cx, cb = c.point(CUP)
    if not (-7 <= tx <= 7 and -2.3 <= ty <= 4):
        problems.append("tee (%s, %s) out of its range" % (tx, ty))
    if not (-7 <= cx <= 7 and -2.44 <= cb <= 3.31):
        problems.append("cup (%s, %s) out of its range" % (cx, cb))
    rtl = pos in RIGHT_TO_LEFT
    if rtl != (tx > cx):
        problems.append("direction: tee x %s, cup x %s" % (tx, cx))
    # The ball must sit still on the tee: nothing lower right next to it, and a flat to play from.
    ti = c.index(TEE) + 3
    left, right = pts[ti - 1], pts[ti + 1]
    tyh = H(ty)
    if left[1] < tyh or right[1] < tyh:
        problems.append("the tee is not in a flat or a hollow")
    fwd = right if not rtl else left
    if fwd[1] != tyh or abs(fwd[0] - H(tx)) < 60:
        if pos not in (99, 104):
            problems.append("the tee has less than 0.6 of flat ground in front")
    # Long, nearly flat slopes let a ball creep for half a minute: ground is flat or really slopes.
    for i in range(n - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        if x0 != x1 and y0 != y1 and abs(x1 - x0) > 80 and abs(y1 - y0) / abs(x1 - x0) < 0.08:
            problems.append("a creeping slope from (%s, %s) to (%s, %s)" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)))
    if pos == 163:
        if len(rows) != 49:
            problems.append("the long course has %d rows, not 49" % len(rows))
    elif row_limit and not 10 <= len(rows) <= 27:
        problems.append("%d rows (courses have 10 to 27)" % len(rows))
    # Open sky over the tee and the cup.
    ci = c.index(CUP) + 3
    for i in range(n - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        for px, py, skip in ((H(tx), H(ty), (ti - 1, ti)), (H(cx), H(cb) + 44, tuple(range(ci - 2, ci + 3)))):
            if i in skip or max(x0, x1) < px - 16 or min(x0, x1) > px + 16:
                continue
            if max(y0, y1) > py and (x0 == x1 or min(x0, x1) < px + 16 and max(x0, x1) > px - 16):
                lo, hi = max(min(x0, x1), px - 16), min(max(x0, x1), px + 16)
                ys = [y0] if x0 == x1 else [y0 + (y1 - y0) * (x - x0) / (x1 - x0) for x in (lo, hi)]
                if max(ys) > py:
                    problems.append("something hangs over the %s" % ("tee" if px == H(tx) else "cup"))
    # Everything the ball can rest on shows on a 20:9 screen (y -2.96 to 4.56): wall tops too, so
    # the player sees how high to play. Only shaft floors (y -6) lie below, out of sight.
    for _, x, y in rows:
        if -835 < x < 835 and (y > 430 or -600 < y < -260):
            problems.append("the point (%s, %s) is out of sight on a wide screen" % (fmt(x), fmt(y)))
    if abs(cx - tx) < 4.0:
        problems.append("the cup is less than 4 units from the tee")
    if cb + 0.44 > 4.3:
        problems.append("the cup is too high to see on a wide screen")
    if (step_backs(c) > 0) != (pos in STEP_BACK_AT or pos == 99):
        problems.append("step back where none is planned, or none where one is")
    back = left if not rtl else right
    if back[1] == tyh and abs(back[0] - H(tx)) < 50 and pos not in FIXED:
        problems.append("the tee has a short flat behind it")
    return problems


def build(pos):
    if pos in FIXED:
        return FIXED[pos]
    last = []
    drawn_again = pos in KEPT_ATTEMPT or pos in RESEEDED
    for attempt in range(RESEEDED.get(pos, KEPT_ATTEMPT.get(pos, 0)), 400):
        rng = random.Random(pos * 1000 + attempt)
        k = Ctx(rng, difficulty(pos))
        if pos in EARLY_COURSES:
            c = EARLY_COURSES[pos]()
        elif pos in SPECIAL_AT:
            c = SPECIALS[SPECIAL_AT[pos]](k)
        else:
            c = generate(pos, k)
            if c is None:
                continue
        # A kept design may run long here: fit_rows brings it to its row count.
        last = lint(c, pos, row_limit=not drawn_again)
        if not last:
            c.attempt = attempt
            return c
        if pos in SPECIAL_AT or pos in EARLY_COURSES:
            break
    raise SystemExit("position %d: no candidate passes: %s" % (pos, "; ".join(last)))


def step_backs(c):
    xs = [r[1] for r in c.rows]
    return sum(1 for i in range(1, len(xs)) if xs[i] < xs[i - 1])


from fitting import fit_rows, DEFAULT_STEPS  # noqa: E402


def hollow_cups():
    cups = {p: [size] for p, size in HOLLOW_CUP.items()}
    cups.update({p: [size] for p, size in BANKED_CUP.items()})
    return cups


def stepped_cups():
    steps = {p: DEFAULT_STEPS for p in STEPPED_CUP}
    steps.update({p: [size] for p, size in STEP_SIZES.items()})
    return steps


HEADER = """\
# Mini Golf Qarvel: the level table, 200 courses.
#
# Compiled into the game at build time by course_compiler (Assets/Courses/CourseCompiler.cpp),
# which refuses an entry that does not parse or breaks a course rule.
#
# Format:
#   course <n>     starts course n as the player numbers it (position n - 1); n runs 1..200 in order
#   <code> <x> <y> one row per line: a point of the ground line, left to right, in world units
#   #              starts a comment
# Codes: 0 ground, 111 tee, 222 cup bottom, 333 flag point. The cup is always the same six rows
# around its bottom (x, y): (x-0.17, y+0.44) (x-0.17, y+0.09) (x, y) (x+0.17, y+0.09) (x+0.17, y+0.44)
# and the flag point (x+0.23, y+0.44). Values have at most two decimals.
# The ground frame (-15,-7) (-15,0) (-14,0) ... (14,0) (15,0) (15,-7) closes every course below.
"""


def write(courses):
    lines = [HEADER]
    for pos, c in enumerate(courses):
        note = c.name + (", right to left" if pos in RIGHT_TO_LEFT else "")
        lines.append("course %d  # %s\n" % (pos + 1, note))
        for code, x, y in c.rows:
            lines.append("%d %s %s\n" % (code, fmt(x), fmt(y)))
        lines.append("\n")
    with open(OUT, "w") as f:
        f.write("".join(lines).rstrip("\n") + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--show", type=int)
    args = ap.parse_args()
    if args.show is not None:
        c = fit_rows([build(p) for p in range(200)], lint, set(FIXED) | set(SPECIAL_AT), set(EARLY_COURSES),
                       stepped_cups(), RIGHT_TO_LEFT, uncut=UNCUT, hollow=hollow_cups(),
                       raised_beyond=RAISED_BEYOND, uncut_by_hollow=UNCUT_BY_HOLLOW)[args.show]
        for code, x, y in c.rows:
            print(code, fmt(x), fmt(y))
        return
    courses = fit_rows([build(p) for p in range(200)], lint, set(FIXED) | set(SPECIAL_AT), set(EARLY_COURSES),
                       stepped_cups(), RIGHT_TO_LEFT, uncut=UNCUT, hollow=hollow_cups(),
                       raised_beyond=RAISED_BEYOND, uncut_by_hollow=UNCUT_BY_HOLLOW)
    write(courses)
    counts = {}
    for c in courses:
        counts[len(c.rows)] = counts.get(len(c.rows), 0) + 1
    print("rows:", " ".join("%d:%d" % kv for kv in sorted(counts.items())))
    sb = [p for p, c in enumerate(courses) if step_backs(c)]
    print("step-back courses (%d):" % len(sb), " ".join(str(p) for p in sb))
    print("tee at x=-7:", sum(1 for c in courses if c.point(TEE)[0] == -7))
    print("first row x=-10:", sum(1 for c in courses if c.rows[0][1] == -1000))
    print("last row x=10:", sum(1 for c in courses if c.rows[-1][1] == 1000))
    print("end at flag:", sum(1 for c in courses if c.rows[-1][0] == FLAG))
    print("tee first:", sum(1 for c in courses if c.rows[0][0] == TEE))
    lead = [c.index(TEE) for p, c in enumerate(courses) if p not in RIGHT_TO_LEFT]
    print("rows before the tee (left-to-right courses):", " ".join("%d:%d" % (n, lead.count(n)) for n in sorted(set(lead))))


if __name__ == "__main__":
    sys.exit(main())
