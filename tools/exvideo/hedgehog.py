"""Ezhik, the warm-up's hedgehog: his poses for each movement and his drawing with cairo.

A pose is a dict of numbers (so two poses blend by simple interpolation): where the body sits
and leans, where each paw and foot is, and how the face looks. Every movement is a function of
its phase u (one repetition per unit of u) that starts and ends each repetition near the resting
pose, and uses sine and smoothstep curves only, so he never snaps from one place to another.
The drawing uses his own coordinates: x to the right, y down, the floor at y = 0 between his
feet; the caller places and scales him.
"""

import math

import cairo

TAU = 2 * math.pi

# Body: one round ball (he is all head and tummy), sitting on two short legs.
R = 104              # ball radius
HIP_Y = -118         # hip height when standing
BALL_UP = 78         # ball centre above the hips
HIP_X = 40           # hips either side of the middle
SHOULDER = (92, -6)  # shoulder relative to the ball centre (x mirrored per side)
THIGH, SHIN = 64, 62
UPPER_ARM, FOREARM = 60, 58
ARM = UPPER_ARM + FOREARM

SPIKE = (0.42, 0.27, 0.19)
SPIKE_TIP = (0.60, 0.41, 0.29)
OUTLINE = (0.36, 0.22, 0.14)
FUR = (0.96, 0.80, 0.61)
FUR_DARK = (0.89, 0.68, 0.48)
BELLY = (0.99, 0.91, 0.79)
CHEEK = (1.0, 0.55, 0.60)
SHOE = (1.0, 0.30, 0.36)
SHOE_SOLE = (1.0, 1.0, 1.0)
INK = (0.16, 0.10, 0.08)


def smoothstep(x):
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


def lerp(a, b, t):
    return a + (b - a) * t


def rest_pose():
    return {
        "lift": 0.0,        # body moved down (+) or up (-), px
        "tilt": 0.0,        # lean about the hips, radians, + leans to his left (our right)
        "sx": 1.0, "sy": 1.0,  # squash and stretch of the ball
        # paws relative to each shoulder in the body's frame; x is outward (mirrored per side)
        "hlx": 30.0, "hly": 104.0, "hrx": 30.0, "hry": 104.0,
        # feet in the floor's frame; x is outward from the middle, y up (+) from the floor
        "flx": 50.0, "fly": 0.0, "frx": 50.0, "fry": 0.0,
        "kl": 0.0, "kr": 0.0,  # knee lifted toward us (marching), 0 to 1
        "eyes": 1.0,        # 1 open, 0 closed in a happy curve
        "mouth": 0.2,       # 0 a smile, 1 wide open
        "brow": 0.0,        # 1 raised (effort or joy)
    }


def blend(a, b, t):
    return {k: lerp(a[k], b[k], t) for k in a}


def _arm_angle(pose, side, theta, reach=0.97):
    """Paw on a circle about the shoulder: theta 0 hangs down, pi/2 out sideways, pi up."""
    key = "hl" if side < 0 else "hr"
    pose[key + "x"] = math.sin(theta) * ARM * reach
    pose[key + "y"] = math.cos(theta) * ARM * reach


def march(u, t):
    p = rest_pose()
    s = math.sin(TAU * u)
    left = max(0.0, s) ** 1.4    # his left knee up in the first half of each count
    right = max(0.0, -s) ** 1.4
    p["kl"], p["kr"] = left, right
    p["flx"], p["frx"] = 46 - 6 * left, 46 - 6 * right
    p["lift"] = -7 * (left + right)
    p["tilt"] = 0.05 * (right - left)
    # arms swing against the legs: the paw opposite the lifted knee comes up in front
    p["hrx"], p["hry"] = lerp(30, -16, left), lerp(104, 48, left)
    p["hlx"], p["hly"] = lerp(30, -16, right), lerp(104, 48, right)
    p["mouth"] = 0.45
    return p


