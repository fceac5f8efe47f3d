"""Flat-colour SVG art for the demo content: mats, animals, kids, scenes and icons.

Every function returns SVG markup (a fragment or a whole document). Nothing here touches the
disk; make-demo-content renders the documents to PNG, JPEG and video frames.
"""

import math
import random

# A bright, soft palette that reads well on phones.
SKY = "#8fd3ff"
SKY_LIGHT = "#d4f0ff"
GRASS = "#7ccf5b"
GRASS_DARK = "#4fa83d"
SUN = "#ffd23f"
SUN_DARK = "#ffb703"
CREAM = "#fff7e6"
INK = "#3b2f2f"
WHITE = "#ffffff"
SKIN = "#ffd7b5"
SKIN_DARK = "#f2b58c"


def doc(width, height, body, background=None):
    bg = f'<rect width="{width}" height="{height}" fill="{background}"/>' if background else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">{bg}{body}</svg>'
    )


def f(v):
    """Numbers with two decimals at most, so the markup stays short."""
    return f"{v:.2f}".rstrip("0").rstrip(".")


def lerp(a, b, t):
    return a + (b - a) * t


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


def shade(color, amount):
    """Darkens (amount < 0) or lightens (amount > 0) a #rrggbb colour."""
    r, g, b = (int(color[i : i + 2], 16) for i in (1, 3, 5))
    if amount < 0:
        r, g, b = (int(c * (1 + amount)) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * amount) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def group(body, dx=0, dy=0, scale=1, rotate=0, opacity=None):
    t = f"translate({f(dx)} {f(dy)})"
    if rotate:
        t += f" rotate({f(rotate)})"
    if scale != 1:
        t += f" scale({f(scale)})"
    o = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f'<g transform="{t}"{o}>{body}</g>'


def circle(x, y, r, fill, extra=""):
    return f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{fill}" {extra}/>'


def ellipse(x, y, rx, ry, fill, extra=""):
    return f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" {extra}/>'


def rect(x, y, w, h, fill, r=0, extra=""):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}" {extra}/>'


