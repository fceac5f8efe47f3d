"""The games' separate sprites: the treasure chest, the two hideouts the bear comes out of, and the
UI pieces (the 9-sliced card, the speech bubble, the star of the finish)."""

import math

from .common import (INK, WHITE, circle, doc, ellipse, f, group, linear, path, radial, rect, rounded_rect_path, rounded_star,
                     shade, shine, soft_shadow)

GOLD, GOLD_DARK = "#FFC83D", "#E09B1A"


def sparkle(x, y, r, colour="#FFF3B0"):
    return path(f"M{f(x)} {f(y - r)} Q{f(x)} {f(y)} {f(x + r)} {f(y)} Q{f(x)} {f(y)} {f(x)} {f(y + r)} "
                f"Q{f(x)} {f(y)} {f(x - r)} {f(y)} Q{f(x)} {f(y)} {f(x)} {f(y - r)} Z", fill=colour)


def chest():
    """A big wooden treasure chest seen from the front, its lid shut, golden bands and a lock."""
    w, h = 768, 640
    wood, dark, light = "#C7753B", "#9C5527", "#DE9558"
    x0, x1 = 84, 684
    lid_top, lid_bottom, bottom = 96, 300, 596
    out = [f'<defs>{soft_shadow("chest-shadow", 7, 0.25, 8)}{linear("chest-lid", [(0, light), (1, wood)])}</defs>',
           ellipse(w / 2, bottom + 14, 330, 22, "#2B4A7A", 'opacity="0.16"'),
           '<g filter="url(#chest-shadow)">']
    # the box
    out.append(rect(x0, lid_bottom - 10, x1 - x0, bottom - lid_bottom + 10, wood, 34))
    for y in (380, 470):  # the planks
        out.append(rect(x0 + 20, y, x1 - x0 - 40, 8, dark, 4, 'opacity="0.45"'))
    out.append(rect(x0, bottom - 40, x1 - x0, 40, dark, 20, 'opacity="0.5"'))
    # the lid: a half barrel
    lid = (f"M{x0} {lid_bottom} V{lid_top + 120} Q{x0} {lid_top} {x0 + 150} {lid_top} H{x1 - 150} "
           f"Q{x1} {lid_top} {x1} {lid_top + 120} V{lid_bottom} Z")
    out.append(path(lid, fill="url(#chest-lid)", extra=f'stroke="{wood}" stroke-width="10" stroke-linejoin="round"'))
    out.append(path(f"M{x0 + 30} {lid_top + 90} Q{x0 + 60} {lid_top + 30} {x0 + 170} {lid_top + 26}", stroke=WHITE, width=14,
                    extra='opacity="0.35"'))
    out.append(rect(x0 - 14, lid_bottom - 22, x1 - x0 + 28, 40, GOLD, 18) + rect(x0 - 14, lid_bottom + 4, x1 - x0 + 28, 14, GOLD_DARK, 7))
    # golden corner bands, with rivets
    for bx in (x0 + 70, x1 - 110):
        out.append(path(f"M{bx} {lid_top + 6} H{bx + 40} V{bottom} H{bx} Z", fill=GOLD))
        out.append(rect(bx + 28, lid_top + 6, 12, bottom - lid_top - 6, GOLD_DARK, 0, 'opacity="0.6"'))
        for ry in (lid_top + 60, 200, 360, 450, 540):
            out.append(circle(bx + 20, ry, 8, "#FFE48A"))
    # the lock: a round golden plate with a keyhole, a little heart on top
    cx = w / 2
    out.append(path(f"M{cx - 70} {lid_bottom - 30} H{cx + 70} V{lid_bottom + 90} Q{cx + 70} {lid_bottom + 150} {cx} {lid_bottom + 160} "
                    f"Q{cx - 70} {lid_bottom + 150} {cx - 70} {lid_bottom + 90} Z", fill=GOLD,
                    extra=f'stroke="{GOLD_DARK}" stroke-width="8" stroke-linejoin="round"'))
    out.append(circle(cx, lid_bottom + 60, 18, dark) + path(f"M{cx - 10} {lid_bottom + 66} L{cx - 16} {lid_bottom + 114} H{cx + 16} "
                                                         f"L{cx + 10} {lid_bottom + 66} Z", fill=dark))
    out.append(shine(cx - 36, lid_bottom + 8, 16, 26, 0, 0.5))
    # a gem on the lid
    out.append(path(f"M{cx - 40} {lid_top + 70} L{cx} {lid_top + 30} L{cx + 40} {lid_top + 70} L{cx} {lid_top + 130} Z",
                    fill="#FF6B9D", extra='stroke="#E8538A" stroke-width="8" stroke-linejoin="round"'))
    out.append(path(f"M{cx - 22} {lid_top + 66} L{cx} {lid_top + 44} L{cx + 6} {lid_top + 60} Z", fill=WHITE, extra='opacity="0.6"'))
    out.append("</g>")
    for x, y, r in ((80, 90, 34), (700, 60, 26), (730, 250, 20), (40, 260, 18), (650, 150, 14)):
        out.append(sparkle(x, y, r))
    return doc(w, h, "".join(out))


