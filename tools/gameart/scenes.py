"""The two games' backgrounds: a cosy children's room and a sunny forest clearing.

Each is drawn in the frame of a 2560 x 1440 picture, 128 units a world unit, whose middle
2276 x 1280 is the start view on a 16:9 screen; the floor and the grass take its lower half, where
the animals stand. The picture goes on past that frame, 256 units left and right and 450 up and
down (the wall or the sky above, the floor or the meadow below, more of the room at the sides),
because other screens see more of it: a 21:9 phone a wider start view, a square screen a taller
one (the start view is as wide as on 16:9 there, so it is as tall as it is wide), and a camera
close to an animal a taller one again. So whatever the shape, the screen shows only room. The
whole is rendered at 112 pixels a world unit, 2688 x 2048 (24 x 18.3 world units). There are no
animals and no words in either picture.
"""

import math
import random

from .common import (INK, WHITE, circle, doc, ellipse, f, group, line, linear, path, polygon, radial, rect, shade,
                     shine)

W, H = 2560, 1440
# The reach of the picture past the 16:9 frame, in the frame's units, and its pixels.
EXTEND_X = 256
PIXELS_W, PIXELS_H = 2688, 2048
SCALE = PIXELS_W / (W + 2 * EXTEND_X)
EXTEND_Y = (PIXELS_H / SCALE - H) / 2
X0, X1 = -EXTEND_X, W + EXTEND_X
Y0, Y1 = -EXTEND_Y, H + EXTEND_Y


