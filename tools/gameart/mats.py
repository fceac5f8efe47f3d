"""The eight massage-mat tiles, 384 x 384, seen from above: one puzzle-tile outline (knobs out at
the top and right, sockets in at the bottom and left, as the tiles join on the floor), a little
edge of thickness under it, a thin darker outline, and the bright texture of its kind inside."""

import math
import random

from .common import INK, WHITE, circle, doc, ellipse, f, path, polygon, rect, shade, soft_shadow

SIZE = 384
X0, Y0, S = 30, 54, 300  # the tile's square; the knobs reach 33 px beyond it

MATS = {
    # id: (base colour, texture)
    "spiky": ("#3CC3B0", "spiky"),
    "pebbles": ("#9DBDE0", "pebbles"),
    "grass": ("#5DBB63", "grass"),
    "wave": ("#4FB3EA", "wave"),
    "mushroom": ("#FFE6B8", "mushroom"),
    "sunflower": ("#8ED66B", "sunflower"),
    "ladybug": ("#BDEB9A", "ladybug"),
    "cone": ("#E9C48B", "cone"),
}


def outline(x, y, s):
    k = s * 0.11
    a, b = s * 0.39, s * 0.61
    return (f"M{f(x)} {f(y)} L{f(x + a)} {f(y)} A{f(k)} {f(k)} 0 1 1 {f(x + b)} {f(y)} L{f(x + s)} {f(y)} "
            f"L{f(x + s)} {f(y + a)} A{f(k)} {f(k)} 0 1 1 {f(x + s)} {f(y + b)} L{f(x + s)} {f(y + s)} "
            f"L{f(x + b)} {f(y + s)} A{f(k)} {f(k)} 0 1 0 {f(x + a)} {f(y + s)} L{f(x)} {f(y + s)} "
            f"L{f(x)} {f(y + b)} A{f(k)} {f(k)} 0 1 0 {f(x)} {f(y + a)} Z")


def grid(step, hexed=False, jitter=0.0, rng=None):
    """Points over the tile and a little beyond (the clip trims them)."""
    rows = int((S + 80) / (step * (0.87 if hexed else 1))) + 2
    cols = int((S + 80) / step) + 2
    for r in range(rows):
        for c in range(cols):
            px = X0 - 40 + c * step + (step / 2 if hexed and r % 2 else 0)
            py = Y0 - 40 + r * step * (0.87 if hexed else 1)
            if rng and jitter:
                px += rng.uniform(-jitter, jitter)
                py += rng.uniform(-jitter, jitter)
            yield px, py


def spiky(rng, base):
    """Rows of little spiky domes, like a hedgehog's back."""
    out = []
    dark, light = shade(base, -0.3), shade(base, 0.45)
    for px, py in grid(54, hexed=True):
        r = 21
        spikes = []
        for i in range(10):
            a = math.radians(i * 36)
            rr = r if i % 2 == 0 else r * 0.62
            spikes.append((px + math.cos(a) * rr, py + math.sin(a) * rr))
        out.append(circle(px + 2, py + 3, r * 0.85, dark, 'opacity="0.45"'))
        out.append(polygon(spikes, "#178F80", 'stroke="#178F80" stroke-width="3" stroke-linejoin="round"'))
        out.append(circle(px, py, r * 0.5, light) + circle(px - 4, py - 4, r * 0.2, WHITE, 'opacity="0.8"'))
    return "".join(out)


def pebbles(rng, base):
    out = []
    for px, py in grid(54, jitter=10, rng=rng):
        rx, ry = rng.uniform(19, 25), rng.uniform(14, 19)
        col = rng.choice(["#E9EEF5", "#C9D6E6", "#F6F1E7", "#B7C7DA", "#DCE6F2"])
        turn = f'transform="rotate({rng.randint(0, 180)} {f(px)} {f(py)})"'
        out.append(ellipse(px + 2, py + 4, rx, ry, shade(base, -0.3), 'opacity="0.5" ' + turn))
        out.append(ellipse(px, py, rx, ry, col, turn))
        out.append(ellipse(px - rx * 0.3, py - ry * 0.35, rx * 0.38, ry * 0.24, WHITE, 'opacity="0.8"'))
    return "".join(out)


def grass(rng, base):
    out = []
    for px, py in grid(17, jitter=6, rng=rng):
        lean = rng.uniform(-9, 9)
        col = rng.choice(["#3FA34D", "#7BD389", "#A6E07A", "#2E8B57", "#8BD46E"])
        out.append(path(f"M{f(px)} {f(py + 12)} Q{f(px + lean * 0.4)} {f(py)} {f(px + lean)} {f(py - 12)}", stroke=col, width=5))
    return "".join(out)


def wave(rng, base):
    out = []
    for i in range(-1, 12):
        yy = Y0 - 30 + i * 34
        d = f"M{X0 - 60} {yy}" + "".join(
            f" Q{f(X0 - 40 + (j + 0.5) * 50)} {f(yy + (20 if j % 2 else -20))} {f(X0 - 40 + (j + 1) * 50)} {yy}" for j in range(-1, 9))
        out.append(path(d, stroke="#2A7FD4" if i % 2 else "#8FD6FF", width=14))
        out.append(path(d, stroke=WHITE, width=4, extra='opacity="0.7" transform="translate(0 -4)"'))
    return "".join(out)