def line(x1, y1, x2, y2, color, width):
    return (
        f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{color}" '
        f'stroke-width="{f(width)}" stroke-linecap="round"/>'
    )


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(width)}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def polygon(points, fill, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>'


def smile(x, y, w, color=INK, width=3):
    return path(f"M{f(x - w)} {f(y)} Q{f(x)} {f(y + w * 0.9)} {f(x + w)} {f(y)}", stroke=color, width=width)


def eye(x, y, r):
    return circle(x, y, r, INK) + circle(x + r * 0.35, y - r * 0.35, r * 0.35, WHITE)


def cheeks(x1, x2, y, r):
    return circle(x1, y, r, "#ff9aa2", 'opacity="0.7"') + circle(x2, y, r, "#ff9aa2", 'opacity="0.7"')


def sun(x, y, r, rays=12, turn=0):
    parts = []
    for i in range(rays):
        a = math.radians(turn + i * 360 / rays)
        parts.append(line(x + math.cos(a) * r * 1.25, y + math.sin(a) * r * 1.25,
                          x + math.cos(a) * r * 1.6, y + math.sin(a) * r * 1.6, SUN_DARK, r * 0.16))
    parts.append(circle(x, y, r, SUN))
    parts.append(circle(x, y, r * 0.8, "#ffe066"))
    return "".join(parts)


def sun_face(x, y, r, turn=0):
    return (sun(x, y, r, turn=turn) + eye(x - r * 0.32, y - r * 0.1, r * 0.1) + eye(x + r * 0.32, y - r * 0.1, r * 0.1)
            + smile(x, y + r * 0.22, r * 0.3, width=r * 0.07) + cheeks(x - r * 0.55, x + r * 0.55, y + r * 0.2, r * 0.12))


def cloud(x, y, s, fill=WHITE):
    return group(
        ellipse(0, 0, 60, 28, fill) + circle(-25, -12, 26, fill) + circle(12, -22, 32, fill) + circle(40, -4, 22, fill),
        x, y, s)


def flower(x, y, s, petal, center=SUN):
    body = "".join(ellipse(math.cos(math.radians(a)) * 9, math.sin(math.radians(a)) * 9, 7, 5, petal,
                           f'transform="rotate({a} {f(math.cos(math.radians(a)) * 9)} {f(math.sin(math.radians(a)) * 9)})"')
                   for a in range(0, 360, 60))
    stem = line(0, 8, 0, 34, GRASS_DARK, 3)
    return group(stem + body + circle(0, 0, 6, center), x, y, s)


def tree(x, y, s, crown="#5cbf4a"):
    return group(rect(-9, -10, 18, 60, "#a0673c", 6) + circle(0, -40, 38, crown) + circle(-26, -18, 26, crown)
                 + circle(26, -18, 26, crown) + circle(-10, -52, 16, shade(crown, 0.25)), x, y, s)


def pine(x, y, s, color="#3f9e5a"):
    return group(rect(-6, 0, 12, 26, "#8a5a32", 3) + polygon([(-34, 4), (0, -40), (34, 4)], color)
                 + polygon([(-28, -20), (0, -64), (28, -20)], shade(color, 0.12))
                 + polygon([(-20, -44), (0, -84), (20, -44)], shade(color, 0.24)), x, y, s)


# ---------------------------------------------------------------------------------------------
# Mats: puzzle tiles with a texture of bumps, one look per mat.

def tile_outline(x, y, s):
    """A puzzle tile: knobs out on the top and right, sockets in on the bottom and left."""
    k = s * 0.11  # knob radius
    a, b = s * 0.39, s * 0.61
    return (
        f"M{f(x)} {f(y)} L{f(x + a)} {f(y)} A{f(k)} {f(k)} 0 1 1 {f(x + b)} {f(y)} L{f(x + s)} {f(y)} "
        f"L{f(x + s)} {f(y + a)} A{f(k)} {f(k)} 0 1 1 {f(x + s)} {f(y + b)} L{f(x + s)} {f(y + s)} "
        f"L{f(x + b)} {f(y + s)} A{f(k)} {f(k)} 0 1 0 {f(x + a)} {f(y + s)} L{f(x)} {f(y + s)} "
        f"L{f(x)} {f(y + b)} A{f(k)} {f(k)} 0 1 0 {f(x)} {f(y + a)} Z"
    )


def _grid(x, y, s, step, jitter=0, rng=None, hexed=False):
    rows = int(s / step) + 3
    for r in range(-1, rows):
        for c in range(-1, rows):
            px = x + c * step + (step / 2 if hexed and r % 2 else 0)
            py = y + r * step * (0.87 if hexed else 1)
            if rng and jitter:
                px += rng.uniform(-jitter, jitter)
                py += rng.uniform(-jitter, jitter)
            yield px, py


def mat_texture(kind, x, y, s, rng):
    """Bumps of a mat inside the square (x, y, s); drawn under a clip of the tile."""
    out = []
    if kind == "hedgehog":
        for px, py in _grid(x, y, s, s / 9, hexed=True):
            h = s / 22
            out.append(polygon([(px - h, py + h), (px, py - h * 1.3), (px + h, py + h)], "#6b8e23"))
            out.append(polygon([(px - h * 0.3, py + h * 0.2), (px, py - h * 1.3), (px + h * 0.25, py + h * 0.4)], "#9acd32"))
    elif kind == "pebbles":
        for px, py in _grid(x, y, s, s / 6, jitter=s / 40, rng=rng):
            rx, ry = rng.uniform(s / 22, s / 15), rng.uniform(s / 28, s / 18)
            col = rng.choice(["#b8c6db", "#9fb3c8", "#d9e2ec", "#8aa1b8"])
            out.append(ellipse(px, py, rx, ry, col, f'transform="rotate({rng.randint(0, 180)} {f(px)} {f(py)})"'))
            out.append(ellipse(px - rx * 0.3, py - ry * 0.35, rx * 0.35, ry * 0.25, WHITE, 'opacity="0.6"'))
    elif kind == "grass":
        for px, py in _grid(x, y, s, s / 16, jitter=s / 60, rng=rng):
            lean = rng.uniform(-s / 40, s / 40)
            col = rng.choice(["#3fa34d", "#5cbf4a", "#8bd46e", "#2e8b57"])
            out.append(path(f"M{f(px)} {f(py + s / 24)} Q{f(px + lean)} {f(py)} {f(px + lean * 1.6)} {f(py - s / 22)}",
                            stroke=col, width=s / 120))
    elif kind == "turtle":
        for px, py in _grid(x, y, s, s / 4.2, hexed=True):
            r = s / 9
            pts = [(px + r * math.cos(math.radians(a + 30)), py + r * math.sin(math.radians(a + 30))) for a in range(0, 360, 60)]
            out.append(polygon(pts, "#8fbf3f", f'stroke="#5a8f29" stroke-width="{f(s / 60)}"'))
            out.append(circle(px, py, r * 0.45, "#a8d65a"))
    elif kind == "wave":
        for i in range(-1, 12):
            yy = y + i * s / 9
            d = f"M{f(x - s * 0.1)} {f(yy)}" + "".join(
                f" Q{f(x + (j + 0.5) * s / 4)} {f(yy + (s / 14 if j % 2 else -s / 14))} {f(x + (j + 1) * s / 4)} {f(yy)}"
                for j in range(-1, 5))
            out.append(path(d, stroke="#1e88e5" if i % 2 else "#64b5f6", width=s / 26))
            out.append(path(d, stroke=WHITE, width=s / 120, extra='opacity="0.7"'))
    elif kind == "mushroom":
        for px, py in _grid(x, y, s, s / 5.5, jitter=s / 40, rng=rng):
            r = rng.uniform(s / 18, s / 12)
            out.append(rect(px - r * 0.3, py, r * 0.6, r * 0.7, "#fff1d6", r * 0.2))
            out.append(path(f"M{f(px - r)} {f(py + r * 0.1)} A{f(r)} {f(r)} 0 0 1 {f(px + r)} {f(py + r * 0.1)} Z",
                            fill=rng.choice(["#e8573f", "#f28c28", "#d9481c"])))
            out.append(circle(px - r * 0.4, py - r * 0.35, r * 0.14, WHITE) + circle(px + r * 0.3, py - r * 0.5, r * 0.11, WHITE))
    elif kind == "sunflower":
        cx, cy = x + s / 2, y + s / 2
        for i in range(16):
            a = math.radians(i * 22.5)
            out.append(ellipse(cx + math.cos(a) * s * 0.36, cy + math.sin(a) * s * 0.36, s * 0.11, s * 0.05, "#ffc107",
                               f'transform="rotate({i * 22.5} {f(cx + math.cos(a) * s * 0.36)} {f(cy + math.sin(a) * s * 0.36)})"'))
        out.append(circle(cx, cy, s * 0.28, "#7b4a1e"))
        golden = math.pi * (3 - math.sqrt(5))
        for i in range(140):
            rr = s * 0.265 * math.sqrt(i / 140)
            out.append(circle(cx + math.cos(i * golden) * rr, cy + math.sin(i * golden) * rr, s / 90, "#c68642"))
    elif kind == "ladybug":
        for px, py in _grid(x, y, s, s / 4.5, hexed=True):
            r = s / 11
            out.append(circle(px, py, r, "#e53935") + circle(px, py, r * 0.38, INK)
                       + circle(px - r * 0.35, py - r * 0.4, r * 0.22, WHITE, 'opacity="0.55"'))
    elif kind == "honeycomb":
        for px, py in _grid(x, y, s, s / 5, hexed=True):
            r = s / 10.5
            pts = [(px + r * math.cos(math.radians(a + 30)), py + r * math.sin(math.radians(a + 30))) for a in range(0, 360, 60)]
            out.append(polygon(pts, "#ffb300", f'stroke="#e08e00" stroke-width="{f(s / 45)}"'))
            out.append(circle(px - r * 0.25, py - r * 0.25, r * 0.25, "#ffe082", 'opacity="0.8"'))
    elif kind == "strawberry":
        for px, py in _grid(x, y, s, s / 9, jitter=s / 90, rng=rng, hexed=True):
            out.append(ellipse(px, py, s / 70, s / 45, "#ffe57f", f'transform="rotate({rng.randint(-25, 25)} {f(px)} {f(py)})"'))
    elif kind == "cloud":
        for px, py in _grid(x, y, s, s / 5.2, jitter=s / 50, rng=rng, hexed=True):
            r = rng.uniform(s / 14, s / 10)
            out.append(circle(px, py, r, "#e3f2fd") + circle(px - r * 0.3, py - r * 0.3, r * 0.35, WHITE))
    elif kind == "pinecone":
        for px, py in _grid(x, y, s, s / 7, hexed=True):
            r = s / 14
            out.append(path(f"M{f(px - r)} {f(py - r * 0.4)} Q{f(px)} {f(py + r * 1.5)} {f(px + r)} {f(py - r * 0.4)} Z",
                            fill="#a1683a", stroke="#6d4423", width=s / 90))
    return "".join(out)


MAT_COLOURS = {
    "hedgehog": "#8db84a", "pebbles": "#6f8fb3", "grass": "#9ee07a", "turtle": "#6fa33a",
    "wave": "#90caf9", "mushroom": "#ffe0b2", "sunflower": "#aed581", "ladybug": "#ffcdd2",
    "honeycomb": "#ffca28", "strawberry": "#ef5350", "cloud": "#bbdefb", "pinecone": "#d7a86e",
}


def mat_tile(kind, x, y, s, seed=1):
    rng = random.Random(seed)
    base = MAT_COLOURS[kind]
    outline = tile_outline(x, y, s)
    clip = f"clip-{kind}-{seed}"
    return (
        f'<defs><clipPath id="{clip}"><path d="{outline}"/></clipPath></defs>'
        + path(tile_outline(x + s * 0.03, y + s * 0.04, s), fill="#000000", extra='opacity="0.15"')
        + path(outline, fill=base)
        + f'<g clip-path="url(#{clip})">{mat_texture(kind, x - s * 0.12, y - s * 0.12, s * 1.24, rng)}</g>'
        + path(outline, stroke=shade(base, -0.25), width=s * 0.025)
    )


def mat_picture(kind, size=400):
    """The catalogue picture of one mat: the tile on a soft round backdrop."""
    body = circle(size / 2, size / 2, size * 0.47, shade(MAT_COLOURS[kind], 0.75))
    body += mat_tile(kind, size * 0.17, size * 0.17, size * 0.62, seed=len(kind))
    return doc(size, size, body, background=CREAM)


def mat_strip(kinds, x, y, s, gap=0.0, seed=3):
    """A row of mats lying on the floor, seen a little from above."""
    out = []
    for i, kind in enumerate(kinds):
        out.append(group(mat_tile(kind, 0, 0, s, seed=seed + i), x + i * s * (1 + gap), y, 1))
    return group("".join(out), 0, 0)


def floor_mat(kind, x, y, w, h, seed=1):
    """A mat lying on the floor, squashed to w x h as if seen from a little above."""
    return f'<g transform="translate({f(x)} {f(y)}) scale({f(w / 100)} {f(h / 100)})">{mat_tile(kind, 0, 0, 100, seed)}</g>'


# ---------------------------------------------------------------------------------------------
# Animals.

def hedgehog(x, y, s):
    spikes = "".join(polygon([(math.cos(math.radians(a)) * 40, math.sin(math.radians(a)) * 34 - 4),
                              (math.cos(math.radians(a + 11)) * 62, math.sin(math.radians(a + 11)) * 52 - 4),
                              (math.cos(math.radians(a + 22)) * 40, math.sin(math.radians(a + 22)) * 34 - 4)], "#7a5230")
                     for a in range(150, 400, 18))
    body = ellipse(0, 0, 46, 36, "#a87445") + spikes + ellipse(32, 10, 26, 20, "#f3d2a2") + circle(56, 8, 6, INK)
    body += eye(34, 0, 4.5) + circle(22, 16, 5, "#ff9aa2", 'opacity="0.7"') + ellipse(-18, 34, 10, 6, "#7a5230") + ellipse(18, 34, 10, 6, "#7a5230")
    return group(body, x, y, s)


def frog(x, y, s):
    g = "#5cc24f"
    body = ellipse(0, 18, 52, 40, g) + ellipse(0, 26, 34, 24, "#b5eb8c")
    body += circle(-26, -22, 20, g) + circle(26, -22, 20, g) + circle(-26, -22, 13, WHITE) + circle(26, -22, 13, WHITE)
    body += eye(-24, -21, 7) + eye(28, -21, 7) + smile(0, 4, 22, width=3.5) + cheeks(-32, 32, 8, 6)
    body += ellipse(-44, 52, 20, 8, g) + ellipse(44, 52, 20, 8, g)
    return group(body, x, y, s)


def bear(x, y, s):
    b = "#b07845"
    body = circle(-38, -38, 18, b) + circle(38, -38, 18, b) + circle(-38, -38, 9, "#e8b98a") + circle(38, -38, 9, "#e8b98a")
    body += circle(0, 0, 52, b) + ellipse(0, 18, 24, 18, "#e8c39e") + ellipse(0, 8, 9, 6, INK)
    body += eye(-18, -10, 6) + eye(18, -10, 6) + smile(0, 20, 9, width=3) + cheeks(-30, 30, 12, 7)
    return group(body, x, y, s)


def mouse(x, y, s):
    m = "#a9b4c2"
    body = circle(-36, -30, 26, m) + circle(36, -30, 26, m) + circle(-36, -30, 16, "#ffc2d1") + circle(36, -30, 16, "#ffc2d1")
    body += ellipse(0, 4, 44, 38, m) + circle(0, 24, 7, "#ff8fab")
    body += eye(-15, -2, 5.5) + eye(15, -2, 5.5) + cheeks(-26, 26, 16, 6)
    for dy in (-4, 4):
        body += line(10, 26 + dy, 40, 22 + dy * 2, INK, 1.6) + line(-10, 26 + dy, -40, 22 + dy * 2, INK, 1.6)
    return group(body, x, y, s)


def heron(x, y, s):
    """A white heron standing on one leg."""
    body = line(0, 40, 0, 110, "#f08c3a", 5) + path("M0 74 L22 66 L16 86", stroke="#f08c3a", width=5)
    body += ellipse(0, 20, 42, 28, WHITE, f'stroke="#d0d7de" stroke-width="2"')
    body += path("M-40 16 Q-62 4 -58 34 Z", fill="#d0d7de")
    body += path("M22 8 Q40 -30 20 -50", stroke=WHITE, width=14) + circle(20, -56, 15, WHITE)
    body += polygon([(32, -60), (66, -54), (32, -50)], "#f08c3a") + eye(22, -60, 3.5)
    body += path("M10 -68 Q-2 -80 -16 -74", stroke=INK, width=3)
    return group(body, x, y, s)


def ladybug(x, y, s):
    body = circle(0, -30, 16, INK) + ellipse(0, 0, 36, 32, "#e53935") + line(0, -30, 0, 32, INK, 3)
    body += circle(-16, -6, 7, INK) + circle(16, -6, 7, INK) + circle(-12, 14, 6, INK) + circle(12, 14, 6, INK)
    body += circle(-6, -34, 4, WHITE) + circle(6, -34, 4, WHITE)
    return group(body, x, y, s)


def fox(x, y, s):
    o = "#f28c28"
    body = polygon([(-40, -20), (-28, -66), (-6, -30)], o) + polygon([(40, -20), (28, -66), (6, -30)], o)
    body += polygon([(-34, -26), (-28, -52), (-14, -32)], "#ffd8b0") + polygon([(34, -26), (28, -52), (14, -32)], "#ffd8b0")
    body += path("M-50 -18 Q0 -50 50 -18 Q40 30 0 40 Q-40 30 -50 -18 Z", fill=o)
    body += path("M-30 6 Q0 0 30 6 Q20 36 0 40 Q-20 36 -30 6 Z", fill=WHITE) + ellipse(0, 26, 7, 5, INK)
    body += eye(-18, -6, 5) + eye(18, -6, 5) + cheeks(-30, 30, 8, 5)
    return group(body, x, y, s)


def bunny(x, y, s):
    w = "#f4f1ee"
    body = ellipse(-16, -56, 11, 32, w) + ellipse(16, -56, 11, 32, w) + ellipse(-16, -54, 5, 22, "#ffc2d1") + ellipse(16, -54, 5, 22, "#ffc2d1")
    body += circle(0, 0, 36, w) + circle(0, 10, 5, "#ff8fab") + eye(-13, -4, 5) + eye(13, -4, 5) + cheeks(-22, 22, 12, 5)
    body += smile(0, 16, 6, width=2.5)
    return group(body, x, y, s)


# ---------------------------------------------------------------------------------------------
# A child drawn from a pose: angles in degrees, 0 pointing straight down, positive to the
# child's front (the right of the picture).

STAND = dict(torso=0, head=0, ls=15, le=10, rs=-15, re=-10, lh=5, lk=0, rh=-5, rk=0, lf=0, rf=0)


def pose(**changes):
    p = dict(STAND)
    p.update(changes)
    return p


def blend(a, b, t):
    return {k: lerp(a[k], b[k], t) for k in a}


def _limb(x, y, a1, l1, a2, l2):
    r1, r2 = math.radians(a1), math.radians(a1 + a2)
    x1, y1 = x + math.sin(r1) * l1, y + math.cos(r1) * l1
    return x1, y1, x1 + math.sin(r2) * l2, y1 + math.cos(r2) * l2


def kid(x, y, s, p, shirt="#4fc3f7", shorts="#3949ab", hair="#6d4c41", girl=False):
    """A child whose hips are at (x, y); the legs are about 0.9 s long."""
    t = math.radians(p["torso"])
    sx, sy = x + math.sin(t) * s * 0.64, y - math.cos(t) * s * 0.64  # neck
    out = []
    limb_w = s * 0.16
    # far limbs first, a little darker
    for side, dark in (("r", True), ("l", False)):
        hx = x + (s * 0.05 if side == "l" else -s * 0.05)
        kx, ky, fx, fy = _limb(hx, y, p[side + "h"], s * 0.46, -p[side + "k"], s * 0.44)
        leg = shade(SKIN, -0.08) if dark else SKIN
        out.append(line(hx, y, kx, ky, shade(shorts, -0.15) if dark else shorts, limb_w * 1.25))
        out.append(line(kx, ky, fx, fy, leg, limb_w))
        fa = math.radians(p[side + "f"])
        out.append(ellipse(fx + s * 0.07 * math.cos(fa), fy + s * 0.02, s * 0.11, s * 0.06, shade(leg, -0.05),
                           f'transform="rotate({f(-p[side + "f"])} {f(fx)} {f(fy)})"'))
        if side == "r":
            ex, ey, wx, wy = _limb(sx, sy + s * 0.06, p["rs"], s * 0.34, p["re"], s * 0.32)
            out.append(line(sx, sy + s * 0.06, ex, ey, shade(shirt, -0.15), limb_w))
            out.append(line(ex, ey, wx, wy, shade(SKIN, -0.08), limb_w * 0.9))
            out.append(circle(wx, wy, s * 0.075, shade(SKIN, -0.08)))
    # body and head
    out.append(line(x, y, sx, sy, shirt, s * 0.44))
    hr = s * 0.33
    ha = t + math.radians(p["head"])
    hx, hy = sx + math.sin(ha) * hr * 1.1, sy - math.cos(ha) * hr * 1.1
    head = circle(0, 0, hr, SKIN)
    head += path(f"M{f(-hr)} {f(-hr * 0.1)} Q{f(-hr * 0.9)} {f(-hr * 1.25)} {f(hr * 0.2)} {f(-hr * 1.05)} "
                 f"Q{f(hr * 1.1)} {f(-hr * 0.9)} {f(hr * 0.95)} {f(-hr * 0.25)} Q{f(hr * 0.3)} {f(-hr * 0.7)} "
                 f"{f(-hr)} {f(-hr * 0.1)} Z", fill=hair)
    if girl:
        head += circle(-hr * 1.05, -hr * 0.2, hr * 0.32, hair) + circle(-hr * 1.2, -hr * 0.1, hr * 0.12, "#ff6f91")
    head += eye(hr * 0.38, -hr * 0.05, hr * 0.11) + smile(hr * 0.45, hr * 0.3, hr * 0.22, width=hr * 0.08)
    head += circle(hr * 0.62, hr * 0.22, hr * 0.13, "#ff9aa2", 'opacity="0.7"')
    # near arm over the body, head over everything
    ex, ey, wx, wy = _limb(sx, sy + s * 0.06, p["ls"], s * 0.34, p["le"], s * 0.32)
    out.append(line(sx, sy + s * 0.06, ex, ey, shirt, limb_w))
    out.append(line(ex, ey, wx, wy, SKIN, limb_w * 0.9))
    out.append(circle(wx, wy, s * 0.075, SKIN))
    out.append(group(head, hx, hy, 1, math.degrees(ha)))
    return "".join(out)


def ground_y_of(s, p):
    """How far below the hips the lowest foot is, so a pose can stand on a floor line."""
    lows = []
    for side in ("l", "r"):
        _, _, _, fy = _limb(0, 0, p[side + "h"], s * 0.46, -p[side + "k"], s * 0.44)
        lows.append(fy)
    return max(lows) + s * 0.06


def kid_on(x, floor, s, p, **look):
    return kid(x, floor - ground_y_of(s, p), s, p, **look)


# ---------------------------------------------------------------------------------------------
# Scenes.

def meadow(width, height, seed=7, horizon=0.62, sun_at=(0.83, 0.2)):
    """Sky, sun, clouds and rolling hills with flowers: the menu background and game scenes.
    sun_at is where the sun stands, as shares of the width and height."""
    rng = random.Random(seed)
    h0 = height * horizon
    out = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{SKY}"/><stop offset="1" stop-color="{SKY_LIGHT}"/></linearGradient></defs>',
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
        sun_face(width * sun_at[0], height * sun_at[1], height * 0.09),
    ]
    for i in range(4):  # clouds keep clear of the sun
        cx = width * (0.08 + i * 0.17) + rng.uniform(-20, 20)
        cy = height * rng.uniform(0.1, 0.3)
        if abs(cx - width * sun_at[0]) < height * 0.2:
            cx += height * 0.4
        out.append(cloud(cx, cy, height / 700 * rng.uniform(0.8, 1.3)))
    out.append(path(f"M0 {f(h0)} Q{f(width * 0.25)} {f(h0 - height * 0.14)} {f(width * 0.5)} {f(h0 - height * 0.02)} "
                    f"T{f(width)} {f(h0 - height * 0.06)} L{f(width)} {f(height)} L0 {f(height)} Z", fill="#a5dc86"))
    for i in range(7):
        out.append(tree(width * (0.04 + i * 0.155) + rng.uniform(-20, 20), h0 - height * rng.uniform(0.02, 0.07),
                        height / 900 * rng.uniform(0.8, 1.1), rng.choice(["#5cbf4a", "#4caf50", "#66bb6a"])))
    out.append(path(f"M0 {f(h0 + height * 0.06)} Q{f(width * 0.3)} {f(h0 - height * 0.02)} {f(width * 0.6)} "
                    f"{f(h0 + height * 0.05)} T{f(width)} {f(h0 + height * 0.02)} L{f(width)} {f(height)} L0 {f(height)} Z",
                    fill=GRASS))
    for _ in range(int(width / 28)):
        fx, fy = rng.uniform(0, width), rng.uniform(h0 + height * 0.1, height * 0.98)
        out.append(flower(fx, fy, height / 900 * rng.uniform(0.8, 1.4),
                          rng.choice(["#ff6f91", "#ffffff", "#ffd23f", "#b388ff", "#ff8a65"])))
    return "".join(out)