def wide_doc(body):
    """The picture: the frame's coordinates with the reach around them, at 112 pixels a world unit."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PIXELS_W}" height="{PIXELS_H}" '
            f'viewBox="{f(X0)} {f(Y0)} {f(X1 - X0)} {f(Y1 - Y0)}">{body}</svg>')


def cloud(x, y, s, fill=WHITE, opacity=1.0):
    return group(ellipse(0, 0, 120, 46, fill) + circle(-56, -20, 52, fill) + circle(18, -46, 66, fill)
                 + circle(80, -10, 44, fill), x, y, s, opacity=opacity)


def sun(x, y, r, rays=12):
    out = [circle(x, y, r * 2.2, "url(#sun-glow)")]
    for i in range(rays):
        a = math.radians(i * 360 / rays)
        out.append(line(x + math.cos(a) * r * 1.25, y + math.sin(a) * r * 1.25,
                        x + math.cos(a) * r * 1.55, y + math.sin(a) * r * 1.55, "#FFC23A", r * 0.14))
    out.append(circle(x, y, r, "#FFD23F") + circle(x, y, r * 0.8, "#FFE27A"))
    return "".join(out)


SUN_GLOW = radial("sun-glow", [(0, "#FFF6C8", 0.9), (1, "#FFF6C8", 0)])

# ---------------------------------------------------------------------------------------------
# The room.

TOY_COLOURS = ["#FF6B9D", "#FFD23F", "#3A86FF", "#7BD389", "#9B5DE5", "#FF9F1C", "#2EC4B6"]
WOOD = "#C98B56"


def books(x, y, width, rng, max_h=130):
    """A row of books standing on a shelf whose top is at y."""
    out, bx = [], x
    while bx < x + width - 30:
        w, h = rng.uniform(26, 44), rng.uniform(max_h * 0.7, max_h)
        c = rng.choice(TOY_COLOURS)
        if rng.random() < 0.15 and bx + h < x + width:  # one lying down now and then
            out.append(rect(bx, y - w, h, w, c, 5) + rect(bx + 14, y - w, 8, w, shade(c, 0.4)))
            bx += h + 6
            continue
        out.append(rect(bx, y - h, w, h, c, 5))
        out.append(rect(bx, y - h + 18, w, 8, shade(c, 0.4)) + rect(bx, y - 30, w, 6, shade(c, -0.15)))
        bx += w + rng.uniform(2, 6)
    return "".join(out)


def blocks(x, y, s):
    """Three toy blocks stacked, with a plain dot or star on each instead of letters."""
    out = []
    for i, (dx, dy, c) in enumerate(((0, 0, "#FF6B9D"), (s * 1.04, 0, "#3A86FF"), (s * 0.52, -s * 1.0, "#FFD23F"))):
        bx, by = x + dx, y + dy - s
        out.append(rect(bx, by, s, s, c, s * 0.14) + rect(bx + s * 0.12, by + s * 0.12, s * 0.76, s * 0.76, shade(c, 0.3), s * 0.1))
        out.append(circle(bx + s / 2, by + s / 2, s * 0.2, WHITE, 'opacity="0.9"') if i != 2
                   else polygon_star(bx + s / 2, by + s / 2, s * 0.26, WHITE))
    return "".join(out)


def polygon_star(x, y, r, fill, inner=0.48):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * inner
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    return polygon(pts, fill, f'stroke="{fill}" stroke-width="{f(r * 0.18)}" stroke-linejoin="round"')


def ball(x, y, r):
    return (circle(x, y, r, "#FF6B9D")
            + path(f"M{f(x - r)} {f(y)} Q{f(x)} {f(y - r * 0.5)} {f(x + r)} {f(y)}", stroke=WHITE, width=r * 0.22)
            + path(f"M{f(x - r * 0.95)} {f(y + r * 0.3)} Q{f(x)} {f(y - r * 0.1)} {f(x + r * 0.95)} {f(y + r * 0.3)}",
                   stroke="#FFD23F", width=r * 0.2)
            + circle(x - r * 0.35, y - r * 0.4, r * 0.2, WHITE, 'opacity="0.6"'))


def stacker(x, y, s):
    """A ring-stacking toy: rings getting smaller up a pole."""
    out = [rect(x - s * 0.08, y - s * 1.7, s * 0.16, s * 1.6, "#E0A46A", s * 0.08),
           ellipse(x, y - s * 0.05, s * 0.7, s * 0.12, WOOD)]
    for i, c in enumerate(["#FF6B9D", "#FF9F1C", "#FFD23F", "#7BD389", "#3A86FF"]):
        w = s * (0.62 - i * 0.09)
        yy = y - s * 0.22 - i * s * 0.26
        out.append(rect(x - w, yy - s * 0.13, 2 * w, s * 0.26, c, s * 0.13))
    out.append(circle(x, y - s * 1.64, s * 0.14, "#9B5DE5"))
    return "".join(out)


def plant(x, y, s):
    leaves = "".join(ellipse(x + math.sin(math.radians(a)) * s * 0.5, y - s * 0.9 - math.cos(math.radians(a)) * s * 0.45,
                             s * 0.18, s * 0.46, "#5DBB63" if i % 2 else "#7BD389",
                             f'transform="rotate({a} {f(x + math.sin(math.radians(a)) * s * 0.5)} '
                             f'{f(y - s * 0.9 - math.cos(math.radians(a)) * s * 0.45)})"')
                     for i, a in enumerate(range(-60, 61, 24)))
    pot = path(f"M{f(x - s * 0.42)} {f(y - s * 0.62)} H{f(x + s * 0.42)} L{f(x + s * 0.32)} {f(y)} H{f(x - s * 0.32)} Z",
               fill="#FF9F6B") + rect(x - s * 0.48, y - s * 0.7, s * 0.96, s * 0.16, "#F28452", s * 0.05)
    return leaves + pot


def boat(x, y, s):
    return (path(f"M{f(x - s)} {f(y - s * 0.4)} H{f(x + s)} L{f(x + s * 0.7)} {f(y)} H{f(x - s * 0.7)} Z", fill="#3A86FF")
            + rect(x - s * 0.04, y - s * 1.6, s * 0.08, s * 1.2, "#8D6E63")
            + polygon([(x + s * 0.08, y - s * 1.5), (x + s * 0.08, y - s * 0.55), (x + s * 0.8, y - s * 0.55)], "#FFFFFF")
            + polygon([(x - s * 0.08, y - s * 1.3), (x - s * 0.08, y - s * 0.55), (x - s * 0.6, y - s * 0.55)], "#FFD23F"))


def shelf(x, y, w, board=WOOD):
    """A wall shelf whose top is at y, on two little brackets."""
    return (rect(x + 40, y + 22, 18, 40, shade(board, -0.2), 6) + rect(x + w - 58, y + 22, 18, 40, shade(board, -0.2), 6)
            + rect(x, y, w, 28, board, 8) + rect(x, y + 20, w, 8, shade(board, -0.15), 4))


def window(x, y, w, h):
    sky = linear("window-sky", [(0, "#7CC8F8"), (1, "#CDEFFF")])
    out = [f"<defs>{sky}<clipPath id='window-glass'><rect x='{x}' y='{y}' width='{w}' height='{h}' rx='24'/></clipPath></defs>",
           rect(x - 34, y - 34, w + 68, h + 68, "#FFFFFF", 40),
           rect(x - 34, y - 34, w + 68, h + 68, "none", 40, f'stroke="{shade("#FFF1DC", -0.12)}" stroke-width="6"'),
           f'<g clip-path="url(#window-glass)">',
           rect(x, y, w, h, "url(#window-sky)"),
           sun(x + w * 0.76, y + h * 0.24, 52),
           cloud(x + w * 0.26, y + h * 0.3, 0.8), cloud(x + w * 0.62, y + h * 0.5, 0.55, opacity=0.9),
           path(f"M{x} {y + h * 0.78} Q{x + w * 0.3} {y + h * 0.6} {x + w * 0.6} {y + h * 0.74} T{x + w} {y + h * 0.7} V{y + h} H{x} Z",
                fill="#A5DC86"),
           circle(x + w * 0.18, y + h * 0.7, 70, "#6CC24A") + circle(x + w * 0.1, y + h * 0.76, 56, "#5DB33E")
           + rect(x + w * 0.16, y + h * 0.76, 18, 80, "#A0673C", 6),
           path(f"M{x} {y + h * 0.9} Q{x + w * 0.5} {y + h * 0.8} {x + w} {y + h * 0.88} V{y + h} H{x} Z", fill="#7CCF5B"),
           "</g>",
           rect(x + w / 2 - 14, y, 28, h, "#FFFFFF"), rect(x, y + h * 0.46 - 14, w, 28, "#FFFFFF"),
           # glints on the glass
           path(f"M{x + 40} {y + 150} L{x + 130} {y + 60}", stroke=WHITE, width=14, extra='opacity="0.5"'),
           path(f"M{x + 40} {y + 200} L{x + 80} {y + 160}", stroke=WHITE, width=10, extra='opacity="0.5"'),
           rect(x - 70, y + h + 20, w + 140, 40, "#FFFFFF", 14), rect(x - 60, y + h + 52, w + 120, 12, "#E9DCCB", 6)]
    return "".join(out)


def curtain(x, top, w, h, side, colour="#FF8FAB"):
    """A curtain gathered to one side by a tie, its folds as soft vertical stripes."""
    folds = 5
    out = []
    tie_y = top + h * 0.55
    inner = x + w if side < 0 else x  # the edge towards the window
    outer = x if side < 0 else x + w
    pinch = inner + side * w * 0.42
    d = (f"M{f(outer)} {f(top)} L{f(inner)} {f(top)} Q{f(inner + side * w * 0.1)} {f(tie_y - h * 0.25)} {f(pinch)} {f(tie_y)} "
         f"Q{f(inner + side * w * 0.05)} {f(tie_y + h * 0.22)} {f(inner - side * w * 0.08)} {f(top + h)} L{f(outer)} {f(top + h)} Z")
    stops = [(i / (folds * 2), shade(colour, -0.12) if i % 2 == 0 else colour) for i in range(folds * 2 + 1)]
    gid = f"curtain{'L' if side < 0 else 'R'}"
    out.append(f"<defs>{linear(gid, stops, outer, 0, inner, 0, user=True)}</defs>")
    out.append(path(d, fill=f"url(#{gid})"))
    # the scalloped hem and the tie
    out.append(ellipse(pinch + side * 6, tie_y, 26, 44, "#FFD23F") + circle(pinch + side * 6, tie_y, 14, shade("#FFD23F", -0.12)))
    return "".join(out)


def bunting(x0, x1, y, sag, n, rng):
    out = [path(f"M{x0} {y} Q{(x0 + x1) / 2} {y + sag * 2} {x1} {y}", stroke="#C9A27E", width=5)]
    for i in range(n):
        t = (i + 0.5) / n
        px = x0 + (x1 - x0) * t
        py = y + 4 * sag * t * (1 - t)
        c = TOY_COLOURS[i % len(TOY_COLOURS)]
        out.append(polygon([(px - 34, py - 2), (px + 34, py - 2), (px, py + 70)], c,
                           f'stroke="{c}" stroke-width="8" stroke-linejoin="round"'))
    return "".join(out)


def frame_picture(x, y, w, h):
    """A framed drawing of a rainbow over hills, as if a child made it."""
    out = [rect(x - 18, y - 18, w + 36, h + 36, "#FFB238", 14), rect(x, y, w, h, "#FFFDF6", 6)]
    colours = ["#FF6B6B", "#FFB238", "#FFE066", "#7BD389", "#5BC0EB"]
    for i, c in enumerate(colours):
        r = w * 0.36 - i * 16
        out.append(path(f"M{f(x + w / 2 - r)} {f(y + h * 0.78)} A{f(r)} {f(r)} 0 0 1 {f(x + w / 2 + r)} {f(y + h * 0.78)}",
                        stroke=c, width=16))
    out.append(path(f"M{x} {y + h * 0.85} Q{x + w * 0.3} {y + h * 0.68} {x + w * 0.55} {y + h * 0.82} T{x + w} {y + h * 0.78} V{y + h} H{x} Z",
                    fill="#9BDB6E"))
    return "".join(out)


def clock_free_frame(x, y):
    """A small framed heart, for the far right of the wall."""
    heart = (f"M{x} {y + 30} C{x - 60} {y - 10} {x - 40} {y - 60} {x} {y - 30} "
             f"C{x + 40} {y - 60} {x + 60} {y - 10} {x} {y + 30} Z")
    return rect(x - 70, y - 80, 140, 140, "#7BD389", 14) + rect(x - 56, y - 66, 112, 112, "#FFFDF6", 6) + path(heart, fill="#FF6B9D")


def clock(x, y, r):
    return (circle(x, y, r + 14, "#5BC0EB") + circle(x, y, r, "#FFFFFF")
            + "".join(circle(x + math.cos(math.radians(a)) * r * 0.8, y + math.sin(math.radians(a)) * r * 0.8, 6, "#5BC0EB")
                      for a in range(0, 360, 30))
            + line(x, y, x, y - r * 0.6, INK, 10) + line(x, y, x + r * 0.42, y + r * 0.1, INK, 10) + circle(x, y, 10, "#FF6B9D"))


def lamp(x, floor):
    return (ellipse(x, floor - 6, 70, 16, "#E2B27A") + rect(x - 7, floor - 440, 14, 440, "#8D6E63", 7)
            + path(f"M{x - 110} {floor - 420} L{x - 70} {floor - 560} H{x + 70} L{x + 110} {floor - 420} Z", fill="#FFD23F",
                   extra='stroke="#FFD23F" stroke-width="12" stroke-linejoin="round"')
            + path(f"M{x - 104} {floor - 440} H{x + 104}", stroke="#FFB238", width=14))


def toy_box(x, floor, w, h):
    return (rect(x, floor - h, w, h, "#2EC4B6", 26) + rect(x, floor - h, w, 40, shade("#2EC4B6", -0.15), 20)
            + rect(x + 30, floor - h + 60, w - 60, h - 90, shade("#2EC4B6", 0.25), 18)
            + polygon_star(x + w / 2, floor - h / 2 + 14, 50, "#FFD23F")
            + ball(x + w * 0.78, floor - h - 52, 56) + rect(x + w * 0.12, floor - h - 80, 80, 80, "#9B5DE5", 12))


def paper_star(x, top, length, r, colour):
    """A paper star on a thread from the ceiling."""
    return line(x, top, x, top + length, "#C9A27E", 4) + polygon_star(x, top + length + r * 0.8, r, colour)


def pouf(x, floor, r, colour="#9B5DE5"):
    """A round floor cushion with a button in its middle."""
    return (ellipse(x, floor - r * 0.05, r * 1.05, r * 0.3, "#B97E4A", 'opacity="0.3"')
            + ellipse(x, floor - r * 0.45, r, r * 0.5, colour)
            + ellipse(x, floor - r * 0.62, r * 0.92, r * 0.32, shade(colour, 0.22))
            + circle(x, floor - r * 0.62, r * 0.1, shade(colour, -0.2)))


def room():
    rng = random.Random(12)
    floor_y = 840
    wall, stripe = "#FFF1DC", "#FCE6C8"
    out = [f"<defs>{SUN_GLOW}{linear('floor', [(0, '#E9B886'), (1, '#D89A62')], 0, floor_y, 0, Y1, user=True)}"
           f"{radial('rug-glow', [(0, '#ffffff', 0.0), (1, '#ffffff', 0)])}</defs>",
           rect(X0, Y0, X1 - X0, floor_y - Y0, wall)]
    first = X0 - X0 % 120 - 120
    for i in range(first, X1, 120):  # soft wallpaper stripes with little dots between
        out.append(rect(i, Y0, 60, floor_y - Y0, stripe))
        for j in range(60 - 150 * 4, floor_y, 150):
            out.append(circle(i + 90, j + (i // 120 % 2) * 75, 7, "#FFD9B0"))
    # a picture rail along the wall, and the ceiling's moulding above it
    out.append(rect(X0, 0, X1 - X0, 34, "#FFD9B0"))
    out.append(rect(X0, Y0, X1 - X0, 54, "#FFFFFF") + rect(X0, Y0 + 50, X1 - X0, 12, "#E9DCCB"))
    # the floor: boards in a warm wood, their joints staggered
    out.append(rect(X0, floor_y, X1 - X0, Y1 - floor_y, "url(#floor)"))
    y, row = floor_y, 0
    while y < Y1:
        hgt = 70 + row * 14
        out.append(line(X0, y, X1, y, "#C98B56", 4))
        off = (row * 337) % 520
        for x in range(-off - 520, X1, 520):
            out.append(line(x, y + 4, x, y + hgt - 4, "#C98B56", 4))
        y += hgt
        row += 1
    out.append(rect(X0, floor_y - 38, X1 - X0, 44, "#FFFFFF") + rect(X0, floor_y - 4, X1 - X0, 10, "#E9DCCB"))

    # high on the wall, seen on the taller screens: paper stars hanging from the ceiling
    for x, length, r, c in ((880, 150, 30, "#FFD23F"), (1000, 250, 24, "#FF8FAB"), (1560, 230, 26, "#5BC0EB"),
                            (1680, 140, 30, "#FFD23F"), (330, 200, 26, "#7BD389"), (2230, 190, 26, "#9B5DE5")):
        out.append(paper_star(x, Y0 + 62, length, r, c))
    # the ends of the room, seen on the widest screens: a plant and a star on the left, a pouf on the right
    out.append(plant(-120, floor_y + 60, 150) + polygon_star(-130, 420, 44, "#FFD23F"))
    out.append(pouf(2700, floor_y + 90, 110) + clock_free_frame(2650, 250))
    # and on the floor nearer the eye, seen on the squarer screens: a ball and a stack of blocks
    out.append(ball(330, 1700, 70) + blocks(2150, 1760, 80))

    out.append(bunting(170, 760, 56, 26, 7, rng))
    out.append(bunting(1800, 2390, 56, 26, 7, rng))
    # the window in the middle of the wall, with curtains
    wx, wy, ww, wh = 1030, 150, 500, 470
    out.append(window(wx, wy, ww, wh))
    out.append(rect(wx - 250, wy - 92, ww + 500, 24, "#C98B56", 12))
    out.append(curtain(wx - 230, wy - 80, 270, 760, -1) + curtain(wx + ww - 40, wy - 80, 270, 760, 1))

    # the shelves on the left: books, blocks, a ring stacker, a ball; the toy box under them
    out.append(frame_picture(330, 186, 220, 136))
    out.append(shelf(250, 450, 520) + books(275, 450, 300, rng, 112) + blocks(600, 450, 58))
    out.append(shelf(420, 680, 350) + stacker(480, 680, 100) + ball(600, 680 - 54, 52) + books(668, 680, 90, rng, 100))
    out.append(toy_box(150, floor_y + 40, 240, 190))
    # the right wall: a clock, a shelf with a boat and a plant, another shelf of books, the lamp
    out.append(clock(1930, 216, 80))
    out.append(shelf(1790, 470, 420) + boat(1900, 470, 76) + plant(2110, 470, 112))
    out.append(shelf(1790, 690, 420) + books(1815, 690, 380, rng, 116))
    out.append(lamp(2330, floor_y + 40))

    # the round striped rug in the middle of the floor, where the animals stand
    rx, ry, cy = 900, 230, 1130
    out.append(ellipse(1280, cy + 16, rx, ry, "#B97E4A", 'opacity="0.35"'))
    for i, c in enumerate(["#5BC0EB", "#FFFFFF", "#FFD23F", "#FFFFFF", "#FF8FAB", "#FFFFFF", "#7BD389", "#FFF6E0"]):
        k = 1 - i * 0.11
        out.append(ellipse(1280, cy, rx * k, ry * k, c))
    for i in range(36):  # a fringe of little tassels round it
        a = math.radians(i * 10)
        px, py = 1280 + math.cos(a) * (rx + 14), cy + math.sin(a) * (ry + 8)
        out.append(circle(px, py, 9, "#5BC0EB"))
    return wide_doc("".join(out))


# ---------------------------------------------------------------------------------------------
# The forest clearing.

HORIZON = 610


def round_tree(x, y, s, crown="#5DBB63", trunk="#A0673C"):
    c2, c3 = shade(crown, -0.12), shade(crown, 0.18)
    return group(rect(-16, -70, 32, 100, trunk, 12)
                 + circle(0, -140, 90, c2) + circle(-70, -90, 66, c2) + circle(70, -90, 66, c2)
                 + circle(-30, -160, 70, crown) + circle(40, -130, 72, crown) + circle(-50, -100, 50, crown)
                 + circle(-40, -180, 30, c3) + circle(20, -170, 22, c3), x, y, s)


def fir(x, y, s, colour="#3F9E5A"):
    out = [rect(-18, -30, 36, 60, "#8A5A32", 10)]
    for i, (w, top, bottom) in enumerate(((130, -170, 0), (105, -270, -100), (78, -360, -200))):
        c = shade(colour, 0.1 * i)
        out.append(path(f"M{-w} {bottom} Q0 {bottom + 26} {w} {bottom} L12 {top} Q0 {top - 12} -12 {top} Z", fill=c,
                        extra=f'stroke="{c}" stroke-width="14" stroke-linejoin="round"'))
    return group("".join(out), x, y, s)


def bush(x, y, s, colour="#4FB55A", berries=None, rng=None):
    c2 = shade(colour, 0.18)
    out = circle(-60, 0, 60, colour) + circle(60, 0, 60, colour) + circle(0, -36, 74, colour) + rect(-110, -10, 220, 60, colour, 30)
    out += circle(-24, -60, 26, c2) + circle(44, -34, 20, c2)
    if berries:
        r = rng or random.Random(1)
        for _ in range(7):
            out += circle(r.uniform(-90, 90), r.uniform(-70, 20), 9, berries)
    return group(out, x, y, s)


def mushroom(x, y, s, cap="#FF5A5F"):
    return group(rect(-14, -40, 28, 44, "#FFF3DF", 12)
                 + path("M-48 -34 Q-48 -86 0 -88 Q48 -86 48 -34 Q0 -24 -48 -34 Z", fill=cap)
                 + circle(-22, -60, 8, WHITE) + circle(14, -70, 10, WHITE) + circle(30, -48, 6, WHITE), x, y, s)


def flower(x, y, s, petal, centre="#FFD23F"):
    body = "".join(ellipse(math.cos(math.radians(a)) * 12, math.sin(math.radians(a)) * 12, 11, 7.5, petal,
                           f'transform="rotate({a} {f(math.cos(math.radians(a)) * 12)} {f(math.sin(math.radians(a)) * 12)})"')
                   for a in range(0, 360, 60))
    return group(line(0, 10, 0, 46, "#4FA83D", 5) + ellipse(8, 34, 10, 5, "#5DBB63", 'transform="rotate(-30 8 34)"')
                 + body + circle(0, 0, 8, centre), x, y, s)


def grass_tuft(x, y, s, colour="#4FA83D"):
    return group(path("M-20 0 Q-18 -30 -28 -50 M0 0 Q2 -40 -4 -66 M18 0 Q22 -30 34 -46", stroke=colour, width=9), x, y, s)


def stone(x, y, s, colour="#B8C0CC"):
    return group(ellipse(0, 0, 50, 30, colour) + ellipse(-14, -10, 18, 8, WHITE, 'opacity="0.45"'), x, y, s)


def path_curve(t):
    """The middle of the path and its width, t from 0 (the bottom edge) to 1 (where it disappears)."""
    y = H + 40 - (H + 40 - HORIZON - 30) * (1 - (1 - t) ** 1.35)
    x = 1280 + 330 * math.sin(t * math.pi * 1.6 + 0.5) * (1 - t * 0.55) - 140 * t
    w = 40 + 780 * (1 - t) ** 1.7
    return x, y, w


def clearing():
    rng = random.Random(21)
    # the sky is deeper higher up, as it is in the 16:9 frame at its top edge
    sky_top = -Y0 / (HORIZON + 40 - Y0)
    meadow = lambda y: (y - HORIZON) / (Y1 - HORIZON)  # noqa: E731
    out = [f"<defs>{SUN_GLOW}{linear('sky', [(0, '#5AB6F2'), (sky_top, '#7CC8F8'), (1, '#DDF4FF')], 0, Y0, 0, HORIZON + 40, user=True)}"
           f"{linear('meadow', [(0, '#A6E07A'), (meadow(983), '#86D160'), (meadow(H), '#62B945'), (1, '#55AE3C')], 0, HORIZON, 0, Y1, user=True)}"
           f"{linear('path-fill', [(0, '#F7E1B0'), (1, '#EFCB8A')])}</defs>",
           rect(X0, Y0, X1 - X0, HORIZON + 40 - Y0, "url(#sky)"),
           sun(2180, 190, 95)]
    for x, y, s in ((300, 170, 1.1), (880, 110, 0.8), (1480, 200, 1.2), (1830, 90, 0.7)):
        out.append(cloud(x, y, s))
    # higher up and further out, for the taller and the wider screens
    for x, y, s in ((560, -230, 1.2), (1260, -330, 0.9), (2000, -200, 1.0), (-150, 120, 0.8), (2720, 300, 0.75)):
        out.append(cloud(x, y, s, opacity=0.95))
    # far hills and a line of distant trees
    out.append(path(f"M{X0} {HORIZON - 10} L0 {HORIZON - 40} Q400 {HORIZON - 190} 900 {HORIZON - 60} T1800 {HORIZON - 90} "
                    f"T{W} {HORIZON - 120} L{X1} {HORIZON - 100} V{HORIZON + 60} H{X0} Z", fill="#BFE6A8"))
    for i in range(34):
        out.append(fir(i * 80 + rng.uniform(-20, 20), HORIZON - 40 + rng.uniform(-14, 14), rng.uniform(0.3, 0.42),
                       rng.choice(["#7DBB86", "#86C48E"])))
    for i in range(26):
        x = i * 104 + rng.uniform(-20, 20)
        out.append(round_tree(x, HORIZON - 10 + rng.uniform(-10, 10), rng.uniform(0.42, 0.55),
                              rng.choice(["#8FCF7E", "#7FC66F", "#9AD688"]), "#B58A62"))
    far = random.Random(22)
    for x in (-240, -160, -80, 2740, 2800):
        out.append(fir(x + far.uniform(-16, 16), HORIZON - 30 + far.uniform(-14, 14), far.uniform(0.3, 0.42), "#7DBB86"))
    for x in (-200, -90, 2700, 2810):
        out.append(round_tree(x, HORIZON - 10 + far.uniform(-10, 10), far.uniform(0.42, 0.55), "#8FCF7E", "#B58A62"))
    out.append(path(f"M{X0} {HORIZON + 10} L0 {HORIZON} Q640 {HORIZON - 40} 1280 {HORIZON + 6} T{W} {HORIZON - 10} "
                    f"L{X1} {HORIZON} V{Y1} H{X0} Z", fill="url(#meadow)"))

    # the winding path: its two edges sampled along the curve, from below the picture's bottom
    n = 60
    low = -0.45  # where the curve is below the bottom edge of the picture
    samples = [low + (1 - low) * i / n for i in range(n + 1)]
    left, right = [], []
    for t in samples:
        x, y, w = path_curve(t)
        left.append((x - w / 2, y))
        right.append((x + w / 2, y))
    edge = right + left[::-1]
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in edge) + " Z"
    out.append(path(d, fill="#E2B877", extra='stroke="#E2B877" stroke-width="26" stroke-linejoin="round"'))
    out.append(path(d, fill="url(#path-fill)"))
    for i in range(48):  # pebbles along the path, smaller as it goes away
        t = rng.uniform(0.02, 0.8)
        x, y, w = path_curve(t)
        k = (1 - t) ** 1.3
        out.append(ellipse(x + rng.uniform(-0.42, 0.42) * w, y + rng.uniform(-8, 8), 18 * k + 3, 10 * k + 2,
                           rng.choice(["#E0B877", "#D9AE6C", "#F9EBC8"])))
    near = random.Random(23)
    for i in range(24):  # and nearer the eye, bigger
        t = near.uniform(low + 0.05, 0.02)
        x, y, w = path_curve(t)
        k = (1 - t) ** 1.3
        out.append(ellipse(x + near.uniform(-0.4, 0.4) * w, y + near.uniform(-10, 10), 18 * k + 3, 10 * k + 2,
                           near.choice(["#E0B877", "#D9AE6C", "#F9EBC8"])))

    end_bush_at = len(out)

    # the meadow's flowers, tufts and stones, kept off the path
    def off_path(x, y, margin):
        for t in samples:
            px, py, w = path_curve(t)
            if abs(py - y) < 30 and abs(px - x) < w / 2 + margin:
                return False
        return True
    placed = 0
    while placed < 150:
        x, y = rng.uniform(40, W - 40), rng.uniform(HORIZON + 60, H - 20)
        k = 0.45 + 0.75 * (y - HORIZON) / (H - HORIZON)
        if not off_path(x, y, 60 * k):
            continue
        kind = rng.random()
        if kind < 0.5:
            out.append(flower(x, y, k * rng.uniform(0.9, 1.3), rng.choice(["#FF6F91", "#FFFFFF", "#FFD23F", "#B388FF", "#FF8A65"])))
        elif kind < 0.85:
            out.append(grass_tuft(x, y, k, rng.choice(["#4FA83D", "#5DBB63", "#3F9E3A"])))
        else:
            out.append(stone(x, y, k * 0.8))
        placed += 1
    # the same below the 16:9 frame and beside it, for the squarer and the wider screens
    more = random.Random(24)
    placed = 0
    while placed < 110:
        x, y = more.uniform(X0 + 30, X1 - 30), more.uniform(HORIZON + 60, Y1 - 20)
        if 40 <= x <= W - 40 and y <= H - 20:
            continue
        k = 0.45 + 0.75 * (y - HORIZON) / (H - HORIZON)
        if not off_path(x, y, 60 * k):
            continue
        kind = more.random()
        if kind < 0.5:
            out.append(flower(x, y, k * more.uniform(0.9, 1.3), more.choice(["#FF6F91", "#FFFFFF", "#FFD23F", "#B388FF", "#FF8A65"])))
        elif kind < 0.85:
            out.append(grass_tuft(x, y, k, more.choice(["#4FA83D", "#5DBB63", "#3F9E3A"])))
        else:
            out.append(stone(x, y, k * 0.8))
        placed += 1

    # the framing: big trees and firs at both sides, bushes and mushrooms at their feet
    out.append(fir(2030, HORIZON + 70, 1.0, "#3F9E5A") + fir(160, HORIZON + 60, 0.95, "#48A862"))
    out.append(round_tree(420, HORIZON + 150, 1.55, "#5DBB63") + fir(2300, HORIZON + 180, 1.5, "#379150"))
    out.append(round_tree(40, HORIZON + 330, 2.0, "#4FAE55") + round_tree(2560, HORIZON + 300, 1.9, "#55B65C"))
    out.append(bush(230, 1080, 1.3, "#4FB55A", "#FF5A5F", rng) + bush(2330, 1050, 1.2, "#48A852", "#9B5DE5", rng))
    out.append(mushroom(420, 1130, 1.1) + mushroom(480, 1150, 0.8, "#FF9F1C") + mushroom(2150, 1120, 1.0))
    out.append(bush(1900, 790, 0.75, "#5BBB62") + bush(650, 770, 0.7, "#5BBB62"))
    # the ends of the clearing, and its near edge
    out.append(fir(-150, HORIZON + 120, 1.2, "#3F9E5A") + round_tree(2760, HORIZON + 160, 1.4, "#5DBB63"))
    out.append(bush(-120, 1180, 1.1, "#4FB55A") + bush(2720, 1160, 1.1, "#48A852", "#FF5A5F", more))
    out.append(bush(120, 1840, 1.6, "#48A852", "#FF5A5F", more) + mushroom(330, 1800, 1.4)
               + bush(2460, 1850, 1.5, "#4FB55A") + mushroom(2260, 1820, 1.2, "#FF9F1C"))
    ex, ey, _ = path_curve(1)
    out.insert(end_bush_at, bush(ex + 10, ey + 24, 0.5, "#6CC46A"))
    return wide_doc("".join(out))