def arm_circles(u, t):
    """Arms straight out to the sides, each paw drawing a circle at the end of its arm: the
    circle's top at mid-count, its bottom at the start of each count."""
    p = rest_pose()
    phi = TAU * u - math.pi / 2
    for key in ("hl", "hr"):
        p[key + "x"] = 0.88 * ARM + 14 * math.cos(phi)
        p[key + "y"] = -12 - 50 * math.sin(phi)
    p["lift"] = 4 * math.sin(2 * TAU * u)
    p["flx"] = p["frx"] = 62
    p["mouth"] = 0.35
    p["brow"] = 0.3
    return p


def squats(u, t):
    p = rest_pose()
    d = (1 - math.cos(TAU * u)) / 2     # 0 standing, 1 at the bottom (u = 0.5)
    p["lift"] = 66 * d
    p["flx"] = p["frx"] = 64
    p["sx"], p["sy"] = 1 + 0.035 * d, 1 - 0.03 * d
    # paws on the hips, elbows out, as children are shown to squat
    p["hlx"] = p["hrx"] = -14
    p["hly"] = p["hry"] = 60
    p["mouth"] = lerp(0.2, 0.7, d)
    p["brow"] = d
    return p


def jumps(u, t):
    p = rest_pose()
    u = u % 1.0
    if 0.2 <= u < 0.8:
        q = (u - 0.2) / 0.6
        h = 92 * 4 * q * (1 - q)          # a real arc through the air
        star = math.sin(math.pi * q)      # arms and legs spread at the top
        crouch = 0.0
    else:
        w = ((u - 0.8) % 1.0) / 0.4       # on the floor: land, bend, push off
        h, star = 0.0, 0.0
        crouch = math.sin(math.pi * w) ** 2
    p["lift"] = -h + 20 * crouch
    p["fly"] = p["fry"] = max(0.0, h - 14 * star)
    p["flx"] = p["frx"] = 48 + 56 * star
    p["sx"], p["sy"] = 1 + 0.06 * crouch - 0.03 * star, 1 - 0.06 * crouch + 0.04 * star
    theta = lerp(0.25, 2.45, star)        # arms up and out like a star
    _arm_angle(p, -1, theta)
    _arm_angle(p, 1, theta)
    p["mouth"] = lerp(0.35, 1.0, star)
    p["brow"] = star
    return p


def stretching(u, t):
    p = rest_pose()
    rep = math.floor(u)
    side = 1 if rep % 2 == 0 else -1
    b = math.sin(math.pi * (u - rep)) ** 2   # 0 upright, 1 at the deepest lean (mid-count)
    p["tilt"] = side * 0.34 * b
    p["lift"] = 6 * b
    # both paws straight up, reaching for the sky while he leans
    _arm_angle(p, -1, 3.0, reach=0.99)
    _arm_angle(p, 1, 3.0, reach=0.99)
    p["flx"] = p["frx"] = 58
    p["sy"] = 1 + 0.03 * b
    p["eyes"] = 1 - 0.7 * b
    p["mouth"] = 0.15
    return p


def breathing(u, t):
    p = rest_pose()
    r = (1 - math.cos(TAU * u)) / 2       # breathe in over the first half, out over the second
    theta = lerp(0.3, 2.8, smoothstep(r))
    _arm_angle(p, -1, theta)
    _arm_angle(p, 1, theta)
    p["sx"] = p["sy"] = 1 + 0.035 * r
    p["lift"] = -4 * r
    p["eyes"] = 0.0
    p["mouth"] = 0.1 + 0.15 * r
    return p


def waving(u, t):
    """The goodbye: he bounces a little and waves his right paw high."""
    p = rest_pose()
    p["lift"] = -10 * abs(math.sin(math.pi * 1.6 * t))
    _arm_angle(p, 1, 2.5 + 0.35 * math.sin(TAU * 1.8 * t), reach=0.93)
    _arm_angle(p, -1, 0.55)
    p["eyes"] = 0.0
    p["mouth"] = 0.9
    p["brow"] = 1.0
    return p


MOVES = {
    "march": march, "arms": arm_circles, "squats": squats, "jumps": jumps,
    "stretch": stretching, "calm": breathing, "wave": waving,
}


