"""The game's seven animals, each standing and facing the viewer on a transparent 640 x 640 square.

They are drawn from one build: a big round head (about half the height, so they read as little
ones), a pear of a body with a lighter belly, short arms hanging at the sides and two feet on
the bottom edge. The eyes, cheeks and mouth sit at the same places of every head, so the seven
look like one family whatever their ears and tails. The engine squashes, stretches and hops the
whole picture round its bottom middle, so nothing is drawn below the feet but a faint shadow.
"""

import math

from .common import (CHEEK, INK, WHITE, big_eye, both_sides, cheeks, circle, doc, ellipse, f, group, mirror,
                     open_smile, path, polygon, shade, shine, smile, soft_shadow)

SIZE = 640
CX = 320
FEET = 630  # the soles


def figure(name, body):
    """The whole animal under one soft shadow, with a faint patch of shade on the floor."""
    return doc(SIZE, SIZE,
               f'<defs>{soft_shadow(name + "-shadow", 5, 0.22, 5)}</defs>'
               + ellipse(CX, FEET - 2, 176, 9, "#2B4A7A", 'opacity="0.12"')
               + f'<g filter="url(#{name}-shadow)">{body}</g>')


def feet(colour, spread=60, rx=58, ry=26, y=FEET - 24, toes=None):
    out = ""
    for side in (-1, 1):
        x = CX + side * spread
        out += ellipse(x, y, rx, ry, colour)
        out += ellipse(x - side * 6, y - ry * 0.35, rx * 0.55, ry * 0.3, WHITE, 'opacity="0.18"')
        if toes:
            for dx in (-0.4, 0, 0.4):
                out += ellipse(x + dx * rx, y + ry * 0.55, rx * 0.18, ry * 0.22, toes)
    return out


def body_pear(colour, belly, y=470, rx=130, ry=138, belly_scale=(0.66, 0.68), belly_dy=22):
    return (ellipse(CX, y, rx, ry, colour)
            + ellipse(CX, y + belly_dy, rx * belly_scale[0], ry * belly_scale[1], belly)
            + shine(CX - rx * 0.45, y - ry * 0.45, rx * 0.3, ry * 0.16, -30, 0.14))


def arms(colour, paw=None, y=438, out=128, length=64, tilt=16, width=34):
    """Both arms hanging a little away from the body; paw colours the hand end."""
    def one():
        x = CX - out
        a = ellipse(x, y, width, length, colour, f'transform="rotate({f(tilt)} {f(x)} {f(y)})"')
        if paw:
            r = math.radians(tilt)
            px, py = x - math.sin(r) * length * 0.62, y + math.cos(r) * length * 0.62
            a += ellipse(px, py, width * 0.95, width * 1.0, paw)
        return a
    return both_sides(one, CX)


def face(hx, hy, r, nose=None, mouth="smile", eye_dy=0.0, eye_dx=0.36, eye_r=0.15, cheek_dy=0.3):
    """Eyes, cheeks, nose and mouth at the same places of every head of radius r."""
    out = big_eye(hx - r * eye_dx, hy + r * eye_dy, r * eye_r) + big_eye(hx + r * eye_dx, hy + r * eye_dy, r * eye_r)
    out += cheeks(hx, hy + r * cheek_dy, r * 0.6, r * 0.13)
    ny = hy + r * 0.24
    if nose:
        out += ellipse(hx, ny, r * 0.11, r * 0.08, nose) + ellipse(hx - r * 0.03, ny - r * 0.03, r * 0.04, r * 0.022, WHITE, 'opacity="0.7"')
    if mouth == "smile":
        out += path(f"M{f(hx)} {f(ny + r * 0.07)} V{f(ny + r * 0.14)}", stroke=INK, width=r * 0.035)
        out += path(f"M{f(hx - r * 0.16)} {f(ny + r * 0.12)} Q{f(hx - r * 0.08)} {f(ny + r * 0.22)} {f(hx)} {f(ny + r * 0.14)} "
                    f"Q{f(hx + r * 0.08)} {f(ny + r * 0.22)} {f(hx + r * 0.16)} {f(ny + r * 0.12)}", stroke=INK, width=r * 0.04)
    elif mouth == "open":
        out += open_smile(hx, ny + r * 0.13, r * 0.16, r * 0.1)
    return out