def room(width, height, wall="#fff3e0", floor="#f3d9b1", seed=1):
    """A bright children's room: wall with a window and bunting, a wooden floor."""
    rng = random.Random(seed)
    fy = height * 0.64
    out = [rect(0, 0, width, fy, wall), rect(0, fy, width, height - fy, floor)]
    for i in range(9):
        out.append(line(0, fy + (height - fy) * (i + 1) / 9 * 0.999, width, fy + (height - fy) * (i + 1) / 9, shade(floor, -0.07), 2))
    wx, ww = width * 0.62, width * 0.26
    out.append(rect(wx - 8, height * 0.08 - 8, ww + 16, height * 0.34 + 16, WHITE, 10))
    out.append(rect(wx, height * 0.08, ww, height * 0.34, SKY, 6))
    out.append(group(sun(0, 0, 18), wx + ww * 0.75, height * 0.16))
    out.append(cloud(wx + ww * 0.3, height * 0.3, 0.35))
    out.append(line(wx + ww / 2, height * 0.08, wx + ww / 2, height * 0.42, WHITE, 6))
    flags = ["#ff6f91", "#ffd23f", "#4fc3f7", "#7ccf5b", "#b388ff"]
    out.append(path(f"M0 {f(height * 0.05)} Q{f(width * 0.3)} {f(height * 0.16)} {f(width * 0.56)} {f(height * 0.05)}", stroke="#c9a27e", width=2))
    for i in range(8):
        t = (i + 0.5) / 8
        px = t * width * 0.56
        py = height * 0.05 + math.sin(t * math.pi) * height * 0.055
        out.append(polygon([(px - 11, py), (px + 11, py), (px, py + 24)], flags[i % len(flags)]))
    out.append(ellipse(width * 0.15, height * 0.58, 30, 8, shade(wall, -0.08)))
    out.append(rect(width * 0.15 - 22, height * 0.44, 44, height * 0.14, "#ffb74d", 8))
    out.append(circle(width * 0.15, height * 0.43, 12, "#81c784"))
    # a rug of colour under the window, a different one in each room
    out.append(ellipse(width * 0.78, fy + (height - fy) * 0.2, width * 0.16, (height - fy) * 0.08, rng.choice(flags), 'opacity="0.25"'))
    return "".join(out)


