"""The first courses of pack 1, drawn by hand: each one teaches one idea, from a roll down a slope
to a first gap, before the generated courses mix them. Keys are course positions."""
from coursekit import Course


def c1():  # course 2: roll down to the cup
    c = Course("downhill roll")
    c.p(-10, 1).tee(-7, 1).flat(-5.8).cup(1.5, -0.4)
    return c.p(10, 0.8)


def c2():  # course 3: a little hill
    c = Course("little hill")
    # The cup sits low in the meadow beyond the hill, so a ball rolled past it comes back.
    c.tee(-7, 0).flat(-5.0).bump(-1.2, 1.0, 2).cup(3.0, -0.4)
    return c.p(10, 1.2)


def c3():  # course 4: a meadow hollow, open sky for the bird
    c = Course("meadow hollow")
    c.p(-10, 0.5).tee(-7, 0.5).flat(-6.0).arc(-0.5, -0.9, 3, -0.25).flat(0.33).cup(0.5, -0.9)
    return c.flat(1.2).arc(5.0, 1.2, 3, -0.45).flat(10)


def c4():  # course 5: a first step up
    c = Course("step up")
    c.p(-10, -0.5).tee(-7, -0.5).flat(-2.5).up(0.6).flat(2.13).cup(2.3, 0.1)
    return c.p(10, 1.3)


def c5():  # course 6: two hollows
    c = Course("two hollows")
    c.tee(-7, 0).flat(-5.8).bump(-2.6, -0.6, 2).flat(-1.8).bump(1.6, -0.9, 2)
    c.flat(2.13).cup(2.3, 0).flat(3.2).ease(5.5, 1.0, 2)
    return c.flat(10)


def c6():  # course 7: up the slope
    c = Course("up the slope")
    c.p(-10, -0.4).p(-8.2, -1.2).tee(-7, -1.2).flat(-5.8).ease(0.5, 0.6, 3).flat(3.33).cup(3.5, 0.6)
    return c.flat(4.4).up(1.0).flat(10)


def c7():  # course 8: off the step
    c = Course("off the step")
    c.p(-10, 1.5).tee(-7, 1.5).flat(-1.0).cup(-0.83, 0.5)
    # Steep enough beyond the cup that a ball dropped off the step a little long rolls back in.
    return c.p(10, 2.0)


def c8():  # course 9: hill and hollow
    c = Course("hill and hollow")
    c.tee(-7, 0).flat(-5.5).bump(-1.5, 1.5, 2).flat(-0.5).ease(3.0, -0.7, 2).flat(3.83).cup(4.0, -0.7)
    return c.flat(4.8).arc(6.5, 0.9, 2, -0.15).flat(10)


def c9():  # course 10: stairs down
    c = Course("stairs down")
    c.p(-10, 2.2).tee(-7, 2.2).flat(-5.0)
    c.steps(3, 1.3, -0.6).flat(c.x + 0.5)
    c.cup(c.x + 0.57, c.y).flat(c.x + 0.6).ease(5.8, 1.8, 2)
    return c.flat(10)


def c10():  # course 11: the long valley
    c = Course("long valley")
    c.p(-11, 1.8).tee(-7, 1.8).flat(-6.0).arc(0.83, -1.4, 4, -0.6).cup(1.0, -1.4)
    return c.arc(6.6, 2.0, 3, -0.6).flat(10)


def c11():  # course 12: a short putt
    c = Course("short putt")
    c.tee(-7, 0).flat(-5.5).p(-2.97, -0.5).cup(-2.5, -0.5)
    return c.p(10, 0.8)


def c12():  # course 13: the bump before the cup
    c = Course("bump")
    c.tee(-7, 0).flat(-1.0).bump(0.8, 0.6, 2).flat(2.93).cup(3.1, 0)
    return c.p(10, 0)


def c13():  # course 14: the table
    c = Course("table")
    c.tee(-7, 0).flat(-2.0).up(0.8).flat(0.2).down(0.8).flat(3.23).cup(3.4, 0)
    return c.flat(4.3).ease(6.5, 1.0, 2).flat(10)


def c14():  # course 15: up the stairs
    c = Course("up the stairs")
    c.p(-10, -1.6).tee(-7, -1.6).flat(-5.0).steps(3, 1.4, 0.5).flat(c.x + 0.3)
    c.cup(c.x + 0.57, c.y).flat(c.x + 0.9)
    return c.up(1.3).flat(10)


def c15():  # course 16: rolling hills
    c = Course("rolling hills")
    c.p(-10, 0).p(-8, 0).tee(-7, 0).flat(-6.0).bump(-3.0, 1.0, 4).bump(0.2, 0.8, 4)
    c.arc(2.53, -0.9, 2, -0.1).cup(2.7, -0.9)
    return c.arc(5.5, 1.0, 2, -0.2).flat(10)