def coin(x, y, r):
    return (circle(x, y, r, GOLD_DARK) + circle(x, y - r * 0.08, r * 0.9, GOLD) + circle(x, y - r * 0.08, r * 0.62, "#FFD966")
            + ellipse(x - r * 0.3, y - r * 0.38, r * 0.22, r * 0.12, WHITE, 'opacity="0.7"'))


def gem(x, y, r, colour, edge):
    return (path(f"M{f(x - r)} {f(y - r * 0.2)} L{f(x - r * 0.5)} {f(y - r * 0.8)} H{f(x + r * 0.5)} L{f(x + r)} {f(y - r * 0.2)} "
                 f"L{f(x)} {f(y + r)} Z", fill=colour, extra=f'stroke="{edge}" stroke-width="{f(r * 0.16)}" stroke-linejoin="round"')
            + path(f"M{f(x - r * 0.5)} {f(y - r * 0.2)} L{f(x - r * 0.2)} {f(y - r * 0.62)} H{f(x + r * 0.1)} Z", fill=WHITE,
                   extra='opacity="0.55"'))


def chest_open():
    """The same chest with its lid thrown back: a heap of gold coins, gems and pearls glowing
    inside. 768 x 768, its box where the shut chest's is over the same bottom edge, so the one
    can take the other's place."""
    w, h = 768, 768
    dy = 128  # the shut chest's picture is this much shorter
    wood, dark, light = "#C7753B", "#9C5527", "#DE9558"
    inside = "#8A4720"
    x0, x1 = 84, 684
    lid_bottom, bottom = 300 + dy, 596 + dy
    out = [f'<defs>{soft_shadow("open-shadow", 7, 0.25, 8)}'
           f'{radial("treasure-glow", [(0, "#FFF3B0", 0.95), (0.55, "#FFE27A", 0.45), (1, "#FFE27A", 0)])}'
           f'{linear("lid-inside", [(0, "#7A3D1A"), (1, "#A35A2A")])}</defs>',
           ellipse(w / 2, bottom + 14, 330, 22, "#2B4A7A", 'opacity="0.16"'),
           ellipse(w / 2, lid_bottom - 80, 380, 300, "url(#treasure-glow)"),
           '<g filter="url(#open-shadow)">']
    # the lid thrown back: its inside, darker, with its golden rim
    lid_top = 70
    lid = (f"M{x0 + 24} {lid_bottom - 10} V{lid_top + 110} Q{x0 + 24} {lid_top} {x0 + 170} {lid_top} H{x1 - 170} "
           f"Q{x1 - 24} {lid_top} {x1 - 24} {lid_top + 110} V{lid_bottom - 10} Z")
    out.append(path(lid, fill="url(#lid-inside)", extra=f'stroke="{GOLD}" stroke-width="18" stroke-linejoin="round"'))
    for y in (lid_top + 110, lid_top + 200, lid_top + 290):
        out.append(rect(x0 + 50, y, x1 - x0 - 100, 7, inside, 3, 'opacity="0.6"'))
    # the treasure, heaped above the rim
    heap = []
    rows = ((lid_bottom - 36, 9, 36, 300), (lid_bottom - 78, 7, 34, 230), (lid_bottom - 116, 5, 32, 160), (lid_bottom - 150, 3, 30, 90))
    for y, n, r, half in rows:
        for i in range(n):
            x = w / 2 - half + 2 * half * i / max(1, n - 1)
            heap.append(coin(x + (12 if i % 2 else -8), y + (6 if i % 3 == 0 else -4), r))
    out.append("".join(heap))
    out.append(gem(w / 2 - 150, lid_bottom - 84, 34, "#5BC0EB", "#3A9BC8") + gem(w / 2 + 130, lid_bottom - 96, 38, "#FF6B9D", "#E8538A")
               + gem(w / 2 + 10, lid_bottom - 176, 40, "#7BD389", "#4FAE55") + gem(w / 2 - 40, lid_bottom - 60, 26, "#9B5DE5", "#7B3FC8"))
    # the box, as the shut chest's
    out.append(rect(x0, lid_bottom - 10, x1 - x0, bottom - lid_bottom + 10, wood, 34))
    for y in (380 + dy, 470 + dy):
        out.append(rect(x0 + 20, y, x1 - x0 - 40, 8, dark, 4, 'opacity="0.45"'))
    out.append(rect(x0, bottom - 40, x1 - x0, 40, dark, 20, 'opacity="0.5"'))
    out.append(rect(x0 + 20, lid_bottom + 30, x1 - x0 - 40, 30, light, 14, 'opacity="0.35"'))
    out.append(rect(x0 - 14, lid_bottom - 22, x1 - x0 + 28, 40, GOLD, 18) + rect(x0 - 14, lid_bottom + 4, x1 - x0 + 28, 14, GOLD_DARK, 7))
    for bx in (x0 + 70, x1 - 110):
        out.append(path(f"M{bx} {lid_bottom + 18} H{bx + 40} V{bottom} H{bx} Z", fill=GOLD))
        out.append(rect(bx + 28, lid_bottom + 18, 12, bottom - lid_bottom - 18, GOLD_DARK, 0, 'opacity="0.6"'))
        for ry in (360 + dy, 450 + dy, 540 + dy):
            out.append(circle(bx + 20, ry, 8, "#FFE48A"))
    # the lock, undone: its plate with the keyhole, the hasp hanging free
    cx = w / 2
    out.append(path(f"M{cx - 56} {lid_bottom + 40} H{cx + 56} V{lid_bottom + 110} Q{cx + 56} {lid_bottom + 160} {cx} {lid_bottom + 168} "
                    f"Q{cx - 56} {lid_bottom + 160} {cx - 56} {lid_bottom + 110} Z", fill=GOLD,
                    extra=f'stroke="{GOLD_DARK}" stroke-width="8" stroke-linejoin="round"'))
    out.append(circle(cx, lid_bottom + 92, 15, dark) + path(f"M{cx - 8} {lid_bottom + 98} L{cx - 13} {lid_bottom + 138} H{cx + 13} "
                                                         f"L{cx + 8} {lid_bottom + 98} Z", fill=dark))
    out.append(shine(cx - 28, lid_bottom + 66, 12, 20, 0, 0.5))
    # a string of pearls over the front edge
    for i in range(9):
        t = i / 8
        px, py = x1 - 330 + t * 190, lid_bottom + 4 + 46 * math.sin(t * math.pi)
        out.append(circle(px, py, 13, "#FFF8EE") + circle(px - 4, py - 4, 4, WHITE))
    out.append(coin(x0 + 60, bottom + 4, 26) + coin(x1 - 40, bottom + 8, 22))
    out.append("</g>")
    for x, y, r in ((110, 170, 38), (660, 120, 30), (720, 330, 24), (50, 380, 20), (384, 30, 26), (250, 60, 16), (560, 250, 18)):
        out.append(sparkle(x, y, r))
    return doc(w, h, "".join(out))