def step_badge(x, y, n, r=26, color="#ff6f91"):
    return (circle(x, y, r + 4, WHITE) + circle(x, y, r, color)
            + f'<text x="{f(x)}" y="{f(y + r * 0.36)}" font-family="DejaVu Sans" font-weight="bold" '
              f'font-size="{f(r * 1.05)}" fill="{WHITE}" text-anchor="middle">{n}</text>')


def card(size, colour, body):
    """A square card picture: a coloured rounded backdrop and the art on it."""
    return doc(size, size, rect(0, 0, size, size, colour, size * 0.12) + body)


def footprint(x, y, s, fill="#ff8a65", rotate=0):
    body = ellipse(0, 0, 14, 22, fill) + ellipse(0, 30, 11, 13, fill)
    for i, (tx, ty, r) in enumerate([(-12, -27, 5.5), (-3, -32, 5), (6, -31, 4.5), (13, -26, 4), (18, -19, 3.5)]):
        body += circle(tx, ty, r, fill)
    return group(body, x, y, s, rotate)


def massage_ball(x, y, r, fill="#ff7043", turn=0):
    out = [circle(x, y, r, fill)]
    for i in range(20):
        a = math.radians(turn + i * 137.5)
        rr = r * math.sqrt((i + 0.5) / 20) * 0.92
        out.append(circle(x + math.cos(a) * rr, y + math.sin(a) * rr, r * 0.1, shade(fill, 0.3)))
    out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.2, WHITE, 'opacity="0.5"'))
    return "".join(out)