# ---------------------------------------------------------------------------------------------

def fox():
    fur, dark, cream, inner, sock = "#F5892A", "#D96F17", "#FFF4E6", "#FFD8B0", "#6B3F2A"
    hx, hy, r = CX, 250, 150
    tail_d = (f"M{CX + 70} 575 C{CX + 250} 600 {CX + 320} 420 {CX + 262} 262 "
              f"C{CX + 236} 330 {CX + 180} 420 {CX + 80} 470 Z")
    tail = (f'<defs><clipPath id="fox-tail"><path d="{tail_d}"/></clipPath></defs>'
            + path(tail_d, fill=fur)
            + f'<g clip-path="url(#fox-tail)">{circle(CX + 272, 270, 72, cream)}'
            + path(f"M{CX + 110} 560 C{CX + 230} 560 {CX + 282} 460 {CX + 276} 370", stroke=dark, width=12, extra='opacity="0.35"')
            + "</g>")

    def ear():
        return (path(f"M{hx - 140} {hy - 40} Q{hx - 150} {hy - 170} {hx - 118} {hy - 200} Q{hx - 80} {hy - 170} {hx - 30} {hy - 120} Z",
                     fill=fur)
                + path(f"M{hx - 122} {hy - 62} Q{hx - 130} {hy - 150} {hx - 112} {hy - 172} Q{hx - 86} {hy - 146} {hx - 56} {hy - 114} Z",
                       fill=inner)
                + path(f"M{hx - 134} {hy - 150} Q{hx - 128} {hy - 186} {hx - 118} {hy - 200} Q{hx - 100} {hy - 184} {hx - 88} {hy - 168} "
                       f"Q{hx - 112} {hy - 168} {hx - 134} {hy - 150} Z", fill=sock))
    head = (path(f"M{hx} {hy - r} C{hx + 110} {hy - r} {hx + 168} {hy - 60} {hx + 172} {hy + 30} "
                 f"L{hx + 196} {hy + 62} L{hx + 150} {hy + 74} C{hx + 110} {hy + 140} {hx + 60} {hy + 150} {hx} {hy + 150} "
                 f"C{hx - 60} {hy + 150} {hx - 110} {hy + 140} {hx - 150} {hy + 74} L{hx - 196} {hy + 62} L{hx - 172} {hy + 30} "
                 f"C{hx - 168} {hy - 60} {hx - 110} {hy - r} {hx} {hy - r} Z", fill=fur)
            + path(f"M{hx - 172} {hy + 30} L{hx - 196} {hy + 62} L{hx - 150} {hy + 74} C{hx - 110} {hy + 140} {hx - 60} {hy + 150} {hx} {hy + 150} "
                   f"C{hx + 60} {hy + 150} {hx + 110} {hy + 140} {hx + 150} {hy + 74} L{hx + 196} {hy + 62} L{hx + 172} {hy + 30} "
                   f"C{hx + 120} {hy + 10} {hx + 60} {hy + 6} {hx} {hy + 46} C{hx - 60} {hy + 6} {hx - 120} {hy + 10} {hx - 172} {hy + 30} Z",
                   fill=cream)
            + shine(hx - 70, hy - 95, 60, 28, -20))
    body = (body_pear(fur, cream, belly_scale=(0.6, 0.7))
            + path(f"M{CX - 40} 340 L{CX} 380 L{CX + 40} 340 Z", fill=cream))
    return figure("fox", tail + feet(sock) + body + arms(fur, sock) + ear() + mirror(ear(), CX) + head
                  + face(hx, hy, r, nose=INK, eye_dy=-0.02))