def c16():  # course 17: a first wall
    c = Course("first wall")
    c.tee(-7, 0).flat(-3.0).up(0.9).flat(-2.3).down(1.3).flat(1.13).cup(1.3, -0.4)
    return c.flat(2.2).ease(4.6, 0.9, 2).flat(10)


def c17():  # course 18: the slide
    c = Course("slide")
    c.p(-10, 2.6).tee(-7, 2.6).flat(-6.0).arc(1.03, -1.5, 4, -0.9).cup(1.5, -1.5)
    return c.flat(2.1).arc(6.0, 1.5, 3, -0.6).flat(10)


def c18():  # course 19: the ramp
    c = Course("ramp")
    c.p(-10, 0).tee(-7, 0).flat(-5.0).arc(-2.5, 1.0, 2, -0.15).down(1.6).flat(2.83).cup(3.0, -0.6)
    return c.flat(3.9).ease(6.2, 0.8, 2).flat(10)


def c19():  # course 20: a terrace on the hillside
    c = Course("terrace")
    c.p(-10, -1.4).tee(-7, -1.4).flat(-5.8).ease(-1.5, 0.6, 3).flat(1.53).cup(1.7, 0.6)
    return c.flat(2.5).ease(5.5, 2.4, 3).flat(10)


def c20():  # course 21: a low plateau
    c = Course("low plateau")
    c.tee(-7, 0).flat(-3.0).ease(0.4, 0.8, 2).flat(1.23).cup(1.4, 0.8)
    return c.flat(2.6).ease(4.6, -0.3, 2).flat(6.0).ease(8.5, 1.0, 2).flat(10)


def c21():  # course 22: an easy one down the hill (a breather)
    c = Course("easy valley")
    c.p(-10, 1.2).tee(-7, 1.2).flat(-6.0).arc(-0.67, -0.8, 3, -0.3).cup(-0.5, -0.8)
    return c.arc(3.5, 0.9, 2, -0.3).flat(10)


def c22():  # course 23: a first gap
    c = Course("first gap")
    c.p(-10, 0).tee(-7, 0).flat(-2.6).pit(1.4).flat(2.33).cup(2.5, 0)
    return c.flat(3.3).ease(5.6, 1.2, 2).flat(10)


def c23():  # course 24: stairs down to a hollow
    c = Course("down to the hollow")
    c.p(-10, 2.4).tee(-7, 2.4).flat(-5.2).steps(2, 1.2, -0.7).arc(1.83, -0.6, 2, -0.2).cup(2.0, -0.6)
    return c.arc(5.0, 1.0, 2, -0.2).flat(10)


def c24():  # course 25: moguls
    c = Course("moguls")
    c.tee(-7, 0).flat(-5.5)
    for _ in range(3):
        c.bump(c.x + 1.6, 0.45, 2)
    c.flat(0.5).arc(2.53, -0.5, 2, -0.1).cup(3.0, -0.5).flat(3.6)
    return c.arc(5.5, 1.0, 2, -0.2).flat(10)


def c25():  # course 26: over the crest into the bowl
    c = Course("bowl")
    c.p(-10, -0.6).tee(-7, -0.6).flat(-5.8).ease(-2.5, 0.8, 2).arc(1.2, -1.4, 3, -0.25).flat(1.83).cup(2.0, -1.4)
    return c.flat(2.7).arc(5.4, 1.4, 3, -0.4).flat(10)


def c27():  # course 28: a wall and a hollow behind it
    c = Course("wall and hollow")
    c.p(-10, 0.6).tee(-7, 0.6).flat(-2.0).up(1.5).flat(-1.3).down(2.0).ease(1.8, -1.0, 2).flat(2.33)
    c.cup(2.5, -1.0)
    return c.flat(3.2).arc(5.0, 0.8, 2, -0.2).flat(10)


def c28():  # course 29: off the cliff
    c = Course("cliff")
    c.p(-10, 2.8).tee(-7, 2.8).flat(-4.4).p(-4.1, -1.2).flat(-1.0).arc(1.33, -1.6, 2, -0.05).cup(1.5, -1.6)
    return c.arc(4.5, 0.4, 2, -0.2).flat(10)


def c29():  # course 30: a hump in the valley
    c = Course("hump in the valley")
    c.p(-10, 1.5).tee(-7, 1.5).flat(-6.0).arc(-2.5, -0.6, 3, -0.3).bump(-0.5, 0.7, 3).flat(0.2)
    c.arc(2.33, -1.1, 2, -0.1).cup(2.5, -1.1)
    return c.arc(5.5, 1.2, 3, -0.4).flat(10)


EARLY_COURSES = {p: globals()["c%d" % p] for p in list(range(1, 26)) + [27, 28, 29]}
