"""Brings the designed courses to the table's row counts and reaches its height extremes.

The table has a fixed spread of row counts (many short courses, few long ones). Each course is given
one of those counts, as close to its own as the spread allows, and then loses the rows that shape it
least (the smallest triangle with their neighbours, so a curve keeps its bends and a wall its corners)
or gains rows that split a flat stretch (which changes nothing the ball sees). Every step must pass
the design lints again. Only the inner points of slopes and curves are removed: never a marked row,
the cup's neighbours, the first or last row, a corner of a wall, step or shaft, a step back, or the
top of a hill and the bottom of a hollow.
"""
import sys

from coursekit import Course, TEE, CUP, FLAG

# Row count -> number of courses.
ROW_COUNTS = {10: 4, 11: 7, 12: 3, 13: 6, 14: 17, 15: 23, 16: 21, 17: 27, 18: 22, 19: 16, 20: 13, 21: 12,
              22: 10, 23: 9, 24: 4, 26: 3, 27: 2, 49: 1}
# Courses lifted or lowered as a whole so that the tee and the cup reach the top and bottom of their
# ranges: position -> (marker, height it is brought to). Shaft floors stay where they are.
EXTREMES = {28: (TEE, 4.0), 14: (TEE, -2.3), 119: (CUP, 3.31), 103: (CUP, -2.44)}


def copy(c):
    m = Course(c.name)
    m.rows = [list(r) for r in c.rows]
    m.notes = list(c.notes)
    if hasattr(c, "attempt"):
        m.attempt = c.attempt
    m.bank = getattr(c, "bank", None)
    return m


def protected(c, hills):
    rows = c.rows
    n = len(rows)
    keep = {0, n - 1}
    ci = c.index(CUP)
    keep.update(range(ci - 3, ci + 5))
    bank = getattr(c, "bank", None)
    if bank:
        # The top of the bank behind a hollow cup (before it on a course played from right to left).
        keep.update(i for i, r in enumerate(rows) if r[1:] == bank)
    keep.add(c.index(TEE))
    for i in range(1, n):
        # Corners of walls, steps, shafts and step backs.
        if rows[i][1] <= rows[i - 1][1]:
            keep.update((i - 1, i))
    if hills:
        for i in range(1, n - 1):
            a, b, c = rows[i - 1][2], rows[i][2], rows[i + 1][2]
            if (b - a) * (b - c) > 0 and min(abs(b - a), abs(b - c)) >= PROMINENT:
                keep.add(i)
    return keep


# A hilltop or the bottom of a hollow tells more of the course than a point on a slope; one that
# stands out by this much (hundredths) on both sides is kept unless the short courses need it.
EXTREMUM_WEIGHT = 20
PROMINENT = 25


def area(a, b, c):
    return abs((b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]))


def lost_shape(a, b, c):
    peak = (b[2] - a[2]) * (b[2] - c[2]) > 0
    return area(a, b, c) * (EXTREMUM_WEIGHT if peak else 1)


def remove_one(c, pos, lint, hills=True, weighed=True):
    """The course less its least telling row, and the shape that costs (the triangle it made with
    its neighbours, in square hundredths); None when no row can go."""
    keep = protected(c, hills)
    rows = c.rows
    order = sorted((i for i in range(1, len(rows) - 1) if i not in keep),
                   key=lambda i: ((lost_shape if weighed else area)(rows[i - 1], rows[i], rows[i + 1]), i))
    for i in order:
        t = copy(c)
        del t.rows[i]
        if not lint(t, pos, row_limit=False):
            return t, lost_shape(rows[i - 1], rows[i], rows[i + 1])
    return None, 0