def bunny():
    fur, light, inner = "#E3DCEB", "#FFFFFF", "#FFB3C8"
    hx, hy, r = CX, 312, 132

    def ear():
        x, y = hx - 58, hy - 200
        return (ellipse(x, y, 44, 112, fur, f'transform="rotate(-9 {x} {hy - 110})"')
                + ellipse(x + 2, y + 12, 24, 84, inner, f'transform="rotate(-9 {x} {hy - 110})"'))
    right = (ellipse(hx + 62, hy - 196, 44, 112, fur, f'transform="rotate(14 {hx + 62} {hy - 110})"')
             + ellipse(hx + 60, hy - 184, 24, 84, inner, f'transform="rotate(14 {hx + 62} {hy - 110})"'))
    body = body_pear(fur, light, y=505, rx=116, ry=112, belly_scale=(0.66, 0.72), belly_dy=16)
    head = (circle(hx, hy, r, fur)
            + ellipse(hx - 118, hy + 40, 34, 24, fur) + ellipse(hx + 118, hy + 40, 34, 24, fur)
            + shine(hx - 62, hy - 78, 52, 24, -20))
    muzzle = (ellipse(hx - 26, hy + 48, 34, 26, light) + ellipse(hx + 26, hy + 48, 34, 26, light)
              + path(f"M{hx - 14} {hy + 64} h28 v20 q0 6 -6 6 h-16 q-6 0 -6 -6 Z", fill=WHITE,
                     extra=f'stroke="{shade(fur, -0.25)}" stroke-width="3"')
              + line_(hx, hy + 64, hx, hy + 88, shade(fur, -0.25), 2.5))
    nose = path(f"M{hx - 15} {hy + 26} Q{hx} {hy + 20} {hx + 15} {hy + 26} Q{hx + 10} {hy + 40} {hx} {hy + 42} "
                f"Q{hx - 10} {hy + 40} {hx - 15} {hy + 26} Z", fill="#FF7FA0")
    eyes = big_eye(hx - r * 0.38, hy - 6, r * 0.15) + big_eye(hx + r * 0.38, hy - 6, r * 0.15)
    whiskers = "".join(path(f"M{hx + s * 62} {hy + 46 + d} L{hx + s * 112} {hy + 40 + d * 2.2}", stroke=shade(fur, -0.3), width=3)
                       for s in (-1, 1) for d in (-6, 6))
    return figure("bunny", ear() + right + feet(light, spread=56, rx=54, ry=30, y=FEET - 28, toes=inner)
                  + body + arms(fur, light, y=470, out=112, length=52, width=30) + head + muzzle
                  + cheeks(hx, hy + 40, r * 0.66, r * 0.13) + nose + eyes + whiskers)


def line_(x1, y1, x2, y2, colour, width):
    return path(f"M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}", stroke=colour, width=width)


def spikes_ring(cx, cy, rx, ry, reach, start, end, step, colour, alt):
    out = []
    for i, a in enumerate(range(start, end + 1, step)):
        k = 1.0 if i % 2 == 0 else 0.82
        a0, a1, am = math.radians(a - step * 0.75), math.radians(a + step * 0.75), math.radians(a)
        out.append(path(f"M{f(cx + math.cos(a0) * rx)} {f(cy + math.sin(a0) * ry)} "
                        f"L{f(cx + math.cos(am) * (rx + reach * k))} {f(cy + math.sin(am) * (ry + reach * k))} "
                        f"L{f(cx + math.cos(a1) * rx)} {f(cy + math.sin(a1) * ry)} Z",
                        fill=colour if i % 2 == 0 else alt, extra=f'stroke="{colour if i % 2 == 0 else alt}" stroke-width="6" stroke-linejoin="round"'))
    return "".join(out)


def hedgehog():
    # the menu's hedgehog (tools/make-menu-art), in its own colours
    spike, fur, face_c = "#8A5A44", "#B07A5B", "#F2D1B3"
    hx, hy, r = CX, 268, 140
    alt = shade(spike, -0.14)
    back = (spikes_ring(CX, 470, 118, 130, 66, 150, 390, 20, spike, alt)
            + spikes_ring(hx, hy, 128, 124, 80, 150, 390, 16, spike, alt))
    body = body_pear(fur, face_c, y=478, rx=124, ry=130)
    head = (circle(hx - 100, hy - 96, 30, fur) + circle(hx + 100, hy - 96, 30, fur)
            + circle(hx - 100, hy - 96, 15, CHEEK, 'opacity="0.6"') + circle(hx + 100, hy - 96, 15, CHEEK, 'opacity="0.6"')
            + circle(hx, hy, r, fur)
            + path(f"M{hx - 128} {hy + 20} C{hx - 132} {hy - 60} {hx - 60} {hy - 96} {hx} {hy - 40} "
                   f"C{hx + 60} {hy - 96} {hx + 132} {hy - 60} {hx + 128} {hy + 20} C{hx + 120} {hy + 110} {hx + 60} {hy + 138} {hx} {hy + 138} "
                   f"C{hx - 60} {hy + 138} {hx - 120} {hy + 110} {hx - 128} {hy + 20} Z", fill=face_c)
            # a few short spikes falling over the forehead, as a fringe
            + path(f"M{hx - 60} {hy - 112} L{hx - 30} {hy - 70} L{hx - 8} {hy - 118} L{hx + 16} {hy - 66} L{hx + 44} {hy - 114} "
                   f"L{hx + 60} {hy - 112} Q{hx} {hy - 150} {hx - 60} {hy - 112} Z", fill=spike,
                   extra=f'stroke="{spike}" stroke-width="8" stroke-linejoin="round"'))
    nose = circle(hx, hy + 36, 22, INK) + circle(hx - 7, hy + 28, 7, WHITE, 'opacity="0.75"')
    mouth = path(f"M{hx - 26} {hy + 66} Q{hx} {hy + 88} {hx + 26} {hy + 66}", stroke=INK, width=6)
    return figure("hedgehog", back + feet(shade(fur, -0.2)) + body + arms(fur, face_c) + head
                  + big_eye(hx - 52, hy - 4, 22) + big_eye(hx + 52, hy - 4, 22)
                  + cheeks(hx, hy + 50, 84, 18) + nose + mouth)