def wardrobe():
    """A tall friendly wardrobe with two doors and a rounded top, for the bear to hide behind."""
    w, h = 640, 768
    body, panel_c, trim = "#B69CF0", "#D9CCFA", "#8E6FE0"
    x0, x1, top, floor = 64, 576, 96, 724
    out = [f'<defs>{soft_shadow("wardrobe-shadow", 7, 0.25, 8)}</defs>',
           ellipse(w / 2, floor + 24, 290, 18, "#2B4A7A", 'opacity="0.16"'),
           '<g filter="url(#wardrobe-shadow)">']
    for fx in (x0 + 30, x1 - 80):  # feet
        out.append(rect(fx, floor - 20, 50, 60, trim, 16))
    out.append(path(f"M{x0 - 24} {top + 40} Q{x0 - 24} {top} {x0 + 20} {top} Q{w / 2} {top - 90} {x1 - 20} {top} "
                    f"Q{x1 + 24} {top} {x1 + 24} {top + 40} Z", fill=trim, extra=f'stroke="{trim}" stroke-width="16" stroke-linejoin="round"'))
    out.append(rect(x0, top + 20, x1 - x0, floor - top - 20, body, 26))
    out.append(rect(x0 - 20, top + 20, x1 - x0 + 40, 34, trim, 16))
    out.append(shine(x0 + 60, top + 200, 22, 80, 0, 0.16))
    mid = w / 2
    for dx0, dx1 in ((x0 + 26, mid - 8), (mid + 8, x1 - 26)):
        out.append(rect(dx0, top + 76, dx1 - dx0, floor - top - 110, shade(body, 0.1), 18))
        out.append(rect(dx0 + 24, top + 104, dx1 - dx0 - 48, 250, panel_c, 18))
        out.append(rect(dx0 + 24, top + 384, dx1 - dx0 - 48, 190, panel_c, 18))
    out.append(circle(mid - 32, 430, 16, "#FFD23F") + circle(mid + 32, 430, 16, "#FFD23F"))
    out.append(circle(mid - 36, 425, 5, WHITE, 'opacity="0.7"') + circle(mid + 28, 425, 5, WHITE, 'opacity="0.7"'))
    # a star and a moon on the doors
    out.append(rounded_star(mid - 120, 228, 46, "#FFD23F", 0.5, 0, 10))
    moon_x, moon_y = mid + 124, 228
    out.append(f'<defs><mask id="moon-cut"><rect width="{w}" height="{h}" fill="#fff"/>{circle(moon_x + 26, moon_y - 16, 40, "#000")}</mask></defs>'
               + circle(moon_x, moon_y, 48, "#FFF3B0", 'mask="url(#moon-cut)"'))
    out.append(circle(mid, top - 36, 18, "#FFD23F"))
    out.append("</g>")
    return doc(w, h, "".join(out))


