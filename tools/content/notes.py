"""Note skin, receptors and splashes, drawn in pure red/green/blue so the palette shader can recolour them.

Red carries the lane's fill, green the highlight and blue the outline: a pixel's channel strengths
are how much of each colour it gets.
"""
import math
import random

import canvas
import out
from sparrow import Sheet

COLOURS = ("purple", "blue", "green", "red")
DIRS = ("LEFT", "DOWN", "UP", "RIGHT")
ROTATION = (180, 90, 270, 0)  # the arrow is drawn pointing right, then turned per lane
SIZE = 160

RED, GREEN, BLUE = (1, 0, 0, 1), (0, 1, 0, 1), (0, 0, 1, 1)


def _arrow_path(c, cx, cy, r):
    pts = [(r, 0), (0.05 * r, -0.92 * r), (0.05 * r, -0.42 * r), (-0.85 * r, -0.42 * r),
           (-0.85 * r, 0.42 * r), (0.05 * r, 0.42 * r), (0.05 * r, 0.92 * r)]
    canvas.polygon(c, [(cx + x, cy + y) for x, y in pts])


def _arrow(c, lane, scale=1.0, fill=RED, outline=BLUE, highlight=GREEN, glow=0.0):
    cx = cy = SIZE / 2
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(ROTATION[lane]))
    c.scale(scale, scale)
    c.translate(-cx, -cy)
    if glow > 0:
        canvas.ellipse(c, cx, cy, 78, 78)
        c.set_source(canvas.radial(cx, cy, 10, 78, [(0, (0, glow, 0, glow)), (1, (0, 0, 0, 0))]))
        c.fill()
    _arrow_path(c, cx, cy, 62)
    c.set_source_rgba(*outline)
    c.set_line_width(16)
    c.stroke_preserve()
    if isinstance(fill, tuple):
        c.set_source(canvas.linear(cx, cy - 60, cx, cy + 60, [(0, fill), (1, tuple(v * 0.75 if i < 3 else v for i, v in enumerate(fill)))]))
    else:
        c.set_source(fill)
    c.fill()
    # a highlight stripe along the upper edge of the shaft
    c.rectangle(cx - 46, cy - 32, 44, 10)
    c.set_source_rgba(*highlight)
    c.fill()
    c.restore()


def _frame(draw, w=SIZE, h=SIZE):
    s, c = canvas.surface(w, h)
    draw(c)
    return s


def _static(lane):
    # Receptors at rest are not recoloured, so they carry their final grey.
    grey, dark = canvas.rgb("#87a3ad"), canvas.rgb("#2c3e50")
    return _frame(lambda c: _arrow(c, lane, 0.92, fill=grey, outline=dark, highlight=canvas.rgb("#c4d6dc")))


def _hold_piece():
    def draw(c):
        c.rectangle(0, 0, 50, 44)
        c.set_source_rgba(*BLUE)
        c.fill()
        c.rectangle(8, 0, 34, 44)
        c.set_source_rgba(*RED)
        c.fill()
        c.rectangle(14, 0, 6, 44)
        c.set_source_rgba(*GREEN)
        c.fill()
    return _frame(draw, 50, 44)


def _hold_end():
    def draw(c):
        c.move_to(0, 0)
        c.line_to(50, 0)
        c.line_to(50, 40)
        c.curve_to(50, 70, 0, 70, 0, 40)
        c.close_path()
        c.set_source_rgba(*BLUE)
        c.fill()
        c.move_to(8, 0)
        c.line_to(42, 0)
        c.line_to(42, 38)
        c.curve_to(42, 58, 8, 58, 8, 38)
        c.close_path()
        c.set_source_rgba(*RED)
        c.fill()
        c.rectangle(14, 0, 6, 36)
        c.set_source_rgba(*GREEN)
        c.fill()
    return _frame(draw, 50, 64)


def note_skin():
    sheet = Sheet()
    for lane, colour in enumerate(COLOURS):
        sheet.add(colour, [_frame(lambda c, lane=lane: _arrow(c, lane))])
        sheet.add(f"{colour} hold piece", [_hold_piece()])
        sheet.add(f"{colour} hold end", [_hold_end()])
        sheet.add(f"arrow{DIRS[lane]}", [_static(lane)])
        w = DIRS[lane].lower()
        sheet.add(f"{w} press", [_frame(lambda c, lane=lane, k=k: _arrow(c, lane, 0.86 - 0.03 * k, fill=(0.55, 0, 0, 1), highlight=(0, 0.3, 0, 1))) for k in range(4)])
        sheet.add(f"{w} confirm", [_frame(lambda c, lane=lane, k=k: _arrow(c, lane, 1.0 + 0.04 * (3 - k), glow=0.9 - 0.2 * k)) for k in range(4)])
    sheet.save(out.shared("images", "noteSkins", "NOTE_assets.png"))


def _burst(c, rng, t, variant, electric):
    """A splash at time t (0..1): petals or bolts thrown out from the centre, fading as they go."""
    cx = cy = 110
    alpha = 1 - t
    count = 7 if variant == 1 else 9
    for i in range(count):
        a = (i / count) * 2 * math.pi + rng.uniform(-0.2, 0.2) + variant
        dist = 20 + 70 * t
        x, y = cx + math.cos(a) * dist, cy + math.sin(a) * dist
        size = (26 if variant == 1 else 18) * (1 - 0.6 * t) + 4
        if electric:
            c.move_to(cx + math.cos(a) * dist * 0.3, cy + math.sin(a) * dist * 0.3)
            for k in range(1, 4):
                j = rng.uniform(-12, 12)
                c.line_to(cx + math.cos(a) * dist * (0.3 + 0.25 * k) + j, cy + math.sin(a) * dist * (0.3 + 0.25 * k) - j)
            c.set_source_rgba(alpha, alpha * 0.6, 0, alpha)
            c.set_line_width(7 * (1 - t) + 2)
            c.stroke()
        else:
            canvas.ellipse(c, x, y, size, size * 0.6)
            c.set_source_rgba(0, 0, 1, alpha)
            c.fill()
            canvas.ellipse(c, x, y, size * 0.7, size * 0.4)
            c.set_source_rgba(alpha, alpha * 0.35, 0, alpha)
            c.fill()
    ring = 30 + 60 * t
    canvas.ellipse(c, cx, cy, ring, ring)
    c.set_source_rgba(0, alpha * 0.8, 0, alpha * 0.8)
    c.set_line_width(8 * (1 - t) + 1)
    c.stroke()


def _splash_sheet(name, electric):
    sheet = Sheet()
    for variant in (1, 2):
        for lane, colour in enumerate(COLOURS):
            rng = random.Random(f"{name}-{variant}-{lane}")
            seed = rng.random()
            frames = []
            for k in range(6):
                r = random.Random(seed)
                frames.append(_frame(lambda c, k=k, r=r: _burst(c, r, k / 6, variant, electric), 220, 220))
            sheet.add(f"note splash {colour} {variant}", frames)
    sheet.save(out.shared("images", "noteSplashes", name + ".png"))


def splashes():
    _splash_sheet("noteSplashes", False)
    _splash_sheet("noteSplashes-electric", True)
    # Tuning: prefix, fps range, one offset row per lane and variant.
    rows = ["note splash", "22 26"] + ["-58 -55"] * 8
    out.write_text(out.shared("images", "noteSplashes", "noteSplashes.txt"), "\n".join(rows))


def build():
    note_skin()
    splashes()