def bear():
    fur, light, dark = "#A8703F", "#EBC89F", "#7E5029"
    hx, hy, r = CX, 252, 150
    ears = (circle(hx - 112, hy - 104, 50, fur) + circle(hx + 112, hy - 104, 50, fur)
            + circle(hx - 110, hy - 100, 27, light) + circle(hx + 110, hy - 100, 27, light))
    body = body_pear(fur, light, y=474, rx=136, ry=136)
    head = (circle(hx, hy, r, fur) + shine(hx - 70, hy - 90, 56, 26, -25)
            + ellipse(hx, hy + 58, 66, 50, light))
    nose = (ellipse(hx, hy + 32, 26, 18, INK) + ellipse(hx - 7, hy + 26, 9, 5, WHITE, 'opacity="0.7"')
            + path(f"M{hx} {hy + 48} V{hy + 64}", stroke=INK, width=5)
            + path(f"M{hx - 26} {hy + 62} Q{hx - 12} {hy + 80} {hx} {hy + 64} Q{hx + 12} {hy + 80} {hx + 26} {hy + 62}", stroke=INK, width=6))
    paws = "".join(ellipse(CX + s * 60, FEET - 22, 30, 14, light) for s in (-1, 1))
    return figure("bear", ears + feet(dark, rx=62, ry=28) + paws + body + arms(fur, dark, out=134, length=68, width=38) + head
                  + big_eye(hx - 54, hy - 14, 22) + big_eye(hx + 54, hy - 14, 22)
                  + cheeks(hx, hy + 44, 94, 19) + nose)


def frog():
    green, light, dark = "#2FB36B", "#CFF3A4", "#1F8A4F"
    hx, hy = CX, 300
    body = (ellipse(CX, 508, 132, 104, green) + ellipse(CX, 522, 90, 78, light)
            + shine(CX - 70, 450, 40, 16, -30))
    spots = (circle(CX - 112, 470, 12, dark, 'opacity="0.5"') + circle(CX + 110, 500, 10, dark, 'opacity="0.5"')
             + circle(hx - 30, hy - 44, 11, dark, 'opacity="0.45"') + circle(hx + 34, hy - 58, 8, dark, 'opacity="0.45"')
             + circle(hx + 122, hy - 10, 10, dark, 'opacity="0.45"'))
    eye_bumps = eye_whites = ""
    for s in (-1, 1):
        ex, ey = hx + s * 92, hy - 96
        eye_bumps += circle(ex, ey, 66, green)
        eye_whites += circle(ex, ey + 2, 48, WHITE) + big_eye(ex + s * -4, ey + 6, 28)
    head = ellipse(hx, hy, 180, 118, green) + shine(hx + 96, hy + 40, 36, 14, -20)
    mouth = path(f"M{hx - 96} {hy + 26} Q{hx} {hy + 98} {hx + 96} {hy + 26}", stroke=INK, width=9)
    nostrils = circle(hx - 16, hy - 4, 5, dark) + circle(hx + 16, hy - 4, 5, dark)

    def foot():
        x, y = CX - 74, FEET - 22
        return (ellipse(x, y - 4, 56, 22, green)
                + "".join(circle(x + dx, y + 10, 15, green) + circle(x + dx, y + 10, 8, light, 'opacity="0.6"') for dx in (-44, -6, 32)))

    def hand():
        x, y = CX - 126, 460
        return (ellipse(x, y, 28, 56, green, f'transform="rotate(18 {x} {y})"')
                + "".join(circle(x - 26 + dx, y + 52 + dy, 12, green) for dx, dy in ((-8, -4), (10, 6), (28, 2))))
    return figure("frog", both_sides(foot, CX) + body + both_sides(hand, CX) + eye_bumps + head + eye_whites + spots + mouth + nostrils
                  + cheeks(hx, hy + 30, 126, 22))