def chest(x, y, s, open_lid=True):
    wood, band = "#b5651d", "#ffca28"
    body = ""
    if open_lid:
        # the inside of the open lid, leaning back, then the treasure peeking over the rim
        body += path("M-84 -8 L-72 -86 Q0 -104 72 -86 L84 -8 Z", fill=shade(wood, -0.3))
        body += path("M-72 -86 Q0 -104 72 -86", stroke=band, width=10)
        body += circle(-44, -12, 18, "#ffd54f") + circle(-12, -20, 20, "#ffe082") + circle(24, -14, 17, "#ffca28")
        body += circle(52, -10, 14, "#ffd54f")
        body += polygon([(30, -24), (44, -52), (58, -24)], "#4fc3f7") + polygon([(-66, -16), (-56, -44), (-46, -16)], "#ff6f91")
    else:
        body += path("M-80 -10 Q0 -70 80 -10 Z", fill=shade(wood, 0.12))
    body += rect(-80, -10, 160, 90, wood, 14) + rect(-80, 12, 160, 12, band)
    body += rect(-14, -4, 28, 40, band, 5) + circle(0, 14, 6, "#8d6e63")
    for bx in (-60, 60):
        body += rect(bx - 6, -10, 12, 90, shade(wood, -0.15), 4)
    return group(body, x, y, s)


