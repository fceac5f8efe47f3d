"""Small SVG pieces shared by the game pictures: the palette, eyes, cheeks, shadows, gradients.

Everything returns markup; make-game-art writes the documents and renders them.
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from demoart import circle, doc, ellipse, f, group, line, polygon, rect, shade  # noqa: E402,F401

# The ink, cheeks and eye shine of the menu's hedgehog, so the game's animals are its friends.
INK = "#2D2A32"
CHEEK = "#FF8FA3"
WHITE = "#ffffff"
SHADOW_BLUE = "#2B4A7A"


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = (f' stroke="{stroke}" stroke-width="{f(width)}" stroke-linecap="round" stroke-linejoin="round"'
         if stroke else "")
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def pts(points):
    return " ".join(f"{f(x)} {f(y)}" for x, y in points)


def linear(name, stops, x1=0, y1=0, x2=0, y2=1, user=False):
    """stops: (offset, colour[, opacity])."""
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(rest[0])}"' if rest else "") + "/>"
                for o, c, *rest in stops)
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return f'<linearGradient id="{name}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{units}>{s}</linearGradient>'


def radial(name, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(rest[0])}"' if rest else "") + "/>"
                for o, c, *rest in stops)
    return f'<radialGradient id="{name}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}</radialGradient>'


def soft_shadow(name, blur=6, opacity=0.25, dy=8, colour=SHADOW_BLUE):
    # spelled out rather than feDropShadow, which this librsvg draws as nothing
    return (f'<filter id="{name}" x="-20%" y="-20%" width="140%" height="150%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{f(blur)}"/><feOffset dy="{f(dy)}" result="blurred"/>'
            f'<feFlood flood-color="{colour}" flood-opacity="{f(opacity)}"/><feComposite in2="blurred" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def blur(name, amount):
    return (f'<filter id="{name}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{f(amount)}"/></filter>')


def big_eye(x, y, r, look=(0, 0)):
    """A big shiny eye: a round ink dot with one large and one small shine, the same on every animal."""
    lx, ly = look
    return (ellipse(x, y, r, r * 1.12, INK)
            + circle(x + r * 0.32 + lx, y - r * 0.38 + ly, r * 0.36, WHITE)
            + circle(x - r * 0.34 + lx, y + r * 0.4 + ly, r * 0.16, WHITE, 'opacity="0.85"'))


def cheeks(x, y, dx, rx, ry=None):
    ry = ry or rx * 0.66
    return (ellipse(x - dx, y, rx, ry, CHEEK, 'opacity="0.75"')
            + ellipse(x + dx, y, rx, ry, CHEEK, 'opacity="0.75"'))


def smile(x, y, w, width, colour=INK, depth=0.8):
    return path(f"M{f(x - w)} {f(y)} Q{f(x)} {f(y + w * depth)} {f(x + w)} {f(y)}", stroke=colour, width=width)


def open_smile(x, y, w, h, tongue="#FF6F7D"):
    """A happy open mouth with a little tongue."""
    d = f"M{f(x - w)} {f(y)} Q{f(x)} {f(y + h * 2.1)} {f(x + w)} {f(y)} Q{f(x)} {f(y + h * 0.35)} {f(x - w)} {f(y)} Z"
    clip = f"mouth{int(x)}{int(y)}"
    return (f'<defs><clipPath id="{clip}"><path d="{d}"/></clipPath></defs>'
            + path(d, fill="#5B2333")
            + f'<g clip-path="url(#{clip})">{ellipse(x, y + h * 1.25, w * 0.6, h * 0.6, tongue)}</g>'
            + path(d, stroke="#5B2333", width=h * 0.18))


def shine(x, y, rx, ry, rotate=0, opacity=0.12):
    return ellipse(x, y, rx, ry, WHITE, f'opacity="{f(opacity)}" transform="rotate({f(rotate)} {f(x)} {f(y)})"')


def star_path(x, y, r, inner=0.5, turn=0, points=5):
    out = []
    for i in range(points * 2):
        a = math.radians(turn - 90 + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        out.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    return "M" + " L".join(f"{f(px)} {f(py)}" for px, py in out) + " Z"


def rounded_star(x, y, r, fill, inner=0.5, turn=0, round_by=0.0, extra=""):
    """A star whose points are softened by a stroke of its own colour."""
    d = star_path(x, y, r, inner, turn)
    s = f' stroke="{fill}" stroke-width="{f(round_by)}" stroke-linejoin="round"' if round_by else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def rounded_rect_path(x, y, w, h, r):
    return (f"M{f(x + r)} {f(y)} H{f(x + w - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)} "
            f"V{f(y + h - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)} H{f(x + r)} "
            f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)} V{f(y + r)} A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)} Z")


def mirror(body, cx):
    """The same markup flipped about the vertical line x = cx."""
    return f'<g transform="translate({f(2 * cx)} 0) scale(-1 1)">{body}</g>'


def both_sides(draw, cx):
    """draw() draws the left side; the right is its mirror image."""
    part = draw()
    return part + mirror(part, cx)