def squirrel():
    fur, light, tail_c, tail_in, dark = "#D9743A", "#FFE3C2", "#C9622B", "#EE9556", "#8E4A22"
    hx, hy, r = CX, 256, 140
    tail = (path(f"M{CX + 60} 580 C{CX + 260} 600 {CX + 330} 420 {CX + 250} 300 "
                 f"C{CX + 200} 220 {CX + 270} 100 {CX + 210} 40 C{CX + 140} -10 {CX + 90} 60 {CX + 130} 120 "
                 f"C{CX + 170} 180 {CX + 110} 230 {CX + 150} 320 C{CX + 190} 400 {CX + 170} 480 {CX + 60} 500 Z", fill=tail_c)
            + path(f"M{CX + 120} 540 C{CX + 250} 540 {CX + 270} 420 {CX + 215} 320 C{CX + 170} 240 {CX + 235} 150 {CX + 196} 80",
                   stroke=tail_in, width=34, extra='opacity="0.9"')
            + path(f"M{CX + 206} 50 C{CX + 150} 20 {CX + 120} 70 {CX + 140} 104", stroke=tail_in, width=20))

    def ear():
        return (path(f"M{hx - 120} {hy - 56} Q{hx - 134} {hy - 150} {hx - 100} {hy - 190} Q{hx - 62} {hy - 140} {hx - 50} {hy - 112} Z", fill=fur)
                + path(f"M{hx - 106} {hy - 76} Q{hx - 114} {hy - 136} {hx - 98} {hy - 162} Q{hx - 76} {hy - 130} {hx - 68} {hy - 110} Z", fill="#FFC9A6")
                + path(f"M{hx - 100} {hy - 186} q-10 -30 4 -50 q6 24 18 30 q-10 6 -22 20 Z", fill=dark,
                       extra=f'stroke="{dark}" stroke-width="6" stroke-linejoin="round"'))
    head = (circle(hx, hy, r, fur) + shine(hx - 64, hy - 84, 50, 24, -25)
            + ellipse(hx - 64, hy + 52, 60, 48, light) + ellipse(hx + 64, hy + 52, 60, 48, light)
            + ellipse(hx, hy + 70, 56, 40, light))
    nose = path(f"M{hx - 14} {hy + 30} Q{hx} {hy + 24} {hx + 14} {hy + 30} Q{hx + 8} {hy + 44} {hx} {hy + 46} Q{hx - 8} {hy + 44} {hx - 14} {hy + 30} Z",
                fill="#6B3A2A")
    mouth = (path(f"M{hx} {hy + 46} V{hy + 58}", stroke=INK, width=4)
             + path(f"M{hx - 20} {hy + 56} Q{hx - 10} {hy + 70} {hx} {hy + 58} Q{hx + 10} {hy + 70} {hx + 20} {hy + 56}", stroke=INK, width=5)
             + path(f"M{hx - 10} {hy + 64} h20 v14 q0 5 -5 5 h-10 q-5 0 -5 -5 Z", fill=WHITE))
    body = body_pear(fur, light, y=480, rx=118, ry=128)
    # an acorn held in both paws in front of the tummy
    acorn = (ellipse(CX, 470, 36, 42, "#B9772E") + shine(CX - 14, 462, 10, 16, 0, 0.35)
             + path(f"M{CX - 42} 440 Q{CX} 396 {CX + 42} 440 Q{CX} 452 {CX - 42} 440 Z", fill="#7A4A22",
                    extra='stroke="#7A4A22" stroke-width="8" stroke-linejoin="round"')
             + path(f"M{CX} 412 q4 -16 14 -20", stroke="#7A4A22", width=7))
    paws = ""
    for s in (-1, 1):
        paws += path(f"M{CX + s * 104} 410 Q{CX + s * 90} 470 {CX + s * 40} 474", stroke=fur, width=40)
        paws += ellipse(CX + s * 36, 474, 22, 20, light)
    return figure("squirrel", tail + feet(dark, rx=56, ry=26) + body + acorn + paws + ear() + mirror(ear(), CX) + head
                  + big_eye(hx - 52, hy - 10, 21) + big_eye(hx + 52, hy - 10, 21)
                  + cheeks(hx, hy + 44, 90, 18) + nose + mouth)