def mushroom(rng, base):
    out = []
    for px, py in grid(64, hexed=True, jitter=6, rng=rng):
        r = rng.uniform(20, 25)
        out.append(rect(px - r * 0.32, py, r * 0.64, r * 0.8, "#FFF8EC", r * 0.22,
                        f'stroke="{shade(base, -0.25)}" stroke-width="2"'))
        cap = rng.choice(["#FF5A5F", "#FF7A45", "#E8453C"])
        out.append(path(f"M{f(px - r)} {f(py + r * 0.12)} A{f(r)} {f(r)} 0 0 1 {f(px + r)} {f(py + r * 0.12)} Z", fill=cap))
        out.append(circle(px - r * 0.42, py - r * 0.3, r * 0.16, WHITE) + circle(px + r * 0.28, py - r * 0.56, r * 0.13, WHITE)
                   + circle(px + r * 0.55, py - r * 0.1, r * 0.1, WHITE))
    return "".join(out)


def sunflower(rng, base):
    """One big sunflower in the middle and leaves at the corners."""
    out = []
    cx, cy = X0 + S / 2, Y0 + S / 2
    for x, y, a in ((X0 + 20, Y0 + 20, 45), (X0 + S - 20, Y0 + 20, 135), (X0 + S - 20, Y0 + S - 20, 225), (X0 + 20, Y0 + S - 20, 315)):
        out.append(ellipse(x, y, 60, 26, "#4FA83D", f'transform="rotate({a} {f(x)} {f(y)})"'))
    for ring, (reach, length, colour) in enumerate(((112, 46, "#FFB300"), (100, 42, "#FFD23F"))):
        for i in range(16):
            a = i * 22.5 + ring * 11.25
            r = math.radians(a)
            x, y = cx + math.cos(r) * reach, cy + math.sin(r) * reach
            out.append(ellipse(x, y, length, 17, colour, f'transform="rotate({f(a)} {f(x)} {f(y)})"'))
    out.append(circle(cx, cy, 80, "#7B4A1E"))
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(150):
        rr = 74 * math.sqrt((i + 0.5) / 150)
        out.append(circle(cx + math.cos(i * golden) * rr, cy + math.sin(i * golden) * rr, 3.6, "#C68642"))
    return "".join(out)


def ladybug(rng, base):
    out = []
    for px, py in grid(74, hexed=True):
        a = rng.uniform(-30, 30)
        bug = (ellipse(0, 3, 27, 24, shade(base, -0.3), 'opacity="0.5"')
               + circle(0, -22, 12, INK) + circle(-5, -28, 3, WHITE) + circle(5, -28, 3, WHITE)
               + ellipse(0, 0, 26, 24, "#E53935")
               + path("M0 -23 V24", stroke=INK, width=3.5)
               + circle(-12, -6, 5.5, INK) + circle(12, -6, 5.5, INK) + circle(-11, 11, 5, INK) + circle(11, 11, 5, INK)
               + ellipse(-10, -14, 6, 3.5, WHITE, 'opacity="0.6"'))
        out.append(f'<g transform="translate({f(px)} {f(py)}) rotate({f(a)})">{bug}</g>')
    return "".join(out)


def cone(rng, base):
    """Pine cones lying every which way, their scales in rows."""
    out = []
    for px, py in grid(70, hexed=True, jitter=5, rng=rng):
        a = rng.uniform(0, 180)
        parts = [ellipse(2, 4, 20, 32, shade(base, -0.35), 'opacity="0.5"'), ellipse(0, 0, 20, 32, "#8A5528")]
        for row in range(5):
            yy = -22 + row * 11
            w = 18 - abs(row - 2) * 3
            for k in (-1, 0, 1):
                parts.append(path(f"M{f(k * w * 0.6 - 5)} {f(yy)} Q{f(k * w * 0.6)} {f(yy + 9)} {f(k * w * 0.6 + 5)} {f(yy)}",
                                  fill="#B9773A", stroke="#6D4423", width=1.6))
        parts.append(rect(-3, -40, 6, 10, "#6D4423", 3))
        out.append(f'<g transform="translate({f(px)} {f(py)}) rotate({f(a)})">{"".join(parts)}</g>')
    return "".join(out)


TEXTURES = {"spiky": spiky, "pebbles": pebbles, "grass": grass, "wave": wave, "mushroom": mushroom,
            "sunflower": sunflower, "ladybug": ladybug, "cone": cone}


def tile(kind):
    base, texture = MATS[kind]
    rng = random.Random(sum(map(ord, kind)))
    shape = outline(X0, Y0, S)
    edge = shade(base, -0.3)
    return doc(SIZE, SIZE,
               f'<defs>{soft_shadow("tile-shadow", 5, 0.22, 5)}<clipPath id="tile"><path d="{shape}"/></clipPath></defs>'
               + '<g filter="url(#tile-shadow)">'
               + f'<g transform="translate(0 9)">{path(shape, fill=edge, stroke=edge, width=6)}</g>'
               + path(shape, fill=base)
               + f'<g clip-path="url(#tile)">{TEXTURES[texture](rng, base)}'
               # the light falls from the top left: a soft sheen along the top, a shade along the bottom
               + path(f"M{X0} {Y0 + S - 22} H{X0 + S} V{Y0 + S + 40} H{X0} Z", fill=INK, extra='opacity="0.08"')
               + "</g>"
               + path(shape, stroke=edge, width=6)
               + path(f"M{X0 + 16} {Y0 + 6} H{X0 + S * 0.32}", stroke=WHITE, width=6, extra='opacity="0.55"')
               + "</g>")
