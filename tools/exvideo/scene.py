"""One frame of the warm-up: the meadow, Ezhik doing the step's movement, the step's title and
the count bubble. Everything here is a pure function of the time line and the frame's time, so
frames can be drawn in any order by any number of processes.

There is no progress bar in the picture: the player shows the steps and the place on its own
slider, which also seeks. What a child follows (Ezhik, the count, the title, the well done) is
measured frame by frame (`extents`), so the player's layout can be checked against it.
"""

import math

import cairo

import hedgehog as H

WIDTH, HEIGHT = 1280, 720
FONT = "Comfortaa"

# where Ezhik stands, and how big
HERO_X, FLOOR_Y, HERO_SCALE = 600, 612, 1.0
BUBBLE_X, BUBBLE_Y, BUBBLE_R = 1068, 318, 92

# one bright colour per step, in the order of the steps
COLOURS = {
    "march": (1.00, 0.55, 0.10),
    "arms": (0.15, 0.55, 1.00),
    "squats": (0.20, 0.72, 0.30),
    "jumps": (0.95, 0.25, 0.55),
    "stretch": (0.58, 0.36, 0.95),
    "calm": (0.05, 0.68, 0.70),
}
TEXT_DARK = (0.20, 0.14, 0.33)


def ease_out_back(x):
    x = min(1.0, max(0.0, x))
    c = 1.70158
    return 1 + (c + 1) * (x - 1) ** 3 + c * (x - 1) ** 2


def rounded_rect(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def font(cr, size):
    cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)


def text_width(cr, text):
    return cr.text_extents(text).x_advance