def rainbow(x, y, r, width):
    colours = ["#ff5252", "#ffa726", "#ffee58", "#66bb6a", "#42a5f5", "#7e57c2"]
    return "".join(path(f"M{f(x - r + i * width)} {f(y)} A{f(r - i * width)} {f(r - i * width)} 0 0 1 {f(x + r - i * width)} {f(y)}",
                        stroke=c, width=width) for i, c in enumerate(colours))


def moon(x, y, r):
    return (circle(x, y, r, "#fff59d") + circle(x + r * 0.45, y - r * 0.2, r * 0.85, "#283593")
            + circle(x - r * 0.45, y + r * 0.25, r * 0.12, "#fff176"))


def star(x, y, r, fill="#fff59d", turn=0):
    pts = []
    for i in range(10):
        a = math.radians(turn - 90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    return polygon(pts, fill)


def bubble(x, y, r):
    return (circle(x, y, r, "#e1f5fe", f'opacity="0.75" stroke="#81d4fa" stroke-width="{f(max(1.5, r * 0.08))}"')
            + circle(x - r * 0.35, y - r * 0.35, r * 0.22, WHITE))


def lily_pad(x, y, rx, ry):
    """A round leaf with its notch towards the upper right."""
    a1, a2 = math.radians(-35), math.radians(-5)
    return path(f"M{f(x)} {f(y)} L{f(x + rx * math.cos(a1))} {f(y + ry * math.sin(a1))} "
                f"A{f(rx)} {f(ry)} 0 1 0 {f(x + rx * math.cos(a2))} {f(y + ry * math.sin(a2))} Z",
                fill="#66bb6a", stroke="#388e3c", width=2)



def cat_sleeping(x, y, s):
    c = "#ffb74d"
    body = ellipse(0, 0, 60, 30, c) + path("M50 10 Q90 20 70 -20", stroke=c, width=12)
    body += circle(-48, -8, 26, c) + polygon([(-70, -20), (-66, -46), (-52, -30)], c) + polygon([(-40, -30), (-30, -48), (-26, -24)], c)
    body += path("M-60 -8 Q-55 -3 -50 -8", stroke=INK, width=2.5) + path("M-42 -8 Q-37 -3 -32 -8", stroke=INK, width=2.5)
    body += ellipse(-46, 2, 4, 3, "#ff8fab")
    for i, (zx, zy, zs) in enumerate([(-20, -50, 14), (-2, -72, 18), (20, -98, 22)]):
        body += (f'<text x="{zx}" y="{zy}" font-family="DejaVu Sans" font-weight="bold" font-size="{zs}" '
                 f'fill="#7e57c2">z</text>')
    return group(body, x, y, s)


def scarf(x, y, s, colour="#ff6f91", hang=0.0):
    """A light scarf lying on the floor (hang 0) or hanging from a toe (hang 1)."""
    h = lerp(10, 60, hang)
    body = path(f"M-40 0 Q-20 {f(-14 + hang * 10)} 0 0 Q20 {f(14 - hang * 10)} 40 0 L{f(30 - hang * 25)} {f(h)} "
                f"Q0 {f(h + 12)} {f(-30 + hang * 25)} {f(h)} Z", fill=colour)
    body += path(f"M-20 {f(h * 0.4)} L20 {f(h * 0.4)}", stroke=WHITE, width=3, extra='opacity="0.6"')
    return group(body, x, y, s)


def toy_box(x, y, s):
    return group(rect(-50, -40, 100, 60, "#4fc3f7", 10) + rect(-50, -40, 100, 14, "#29b6f6", 6)
                 + star(0, -6, 14, "#fff59d"), x, y, s)


def small_chair(x, y, s):
    wood = "#8d6e63"
    return group(rect(-40, -50, 80, 12, wood, 4) + rect(-36, -40, 10, 40, shade(wood, -0.15), 3)
                 + rect(26, -40, 10, 40, shade(wood, -0.15), 3) + rect(-44, -110, 12, 66, wood, 4), x, y, s)


def sponge(x, y, s):
    return group(rect(-34, -20, 68, 40, "#ffee58", 10) + rect(-34, -20, 68, 12, "#66bb6a", 6)
                 + circle(-14, 6, 4, "#fbc02d") + circle(10, 10, 3, "#fbc02d") + circle(18, 0, 3.5, "#fbc02d"), x, y, s)