def add_one(c, pos, lint):
    rows = c.rows
    ti = c.index(TEE)
    spans = [i for i in range(len(rows) - 1)
             if rows[i][2] == rows[i + 1][2] and abs(rows[i + 1][1] - rows[i][1]) >= 40 and ti not in (i, i + 1)]
    spans.sort(key=lambda i: (-abs(rows[i + 1][1] - rows[i][1]), i))
    for i in spans:
        t = copy(c)
        t.rows.insert(i + 1, [0, (rows[i][1] + rows[i + 1][1]) // 2, rows[i][2]])
        if not lint(t, pos, row_limit=False):
            return t
    return None


def shrinking(c, pos, lint, floor, hills_only=False):
    """The course at every length it can be cut down to, longest first, with the shape lost so far:
    the cheapest of cutting round its prominent hills and hollows, cutting hills last, or cutting by
    shape alone (which goes furthest)."""
    paths = []
    ways = ((True, True),) if hills_only else ((True, True), (False, True), (False, False))
    for hills, weighed in ways:
        out = [(c, 0)]
        t, lost = c, 0
        while len(t.rows) > floor:
            t, cost = remove_one(t, pos, lint, hills, weighed)
            if t is None:
                break
            lost += cost
            out.append((t, lost))
        paths.append(out)
    longest = max(len(p) for p in paths)
    return [min((p[k] for p in paths if k < len(p)), key=lambda o: o[1]) for k in range(longest)]


# What one added row counts against a removed one, in square hundredths of lost shape: padding a
# flat is harmless but says nothing, so short courses come from cutting the courses that lose least.
ADDED_ROW = 2000


def assign(options, targets):
    """Min-cost assignment (Hungarian method) of the target counts to the courses, where options[i]
    is course i at each length it can be cut to, with its lost shape."""
    n = len(options)
    big = 10 ** 12

    def cost(i, j):
        t = targets[j]
        longest = len(options[i][0][0].rows)
        if t >= longest:
            return (t - longest) * ADDED_ROW
        k = longest - t
        if k >= len(options[i]):
            return big
        return options[i][k][1]

    u, v, p, way = [0] * (n + 1), [0] * (n + 1), [0] * (n + 1), [0] * (n + 1)
    for i in range(1, n + 1):
        p[0] = i
        j0 = 0
        minv = [float("inf")] * (n + 1)
        used = [False] * (n + 1)
        while True:
            used[j0] = True
            i0, delta, j1 = p[j0], float("inf"), 0
            for j in range(1, n + 1):
                if not used[j]:
                    cur = cost(i0 - 1, j - 1) - u[i0] - v[j]
                    if cur < minv[j]:
                        minv[j], way[j] = cur, j0
                    if minv[j] < delta:
                        delta, j1 = minv[j], j
            for j in range(n + 1):
                if used[j]:
                    u[p[j]] += delta
                    v[j] -= delta
                else:
                    minv[j] -= delta
            j0 = j1
            if p[j0] == 0:
                break
        while True:
            j1 = way[j0]
            p[j0] = p[j1]
            j0 = j1
            if j0 == 0:
                break
    out = [0] * n
    for j in range(1, n + 1):
        out[p[j] - 1] = targets[j - 1]
    return out


def lift(c, dy):
    t = copy(c)
    for r in t.rows:
        if r[2] != -600:
            r[2] += dy
    return t


# The row count each position has in the table, after the trades that made room for steps and banks
# (the set was first fitted by `assign`, over the whole set). Kept as it stands, so that reworking one
# course (a new seed, a new bank) does not move another's trade or reshuffle the others' counts.
AS_FITTED = [10, 10, 11, 13, 11, 15, 13, 10, 14, 19, 14, 10, 11, 14, 18, 15, 14, 14, 14, 13, 14, 15, 15, 17,
             17, 15, 19, 16, 15, 15, 18, 13, 15, 12, 18, 18, 15, 15, 22, 18, 20, 11, 11, 15, 21, 16, 16, 16,
             15, 14, 16, 17, 17, 18, 12, 22, 14, 21, 17, 17, 17, 16, 15, 14, 19, 17, 14, 17, 21, 21, 14, 17,
             11, 22, 18, 15, 20, 19, 15, 13, 15, 16, 16, 17, 26, 20, 16, 11, 21, 20, 19, 18, 21, 16, 16, 14,
             18, 18, 13, 22, 15, 17, 21, 16, 21, 15, 15, 19, 16, 18, 17, 16, 24, 16, 14, 23, 19, 17, 17, 23,
             12, 21, 17, 18, 16, 22, 20, 23, 27, 19, 16, 17, 14, 15, 14, 18, 15, 17, 23, 19, 27, 16, 19, 17,
             23, 21, 15, 22, 19, 20, 18, 16, 17, 17, 18, 18, 17, 19, 23, 20, 22, 20, 22, 49, 21, 18, 17, 22,
             16, 18, 19, 26, 18, 23, 20, 19, 15, 17, 20, 14, 19, 20, 21, 23, 17, 20, 23, 18, 19, 18, 24, 17,
             18, 22, 17, 20, 16, 24, 24, 26]

# A step up in front of the cup, so that the ball cannot simply be rolled in along the ground: the cup,
# its rims and the ground after the flag rise by this much, behind a wall this far before the rim.
STEP_HEIGHT, STEP_LANDING = 35, 30  # hundredths


def step_before_cup(c, right_to_left, height=STEP_HEIGHT, landing=STEP_LANDING, beyond=False):
    """The course with a step up in front of its cup (on the tee's side), or None if there is no room.
    `beyond`: level ground from the cup to the course's end rises with the cup."""
    t = copy(c)
    rows = t.rows
    ci = t.index(CUP)
    rim = rows[ci][2] + 44
    block = range(ci - 2, ci + 4)
    before, after, edge = (ci - 3, ci + 4, ci - 2) if not right_to_left else (ci + 4, ci - 3, ci + 3)
    if not 0 <= before < len(rows):
        return None
    # Where the ground drops straight onto a landing in front of the cup, the landing and the cup rise
    # above the ground the drop comes from: the drop turns into a step up, and no row is added.
    above = before - 1 if not right_to_left else before + 1
    if 0 <= above < len(rows) and rows[above][1] == rows[before][1] and rows[above][2] > rim and rows[before][2] == rim:
        lift = rows[above][2] - rim + height
        for i in list(block) + [before]:
            rows[i][2] += lift
        if 0 <= after < len(rows) and rows[after][2] == rim:
            rows[after][2] += lift
        return t
    wall_x = rows[edge][1] + (landing if right_to_left else -landing)
    if abs(wall_x - rows[before][1]) < 10 or (wall_x - rows[before][1]) * (wall_x - rows[edge][1]) > 0:
        return None
    # The wall's foot lies on the ground that led to the rim. Where that ground was not level with the
    # rim, the far side must not be either: the cup's neighbours stay as they were, level or not.
    bx, by = rows[before][1], rows[before][2]
    foot = round(by + (rim - by) * (wall_x - bx) / (rows[edge][1] - bx))
    after_level = 0 <= after < len(rows) and rows[after][2] == rim
    if by != rim and after_level:
        return None
    new = [[0, wall_x, foot], [0, wall_x, rim + height]]
    if right_to_left:
        new.reverse()
    for i in block:
        rows[i][2] += height
    # The ground on the far side keeps meeting the rim at its height.
    far = range(after, len(rows)) if not right_to_left else range(0, after + 1)
    if beyond and after_level and all(rows[i][2] == rim for i in far):
        # Level to the course's end, all of it rises, and its inner points go: the course's end becomes
        # the cup's neighbour, and no long creeping slope is left behind the cup.
        end = [rows[-1] if not right_to_left else rows[0]]
        rows[far.start:far.stop] = end
        if right_to_left:
            ci -= len(far) - 1
        after = far.start
    if after_level:
        rows[after][2] += height
    if not right_to_left:
        rows[ci - 2:ci - 2] = new
    else:
        rows[ci + 4:ci + 4] = new
    return t


# A hollow round the cup: a wall in front that a rolled ball cannot get over, the ground beyond it
# sloping down to the rim so that a ball dropped over the wall runs into the cup, and a bank behind
# the cup that sends a long ball back. (raise, top, landing, bank width, bank height) in hundredths:
# the cup rises by `raise`, the wall stands `landing` before the left rim and reaches `top` above it;
# with no landing the front stays as it is and only the bank is built.
RIM_GAP = 5  # the rim-height ground either side of the cup


def hollow_cup(c, size, right_to_left=False):
    """The course with a hollow round its cup, or None where it does not fit: the wall needs the
    ground before the cup at rim height and room before the rim, the bank needs ground after the flag."""
    if right_to_left:
        t = hollow_cup(c.mirrored(), size)
        if t is None:
            return None
        m = t.mirrored()
        m.bank = [-t.bank[0], t.bank[1]]
        return m
    raise_, top, landing, bank_w, bank_h = size
    t = copy(c)
    rows = t.rows
    ci = t.index(CUP)
    if ci < 4 or ci + 4 >= len(rows):
        return None
    rim = rows[ci][2] + 44
    left, flag = rows[ci - 2][1], rows[ci + 3][1]
    before, after = rows[ci - 3], rows[ci + 4]
    if landing and before[2] != rim:
        return None
    # Where the ground after the flag is not at rim height, the bank rises from the flag point itself,
    # so the cup's neighbours stay as they were.
    from_flag = after[2] != rim
    if from_flag and raise_:
        return None
    bank_x = flag + (0 if from_flag else RIM_GAP) + bank_w
    high = rim + raise_
    tail = [r for r in rows[ci + 4:] if r[1] > bank_x + 10]
    # Ground just beyond the bank and below its top would leave a spike: the bank runs on to what follows.
    while len(tail) > 1 and tail[0][1] < bank_x + 100 and tail[0][2] < high + bank_h and tail[0][1] != tail[1][1]:
        tail.pop(0)
    if not tail:
        return None
    bank_y = high + bank_h
    # A bank top almost level with the ground it runs on to would make a creeping slope: level it.
    if tail[0][1] != bank_x and abs(tail[0][2] - bank_y) < 0.08 * abs(tail[0][1] - bank_x):
        bank_y = tail[0][2]
    head = rows[:ci - 2]
    front = []
    if landing:
        wall_x = left - landing
        if before[1] > wall_x - 10:
            return None
        # The old neighbour before the wall is an inner point of level ground now: it goes.
        if len(head) >= 2 and head[-2][2] == head[-1][2] == rim and head[-2][0] == 0 and head[-1][0] == 0:
            head.pop()
        front = [[0, wall_x, rim], [0, wall_x, high + top], [0, left - RIM_GAP, high]]
    cup = [[code, x, y + raise_] for code, x, y in rows[ci - 2:ci + 4]]
    rim_gap = [] if from_flag else [[0, flag + RIM_GAP, high]]
    t.rows = head + front + cup + rim_gap + [[0, bank_x, bank_y]] + tail
    t.bank = [bank_x, bank_y]
    return t


# The steps tried in turn where no size was measured for the course: (height, landing) in hundredths.
DEFAULT_STEPS = [(h, w) for w in (STEP_LANDING, 20, 15) for h in (STEP_HEIGHT, STEP_HEIGHT - 10, STEP_HEIGHT + 15)]


def row_partner(courses, lint, assigned, pos, reach, taken):
    """A course whose row count `pos` can take (the next count at or above `reach`) and which can
    be cut to `pos`'s count in exchange, losing the least shape; None if there is none."""
    counts = sorted(c for c in ROW_COUNTS if c > assigned[pos] and c >= reach)
    for want in counts:
        best = None
        for q in range(len(courses)):
            if q in taken or q == pos or assigned[q] != want:
                continue
            cut = shrinking(courses[q], q, lint, assigned[pos])
            k = len(courses[q].rows) - assigned[pos]
            if 0 <= k < len(cut) and (best is None or cut[k][1] < best[0]):
                best = (cut[k][1], q)
        if best:
            return best[1]
    return None


def fitting_problems(courses, lint, assigned, pos, t, drawn, taken):
    """Why the changed course `t` cannot take position `pos` (an empty list when it can). Its extra rows
    must come off elsewhere in the course, or the course trades its row count with one that can spare
    rows (not one of `taken`); a trade is made in `assigned` at once."""
    problems = ["no room"] if t is None else lint(t, pos, row_limit=False)
    if not problems and assigned:
        cut = shrinking(t, pos, lint, assigned[pos], drawn)
        if len(cut[-1][0].rows) > assigned[pos]:
            partner = row_partner(courses, lint, assigned, pos, len(cut[-1][0].rows), taken)
            if partner is None:
                problems = ["its %d rows cannot be cut back to %d" % (len(t.rows), assigned[pos])]
            else:
                assigned[pos], assigned[partner] = assigned[partner], assigned[pos]
    return problems


def fit_rows(courses, lint, fixed, drawn, stepped=(), right_to_left=(), assigned=AS_FITTED, uncut=(), hollow=None,
             raised_beyond=(), uncut_by_hollow=()):
    """`fixed`: positions whose rows stand as they are; `drawn`: hand-drawn courses, which keep their
    prominent hills and hollows; `stepped`: courses that get a step in front of the cup; `assigned`:
    each position's row count, or None to assign the counts afresh; `uncut`: courses that must not
    trade their row count for another's step; `hollow`: courses that get a hollow round the cup
    (position -> the sizes to try), built after the steps; `raised_beyond`: stepped courses whose level
    ground beyond the cup rises with it; `uncut_by_hollow`: courses that must not trade their row count
    for another's hollow (they may still trade it for a step)."""
    courses = list(courses)
    assigned = list(assigned) if assigned else assigned
    for pos in stepped:
        problems = []
        options = stepped[pos] if isinstance(stepped, dict) else DEFAULT_STEPS
        for height, landing in options:
            t = step_before_cup(courses[pos], pos in right_to_left, height, landing, pos in raised_beyond)
            problems = fitting_problems(courses, lint, assigned, pos, t, pos in drawn,
                                        set(fixed) | set(drawn) | set(stepped) | set(EXTREMES) | set(uncut))
            if not problems:
                courses[pos] = t
                break
        if problems:
            print("position %d: no step before the cup: %s" % (pos, "; ".join(problems)), file=sys.stderr)
    hollow = {p: sizes for p, sizes in (hollow or {}).items() if p not in fixed}
    for pos, sizes in hollow.items():
        problems = []
        for size in sizes:
            t = hollow_cup(courses[pos], size, pos in right_to_left)
            problems = fitting_problems(courses, lint, assigned, pos, t, pos in drawn,
                                        set(fixed) | set(drawn) | set(stepped) | set(EXTREMES) | set(uncut) |
                                        set(uncut_by_hollow) | set(hollow))
            if not problems:
                courses[pos] = t
                break
        if problems:
            print("position %d: no hollow round the cup: %s" % (pos, "; ".join(problems)), file=sys.stderr)
    for pos, (code, height) in EXTREMES.items():
        c = courses[pos]
        dy = round(height * 100) - c.rows[c.index(code)][2]
        courses[pos] = lift(c, dy)
        problems = lint(courses[pos], pos, row_limit=False)
        if problems:
            raise SystemExit("position %d lifted by %d: %s" % (pos, dy, "; ".join(problems)))
    remaining = dict(ROW_COUNTS)
    for pos in fixed:
        remaining[len(courses[pos].rows)] -= 1
    if any(v < 0 for v in remaining.values()):
        raise SystemExit("the fixed courses do not fit the row counts")
    free = [p for p in range(200) if p not in fixed]
    targets = sorted(t for t, k in remaining.items() for _ in range(k))
    options = [shrinking(courses[p], p, lint, min(targets), p in drawn) for p in free]
    lows = sorted(len(o[-1][0].rows) for o in options)
    short = [(t, sum(1 for n in lows if n <= t), sum(1 for n in targets if n <= t)) for t in sorted(set(targets))]
    short = [s for s in short if s[1] < s[2]]
    if short and not assigned:
        raise SystemExit("too few courses can be cut short: (rows, can, needed) %s" % short)
    wanted = [assigned[p] for p in free] if assigned else assign(options, targets)
    for p, opts, want in zip(free, options, wanted):
        c = opts[0][0]
        if want < len(c.rows):
            c = opts[len(c.rows) - want][0]
        while c is not None and len(c.rows) < want:
            c = add_one(c, p, lint)
        if c is None:
            raise SystemExit("position %d: cannot reach %d rows" % (p, want))
        courses[p] = c
    return courses