def fir(x, y, s, colour):
    out = [rect(-20, -40, 40, 70, "#8A5A32", 12)]
    for i, (wd, top, bottom) in enumerate(((150, -200, 0), (120, -320, -120), (88, -430, -240))):
        c = shade(colour, 0.09 * i)
        out.append(path(f"M{-wd} {bottom} Q0 {bottom + 30} {wd} {bottom} L14 {top} Q0 {top - 14} -14 {top} Z", fill=c,
                        extra=f'stroke="{c}" stroke-width="16" stroke-linejoin="round"'))
        out.append(path(f"M{-wd * 0.5} {bottom - 24} Q0 {bottom - 8} {wd * 0.2} {bottom - 30}", stroke=shade(c, 0.2), width=10,
                        extra='opacity="0.6"'))
    return group("".join(out), x, y, s)


def fir_bush():
    """Two fir trees with a round berry bush in front of their feet, for the bear to hide behind."""
    w, h = 640, 768
    out = [f'<defs>{soft_shadow("firs-shadow", 7, 0.22, 8)}</defs>',
           ellipse(w / 2, 740, 290, 18, "#2B4A7A", 'opacity="0.16"'),
           '<g filter="url(#firs-shadow)">',
           fir(400, 600, 1.28, "#379150"), fir(210, 640, 1.0, "#44A35C")]
    bush = "#4FB55A"
    light = shade(bush, 0.18)
    out.append(circle(150, 640, 110, bush) + circle(330, 600, 150, bush) + circle(500, 650, 110, bush)
               + rect(50, 620, 540, 120, bush, 60))
    out.append(circle(280, 540, 50, light) + circle(130, 600, 36, light) + circle(480, 610, 36, light))
    for x, y in ((180, 660), (240, 600), (380, 560), (420, 650), (520, 690), (100, 700), (330, 690), (560, 620)):
        out.append(circle(x, y, 14, "#FF5A5F") + circle(x - 4, y - 5, 4.5, WHITE, 'opacity="0.7"'))
    out.append("</g>")
    return doc(w, h, "".join(out))


# ---------------------------------------------------------------------------------------------
# UI


def panel():
    """A white card with round corners and a soft shadow, 256 x 256, drawn 9-sliced with a 64 px
    border: the corners' curves and the shadow stay inside the border."""
    s = 256
    return doc(s, s, f'<defs>{soft_shadow("card-shadow", 6, 0.22, 5)}</defs>'
               + f'<g filter="url(#card-shadow)">{rect(20, 18, 216, 216, WHITE, 42)}</g>')


def bubble():
    """A speech bubble, its pointer at the bottom left, for the small tips."""
    w, h = 512, 320
    x0, y0, x1, y1, r = 22, 18, 490, 236, 64
    d = (f"M{x0 + r} {y0} H{x1 - r} Q{x1} {y0} {x1} {y0 + r} V{y1 - r} Q{x1} {y1} {x1 - r} {y1} "
         f"H{x0 + 170} Q{x0 + 120} {y1 + 36} {x0 + 48} {y1 + 64} Q{x0 + 96} {y1 + 20} {x0 + 86} {y1} "
         f"H{x0 + r} Q{x0} {y1} {x0} {y1 - r} V{y0 + r} Q{x0} {y0} {x0 + r} {y0} Z")
    return doc(w, h, f'<defs>{soft_shadow("bubble-shadow", 6, 0.22, 5)}</defs>'
               + '<g filter="url(#bubble-shadow)">' + path(d, fill=WHITE, extra='stroke="#DDE9F6" stroke-width="4"') + "</g>")


def star():
    s = 128
    return doc(s, s, f'<defs>{linear("star-fill", [(0, "#FFE680"), (1, "#FFB22E")])}'
               f'{soft_shadow("star-shadow", 3, 0.25, 3, "#B06A00")}</defs>'
               + '<g filter="url(#star-shadow)">'
               + rounded_star(64, 66, 54, "url(#star-fill)", 0.52, 0, 0,
                              'stroke="#F29A12" stroke-width="6" stroke-linejoin="round"')
               + ellipse(52, 58, 9, 5, WHITE, 'opacity="0.7" transform="rotate(-35 52 58)"')
               + circle(64, 36, 4, WHITE, 'opacity="0.7"')
               + "</g>")