def blink(t):
    """Eyes shut for 0.14 s about every 3.3 s (never in step with the counting)."""
    k = (t + 1.1) % 3.3
    return 1.0 - (math.sin(math.pi * k / 0.14) if k < 0.14 else 0.0)


# ---------------------------------------------------------------------------------------------
# Drawing.

def _two_bone(a, target, l1, l2, bend):
    """Joint between root a and end target for two bones; bend +1 or -1 picks the side."""
    dx, dy = target[0] - a[0], target[1] - a[1]
    d = math.hypot(dx, dy)
    d = min(max(d, abs(l1 - l2) + 1e-3), l1 + l2 - 1e-3)
    base = math.atan2(dy, dx)
    cos_a = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    ang = base + bend * math.acos(max(-1.0, min(1.0, cos_a)))
    joint = (a[0] + l1 * math.cos(ang), a[1] + l1 * math.sin(ang))
    end = (a[0] + math.cos(base) * d, a[1] + math.sin(base) * d)
    return joint, end


def _limb(cr, pts, width, fill, outline):
    for w, col in ((width + 7, outline), (width, fill)):
        cr.set_source_rgb(*col)
        cr.set_line_width(w)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        cr.stroke()


def _ellipse(cr, x, y, rx, ry, angle=0.0):
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, TAU)
    cr.restore()


def _fill_stroke(cr, fill, outline=None, width=4.5):
    cr.set_source_rgb(*fill)
    if outline is None:
        cr.fill()
        return
    cr.fill_preserve()
    cr.set_source_rgb(*outline)
    cr.set_line_width(width)
    cr.stroke()


def _body_frame(pose):
    """Maps a point of the body (relative to the hip centre, upright) to his frame."""
    hx, hy = 0.0, HIP_Y + pose["lift"]
    c, s = math.cos(pose["tilt"]), math.sin(pose["tilt"])

    def to(x, y):
        return (hx + x * c - y * s, hy + x * s + y * c)
    return to, (hx, hy)