def duck():
    yellow, shade_c, beak, beak_dark = "#FFD23F", "#F5B700", "#FF9F1C", "#E57F00"
    hx, hy, r = CX, 250, 148
    tuft = (path(f"M{hx - 6} {hy - r + 6} C{hx - 40} {hy - r - 40} {hx - 10} {hy - r - 70} {hx + 14} {hy - r - 50} "
                 f"C{hx - 6} {hy - r - 44} {hx - 10} {hy - r - 20} {hx + 14} {hy - r + 6} Z", fill=yellow)
            + path(f"M{hx + 10} {hy - r + 6} C{hx + 20} {hy - r - 36} {hx + 54} {hy - r - 40} {hx + 60} {hy - r - 20} "
                   f"C{hx + 40} {hy - r - 24} {hx + 30} {hy - r - 10} {hx + 32} {hy - r + 10} Z", fill=yellow))

    def foot():
        x, y = CX - 64, FEET - 10
        return path(f"M{x + 16} {y - 40} L{x - 60} {y - 4} Q{x - 66} {y + 6} {x - 52} {y + 6} "
                    f"Q{x - 34} {y - 6} {x - 20} {y + 6} Q{x - 2} {y - 6} {x + 14} {y + 6} Q{x + 30} {y - 6} {x + 46} {y + 4} "
                    f"Q{x + 56} {y + 2} {x + 50} {y - 10} Z", fill=beak, extra=f'stroke="{beak}" stroke-width="8" stroke-linejoin="round"')

    def wing():
        x, y = CX - 132, 448
        return (path(f"M{x + 24} {y - 70} C{x - 40} {y - 50} {x - 54} {y + 30} {x - 30} {y + 76} "
                     f"L{x - 12} {y + 58} L{x + 2} {y + 80} L{x + 14} {y + 58} L{x + 30} {y + 74} C{x + 48} {y + 20} {x + 50} {y - 40} {x + 24} {y - 70} Z",
                     fill=shade_c, extra=f'stroke="{shade_c}" stroke-width="8" stroke-linejoin="round"'))
    body = (ellipse(CX, 482, 142, 132, yellow) + ellipse(CX, 512, 96, 88, "#FFE27A")
            + shine(CX - 70, 420, 40, 18, -30))
    head = circle(hx, hy, r, yellow) + shine(hx - 70, hy - 86, 56, 26, -25)
    bill = (ellipse(hx, hy + 70, 56, 22, beak_dark)
            + path(f"M{hx - 84} {hy + 46} Q{hx - 86} {hy + 18} {hx - 50} {hy + 20} Q{hx} {hy + 8} {hx + 50} {hy + 20} "
                   f"Q{hx + 86} {hy + 18} {hx + 84} {hy + 46} Q{hx + 60} {hy + 72} {hx} {hy + 68} Q{hx - 60} {hy + 72} {hx - 84} {hy + 46} Z", fill=beak)
            + ellipse(hx - 20, hy + 30, 6, 4, beak_dark) + ellipse(hx + 20, hy + 30, 6, 4, beak_dark)
            + ellipse(hx - 40, hy + 28, 22, 7, WHITE, 'opacity="0.4"'))
    return figure("duck", both_sides(foot, CX) + both_sides(wing, CX) + body + tuft + head
                  + big_eye(hx - 56, hy - 24, 22) + big_eye(hx + 56, hy - 24, 22)
                  + cheeks(hx, hy + 30, 104, 20) + bill)


ANIMALS = {"fox": fox, "bunny": bunny, "hedgehog": hedgehog, "bear": bear,
           "frog": frog, "squirrel": squirrel, "duck": duck}