def centred_text(cr, text, x, y, size, colour, outline=None, outline_width=0):
    """Text centred on x with its capital letters centred on y."""
    font(cr, size)
    ext = cr.text_extents(text)
    cap = cr.text_extents("H").height
    cr.move_to(x - ext.x_advance / 2, y + cap / 2)
    cr.text_path(text)
    if outline:
        cr.set_source_rgb(*outline)
        cr.set_line_width(outline_width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    cr.set_source_rgb(*colour)
    cr.fill()


# ---------------------------------------------------------------------------------------------
# The meadow: drawn once per process, painted under every frame.

def _cloud(cr, x, y, s):
    cr.set_source_rgba(1, 1, 1, 0.95)
    for dx, dy, r in ((0, 0, 34), (36, -16, 42), (78, 0, 34), (38, 10, 36)):
        cr.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
        cr.fill()


def _flower(cr, x, y, colour, s=1.0):
    cr.set_source_rgb(0.20, 0.55, 0.20)
    cr.set_line_width(4 * s)
    cr.move_to(x, y)
    cr.line_to(x, y + 26 * s)
    cr.stroke()
    cr.set_source_rgb(*colour)
    for i in range(5):
        a = i * 2 * math.pi / 5
        cr.arc(x + 9 * s * math.cos(a), y + 9 * s * math.sin(a), 7.5 * s, 0, 2 * math.pi)
        cr.fill()
    cr.set_source_rgb(1.0, 0.85, 0.2)
    cr.arc(x, y, 6 * s, 0, 2 * math.pi)
    cr.fill()


def meadow():
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
    cr = cairo.Context(surf)
    sky = cairo.LinearGradient(0, 0, 0, 470)
    sky.add_color_stop_rgb(0, 0.45, 0.78, 1.0)
    sky.add_color_stop_rgb(1, 0.80, 0.94, 1.0)
    cr.set_source(sky)
    cr.paint()

    # far hills, near hills, the lawn
    cr.move_to(0, 470)
    cr.curve_to(220, 360, 420, 420, 640, 440)
    cr.curve_to(860, 460, 1040, 360, 1280, 420)
    cr.line_to(1280, 720)
    cr.line_to(0, 720)
    cr.close_path()
    cr.set_source_rgb(0.55, 0.86, 0.45)
    cr.fill()
    cr.move_to(0, 520)
    cr.curve_to(300, 470, 520, 500, 760, 505)
    cr.curve_to(980, 510, 1120, 470, 1280, 490)
    cr.line_to(1280, 720)
    cr.line_to(0, 720)
    cr.close_path()
    lawn = cairo.LinearGradient(0, 480, 0, 720)
    lawn.add_color_stop_rgb(0, 0.42, 0.80, 0.33)
    lawn.add_color_stop_rgb(1, 0.30, 0.68, 0.25)
    cr.set_source(lawn)
    cr.fill()

    # little trees on the far hills
    for x, y, s in ((180, 420, 1.0), (250, 410, 0.8), (960, 430, 0.9), (1180, 412, 1.1)):
        cr.set_source_rgb(0.50, 0.33, 0.20)
        cr.rectangle(x - 5 * s, y - 10 * s, 10 * s, 34 * s)
        cr.fill()
        cr.set_source_rgb(0.22, 0.62, 0.28)
        cr.arc(x, y - 24 * s, 26 * s, 0, 2 * math.pi)
        cr.fill()

    # his exercise mat
    cr.save()
    cr.translate(HERO_X, FLOOR_Y + 6)
    cr.scale(210, 34)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(1.0, 0.82, 0.30)
    cr.fill()
    cr.save()
    cr.translate(HERO_X, FLOOR_Y + 6)
    cr.scale(180, 26)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(1.0, 0.90, 0.50)
    cr.fill()

    for x, y, c, s in ((90, 560, (1.0, 0.45, 0.55), 1.0), (170, 610, (0.65, 0.45, 1.0), 1.1),
                       (50, 640, (1.0, 1.0, 1.0), 0.9), (300, 585, (1.0, 0.6, 0.2), 0.8),
                       (930, 600, (1.0, 0.45, 0.55), 0.9), (1210, 560, (1.0, 1.0, 1.0), 1.0),
                       (1170, 610, (0.65, 0.45, 1.0), 1.1), (860, 625, (1.0, 0.8, 0.2), 0.8)):
        _flower(cr, x, y, c, s)
    surf.flush()
    return surf


def _sun(cr, t):
    x, y = 118, 104
    cr.save()
    cr.translate(x, y)
    cr.rotate(0.12 * math.sin(t * 0.8))  # the rays rock gently
    cr.set_source_rgb(1.0, 0.80, 0.15)
    cr.set_line_width(9)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(12):
        a = i * math.pi / 6
        cr.move_to(62 * math.cos(a), 62 * math.sin(a))
        cr.line_to(82 * math.cos(a), 82 * math.sin(a))
    cr.stroke()
    cr.restore()
    cr.arc(x, y, 50, 0, 2 * math.pi)
    cr.set_source_rgb(1.0, 0.86, 0.22)
    cr.fill()
    # a smiling sun, of course
    cr.set_source_rgb(0.75, 0.45, 0.05)
    for side in (-1, 1):
        cr.arc(x + side * 16, y - 8, 5, 0, 2 * math.pi)
        cr.fill()
    cr.set_line_width(5)
    cr.arc(x, y + 2, 20, 0.2 * math.pi, 0.8 * math.pi)
    cr.stroke()


def _clouds(cr, t):
    span = WIDTH + 320
    for x0, y, s, v in ((300, 120, 1.0, 9), (820, 70, 0.8, 6), (1150, 170, 0.65, 12)):
        x = (x0 + v * t) % span - 200
        _cloud(cr, x, y, s)


# ---------------------------------------------------------------------------------------------
# The time line: where in the video each step and each count is.

def step_at(timeline, t):
    steps = timeline["steps"]
    k = 0
    for i, s in enumerate(steps):
        if t >= s["start"]:
            k = i
    return k, steps[k]


def pose_at(timeline, t):
    _, s = step_at(timeline, t)
    u = (t - s["reps_start"]) / s["period"]
    reps_end = s["reps_start"] + s["reps"] * s["period"]
    a = H.smoothstep((t - s["start"]) / 0.8) * (1 - H.smoothstep((t - reps_end) / 0.8))
    pose = H.blend(H.rest_pose(), H.MOVES[s["move"]](u, t), a)
    if s.get("outro") is not None:
        w = H.smoothstep((t - s["outro"]) / 0.8)
        if w > 0:
            pose = H.blend(pose, H.waving(0, t), w)
    return pose


def counts_done(s, t):
    """How many counts of the step have been spoken by t, and when the last one was."""
    n, last = 0, None
    for j in range(s["reps"]):
        c = s["reps_start"] + (j + s["count_at"]) * s["period"]
        if t >= c:
            n, last = j + 1, c
    return n, last


# ---------------------------------------------------------------------------------------------
# The frame.

def _title(cr, s, index, t):
    colour = COLOURS[s["move"]]
    pop = ease_out_back((t - s["start"]) / 0.45)
    font(cr, 54)
    w = text_width(cr, s["title"]) + 150
    h = 88
    cr.save()
    cr.translate(WIDTH / 2, 24 + h / 2)
    cr.scale(0.6 + 0.4 * pop, 0.6 + 0.4 * pop)
    rounded_rect(cr, -w / 2 + 4, -h / 2 + 7, w, h, h / 2)
    cr.set_source_rgba(0.1, 0.2, 0.4, 0.18)
    cr.fill()
    rounded_rect(cr, -w / 2, -h / 2, w, h, h / 2)
    cr.set_source_rgb(1, 1, 1)
    cr.fill_preserve()
    cr.set_source_rgb(*colour)
    cr.set_line_width(7)
    cr.stroke()
    # the step's number in a coloured button at the left of the pill
    bx = -w / 2 + h / 2 + 4
    cr.arc(bx, 0, h / 2 - 13, 0, 2 * math.pi)
    cr.set_source_rgb(*colour)
    cr.fill()
    centred_text(cr, str(index + 1), bx, 0, 36, (1, 1, 1))
    centred_text(cr, s["title"], 40, 0, 54, TEXT_DARK)
    cr.restore()


def _star(cr, x, y, r, points=5, inner=0.48):
    cr.new_path()
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        cr.line_to(x + rr * math.cos(a), y + rr * math.sin(a))
    cr.close_path()


def _bubble(cr, timeline, s, t):
    colour = COLOURS[s["move"]]
    n, last = counts_done(s, t)
    pop = 1.0
    if last is not None:
        k = (t - last) / 0.35
        if k < 1:
            pop = 1 + 0.16 * math.sin(math.pi * min(1.0, k)) * (1 - k)
    appear = ease_out_back((t - s["start"] - 0.15) / 0.5)
    r = BUBBLE_R * pop * (0.5 + 0.5 * appear)
    cr.arc(BUBBLE_X + 5, BUBBLE_Y + 8, r, 0, 2 * math.pi)
    cr.set_source_rgba(0.1, 0.2, 0.4, 0.18)
    cr.fill()
    cr.arc(BUBBLE_X, BUBBLE_Y, r, 0, 2 * math.pi)
    cr.set_source_rgb(*colour)
    cr.fill_preserve()
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(9)
    cr.stroke()
    outro = s.get("outro") is not None and t >= s["outro"]
    if outro:
        _star(cr, BUBBLE_X, BUBBLE_Y + 4, r * 0.62)
        cr.set_source_rgb(1.0, 0.88, 0.25)
        cr.fill_preserve()
        cr.set_source_rgb(1, 1, 1)
        cr.set_line_width(6)
        cr.stroke()
    elif n == 0:
        # before the counting starts: how many there will be
        centred_text(cr, "\u00d7" + str(s["reps"]), BUBBLE_X, BUBBLE_Y, 70 * pop, (1, 1, 1))
    else:
        centred_text(cr, str(n), BUBBLE_X, BUBBLE_Y, 104 * pop, (1, 1, 1))

    # one dot per repetition under the bubble, filled as they are done
    reps = s["reps"]
    gap = 30 if reps <= 8 else 25
    x0 = BUBBLE_X - gap * (reps - 1) / 2
    for j in range(reps):
        cr.arc(x0 + j * gap, BUBBLE_Y + BUBBLE_R + 36, 10, 0, 2 * math.pi)
        done = j < n or outro
        cr.set_source_rgb(*(colour if done else (1, 1, 1)))
        cr.fill_preserve()
        cr.set_source_rgb(1, 1, 1) if done else cr.set_source_rgb(*colour)
        cr.set_line_width(3.5)
        cr.stroke()

    # the breathing step says which way to breathe under the dots
    if s["move"] == "calm" and not outro:
        u = (t - s["reps_start"]) / s["period"]
        if 0 <= u < reps:
            inhale = (u % 1.0) < 0.5
            word = timeline["words"]["in" if inhale else "out"]
            y = BUBBLE_Y + BUBBLE_R + 92
            font(cr, 38)
            w = text_width(cr, word) + 64
            rounded_rect(cr, BUBBLE_X - w / 2, y - 30, w, 60, 30)
            cr.set_source_rgb(1, 1, 1)
            cr.fill()
            centred_text(cr, word, BUBBLE_X, y, 38, colour)


def _confetti(cr, t, since):
    colours = [(1.0, 0.3, 0.4), (1.0, 0.8, 0.2), (0.2, 0.7, 1.0), (0.4, 0.85, 0.3),
               (0.7, 0.4, 1.0)]
    for i in range(48):
        # fixed pseudo-random lanes, speeds and spins from the index alone
        x = (i * 137.5) % WIDTH
        speed = 150 + (i * 53) % 120
        y = -30 + speed * since - (i * 71) % 300
        if y < -30 or y > HEIGHT:
            continue
        x += 24 * math.sin(since * 2 + i)
        cr.save()
        cr.translate(x, y)
        cr.rotate(since * (2 + i % 3) + i)
        cr.set_source_rgb(*colours[i % len(colours)])
        cr.rectangle(-7, -4, 14, 8)
        cr.fill()
        cr.restore()


def _well_done(cr, timeline, s, t):
    since = t - s["outro"]
    if since < 0:
        return
    _confetti(cr, t, since)
    _cheer(cr, timeline, since)


def _cheer(cr, timeline, since):
    pop = ease_out_back(since / 0.5)
    text = timeline["words"]["done"]
    cr.save()
    cr.translate(WIDTH / 2, 176)
    cr.scale(pop, pop)
    centred_text(cr, text, 0, 0, 64, (1.0, 0.85, 0.2), outline=(0.85, 0.25, 0.45),
                 outline_width=12)
    centred_text(cr, text, 0, 0, 64, (1.0, 0.88, 0.25))
    cr.restore()


def _hero(cr, timeline, t):
    cr.save()
    cr.translate(HERO_X, FLOOR_Y)
    cr.scale(HERO_SCALE, HERO_SCALE)
    H.draw(cr, pose_at(timeline, t), t)
    cr.restore()


def draw_frame(cr, background, timeline, t, preview=False):
    cr.set_source_surface(background, 0, 0)
    cr.paint()
    _sun(cr, t)
    _clouds(cr, t)
    k, s = step_at(timeline, t)
    if preview:
        # the preview is a quarter of the size: Ezhik larger, standing on the title plate
        cr.save()
        cr.translate(HERO_X, FLOOR_Y - 64)
        cr.scale(1.2, 1.2)
        H.draw(cr, pose_at(timeline, t), t)
        cr.restore()
        return
    _hero(cr, timeline, t)
    _bubble(cr, timeline, s, t)
    _title(cr, s, k, t)
    if s.get("outro") is not None:
        _well_done(cr, timeline, s, t)


def extents(timeline, t):
    """Where the parts a child follows are drawn at t, each as (x0, y0, x1, y1) in the picture's
    pixels, or None where a part is not drawn: Ezhik, the count bubble with its dots and breath
    word, the step's title and the closing well done (the confetti may go under anything)."""
    k, s = step_at(timeline, t)
    parts = {
        "ezhik": lambda cr: _hero(cr, timeline, t),
        "count": lambda cr: _bubble(cr, timeline, s, t),
        "title": lambda cr: _title(cr, s, k, t),
    }
    if s.get("outro") is not None and t >= s["outro"]:
        parts["cheer"] = lambda cr: _cheer(cr, timeline, t - s["outro"])
    found = {}
    for name, draw in parts.items():
        surface = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
        draw(cairo.Context(surface))
        x, y, w, h = surface.ink_extents()
        found[name] = (x, y, x + w, y + h) if w > 0 and h > 0 else None
    return found


class Painter:
    """Draws frames into one surface, kept for the life of a worker process."""

    def __init__(self, timeline):
        self.timeline = timeline
        self.background = meadow()
        self.surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
        self.cr = cairo.Context(self.surface)

    def frame(self, index):
        t = index / self.timeline["fps"]
        draw_frame(self.cr, self.background, self.timeline, t)
        self.surface.flush()
        return bytes(self.surface.get_data())

    def preview(self, t, title, path, size=(320, 180)):
        """The step's picture for the list: Ezhik mid-movement with the title across the
        bottom, big enough to read at its small size."""
        big = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
        cr = cairo.Context(big)
        draw_frame(cr, self.background, self.timeline, t, preview=True)
        _, s = step_at(self.timeline, t)
        colour = COLOURS[s["move"]]
        font(cr, 104)
        w = min(WIDTH - 60, text_width(cr, title) + 120)
        rounded_rect(cr, (WIDTH - w) / 2, HEIGHT - 166, w, 140, 70)
        cr.set_source_rgb(*colour)
        cr.fill_preserve()
        cr.set_source_rgb(1, 1, 1)
        cr.set_line_width(14)
        cr.stroke()
        size_pt = 104
        while size_pt > 60:
            font(cr, size_pt)
            if text_width(cr, title) <= w - 90:
                break
            size_pt -= 4
        centred_text(cr, title, WIDTH / 2, HEIGHT - 96, size_pt, (1, 1, 1))
        small = cairo.ImageSurface(cairo.FORMAT_RGB24, *size)
        sc = cairo.Context(small)
        sc.scale(size[0] / WIDTH, size[1] / HEIGHT)
        sc.set_source_surface(big, 0, 0)
        sc.get_source().set_filter(cairo.FILTER_BEST)
        sc.paint()
        small.write_to_png(str(path))