def draw(cr, pose, t):
    to, hip = _body_frame(pose)
    air = max(pose["fly"], pose["fry"], 0.0)  # both feet off the floor only when jumping

    # shadow on the floor, smaller while he is in the air
    k = max(0.45, 1 - air / 160)
    cr.set_source_rgba(0.1, 0.25, 0.1, 0.22)
    _ellipse(cr, 0, 4, 120 * k, 16 * k)
    cr.fill()

    # legs behind the body: knees bend outward
    for side, fx, fy in ((-1, pose["flx"], pose["fly"]), (1, pose["frx"], pose["fry"])):
        h = to(side * HIP_X, 0)
        foot = (side * fx, -fy - 12)
        knee, ankle = _two_bone(h, foot, THIGH, SHIN, 1)
        alt, _ = _two_bone(h, foot, THIGH, SHIN, -1)
        if (alt[0] - knee[0]) * side > 0:  # of the two ways a knee can bend, the outward one
            knee = alt
        lift = pose["kl"] if side < 0 else pose["kr"]
        if lift > 0:
            # a knee raised toward us: seen from the front the thigh gets short, the shin
            # hangs straight under it, so the foot comes up
            up_knee = (h[0] + side * 4 * lift, h[1] + THIGH * (1 - 0.8 * lift))
            up_ankle = (up_knee[0], up_knee[1] + SHIN)
            knee = (lerp(knee[0], up_knee[0], lift), lerp(knee[1], up_knee[1], lift))
            ankle = (lerp(ankle[0], up_ankle[0], lift), lerp(ankle[1], up_ankle[1], lift))
        _limb(cr, [h, knee, ankle], 30, FUR_DARK, OUTLINE)
        if lift > 0.05:  # the knee nearer to us shows as a round cap
            cr.arc(knee[0], knee[1], 6 + 13 * lift, 0, TAU)
            _fill_stroke(cr, FUR_DARK, OUTLINE, 3.5)
        # sneaker, toes pointing a little outward
        cr.save()
        cr.translate(ankle[0] + side * 8, ankle[1] + 6)
        cr.rotate(side * 0.12)
        _ellipse(cr, 0, 4, 34, 15)
        _fill_stroke(cr, SHOE_SOLE, OUTLINE, 4)
        _ellipse(cr, 0, -1, 31, 14)
        _fill_stroke(cr, SHOE)
        cr.set_source_rgb(1, 1, 1)
        cr.set_line_width(3.5)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        for dx in (-8, 2):
            cr.move_to(dx, -10)
            cr.line_to(dx + 7, -4)
        cr.stroke()
        cr.restore()

    # the ball: spikes, ears, fur, tummy and face, all in the leaning body frame
    cr.save()
    cx, cy = to(0, -BALL_UP)
    cr.translate(cx, cy)
    cr.rotate(pose["tilt"])
    cr.save()
    cr.scale(pose["sx"], pose["sy"])

    # spikes all round the top and the sides, down to the hips
    cr.new_path()
    n = 26
    a0, a1 = math.radians(148), math.radians(392)
    cr.move_to(0, 0)
    for i in range(n):
        ta = lerp(a0, a1, i / n)
        tb = lerp(a0, a1, (i + 1) / n)
        tm = (ta + tb) / 2
        length = R + 36 + (6 if i % 2 else -2)
        cr.line_to(R * 0.9 * math.cos(ta), R * 0.9 * math.sin(ta))
        cr.curve_to(R * 1.05 * math.cos(tm - 0.03), R * 1.05 * math.sin(tm - 0.03),
                    length * math.cos(tm - 0.02), length * math.sin(tm - 0.02),
                    length * math.cos(tm), length * math.sin(tm))
        cr.curve_to(length * math.cos(tm + 0.02), length * math.sin(tm + 0.02),
                    R * 1.05 * math.cos(tm + 0.03), R * 1.05 * math.sin(tm + 0.03),
                    R * 0.9 * math.cos(tb), R * 0.9 * math.sin(tb))
    cr.close_path()
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    grad = cairo.RadialGradient(0, 0, R * 0.9, 0, 0, R + 44)
    grad.add_color_stop_rgb(0, *SPIKE)
    grad.add_color_stop_rgb(1, *SPIKE_TIP)
    cr.set_source(grad)
    cr.fill_preserve()
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(4.5)
    cr.stroke()

    # ears peeking out between the spikes
    for side in (-1, 1):
        _ellipse(cr, side * 66, -84, 21, 19)
        _fill_stroke(cr, FUR, OUTLINE)
        _ellipse(cr, side * 66, -83, 11, 10)
        _fill_stroke(cr, CHEEK)

    cr.arc(0, 0, R, 0, TAU)
    grad = cairo.RadialGradient(-30, -40, 10, 0, 0, R * 1.05)
    grad.add_color_stop_rgb(0, 1.0, 0.88, 0.72)
    grad.add_color_stop_rgb(1, *FUR)
    cr.set_source(grad)
    cr.fill_preserve()
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(5)
    cr.stroke()

    # a few spikes falling over his forehead, like a fringe
    cr.new_path()
    for i, x in enumerate((-46, -16, 14, 44)):
        top = -R * math.cos(math.asin(min(0.99, abs(x) / R))) + 2
        cr.move_to(x - 20, top - 4)
        cr.curve_to(x - 12, top + 10, x - 4, top + 26 + (6 if i % 2 else 0),
                    x + 4, top + 30 + (6 if i % 2 else 0))
        cr.curve_to(x + 8, top + 14, x + 14, top + 4, x + 20, top - 4)
        cr.close_path()
    cr.set_source_rgb(*SPIKE)
    cr.fill_preserve()
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(3.5)
    cr.stroke()

    # tummy
    _ellipse(cr, 0, 52, 62, 46)
    _fill_stroke(cr, BELLY)
    cr.restore()  # the face does not squash

    eyes = pose["eyes"] * blink(t)
    brow = pose["brow"]
    for side in (-1, 1):
        ex, ey = side * 36, -22
        if eyes > 0.15:
            _ellipse(cr, ex, ey, 13, 17 * eyes)
            _fill_stroke(cr, INK)
            _ellipse(cr, ex + 4, ey - 6 * eyes, 4.5, 5.5 * eyes)
            _fill_stroke(cr, (1, 1, 1))
        else:  # a happy closed eye: a little upward arch
            cr.set_source_rgb(*INK)
            cr.set_line_width(5)
            cr.set_line_cap(cairo.LINE_CAP_ROUND)
            cr.arc(ex, ey + 6, 12, math.pi * 1.12, math.pi * 1.88)
            cr.stroke()
        # brows
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(4.5)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        by = ey - 27 - 6 * brow
        cr.move_to(ex - 10, by + 2 + side * 0)
        cr.curve_to(ex - 4, by - 3, ex + 4, by - 3, ex + 10, by + 2)
        cr.stroke()
        # cheeks
        cr.set_source_rgba(*CHEEK, 0.55)
        _ellipse(cr, side * 62, 10, 15, 10)
        cr.fill()

    # mouth: a smile that opens into a happy "O" with the effort
    m = pose["mouth"]
    cr.new_path()
    w = 22
    cr.move_to(-w, 14)
    cr.curve_to(-w * 0.6, 14 + 10 + 22 * m, w * 0.6, 14 + 10 + 22 * m, w, 14)
    if m > 0.25:
        cr.curve_to(w * 0.5, 16 + 2 * m, -w * 0.5, 16 + 2 * m, -w, 14)
        cr.close_path()
        cr.set_source_rgb(0.62, 0.16, 0.22)
        cr.fill_preserve()
        cr.save()
        cr.clip()
        _ellipse(cr, 0, 14 + 18 * m + 6, 12, 8)
        cr.set_source_rgb(1.0, 0.45, 0.52)
        cr.fill()
        cr.restore()
        cr.new_path()
        cr.move_to(-w, 14)
        cr.curve_to(-w * 0.6, 14 + 10 + 22 * m, w * 0.6, 14 + 10 + 22 * m, w, 14)
        cr.curve_to(w * 0.5, 16 + 2 * m, -w * 0.5, 16 + 2 * m, -w, 14)
        cr.close_path()
    cr.set_source_rgb(*INK)
    cr.set_line_width(4.5)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()

    # nose: a shiny button
    _ellipse(cr, 0, 2, 15, 11)
    _fill_stroke(cr, INK)
    _ellipse(cr, -4, -2, 5, 3)
    _fill_stroke(cr, (0.9, 0.9, 0.9))
    cr.restore()

    # arms in front: elbows bend downward and out
    for side, hx, hy in ((-1, pose["hlx"], pose["hly"]), (1, pose["hrx"], pose["hry"])):
        sx, sy = SHOULDER[0] * side * pose["sx"], -BALL_UP + SHOULDER[1]
        shoulder = to(sx, sy)
        paw = to(sx + side * hx, sy + hy)
        elbow, end = _two_bone(shoulder, paw, UPPER_ARM, FOREARM, 1)
        alt, _ = _two_bone(shoulder, paw, UPPER_ARM, FOREARM, -1)
        # of the two ways the elbow could bend, take the one further out and down
        mid = ((shoulder[0] + paw[0]) / 2, (shoulder[1] + paw[1]) / 2)
        score = lambda e: (e[0] - mid[0]) * side + 0.6 * (e[1] - mid[1])
        if score(alt) > score(elbow):
            elbow = alt
        _limb(cr, [shoulder, elbow, end], 26, FUR_DARK, OUTLINE)
        cr.arc(end[0], end[1], 17, 0, TAU)
        _fill_stroke(cr, FUR, OUTLINE)
        # a bright wristband
        cr.set_source_rgb(0.18, 0.64, 1.0)
        cr.set_line_width(9)
        dx, dy = end[0] - elbow[0], end[1] - elbow[1]
        dl = math.hypot(dx, dy) or 1
        px, py = end[0] - dx / dl * 18, end[1] - dy / dl * 18
        cr.move_to(px - dy / dl * 14, py + dx / dl * 14)
        cr.line_to(px + dy / dl * 14, py - dx / dl * 14)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
