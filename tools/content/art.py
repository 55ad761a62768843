"""Shared pictures and shapes for the menus: backdrops, pill buttons, outlined titles."""
import math
import random

import canvas

INK = canvas.rgb("#1b1b2f")


def backdrop(c, w, h, top, bottom, seed, shapes=40, shape_alpha=0.12):
    """A vertical gradient with soft scattered rings and stars; seeded so it never changes."""
    c.rectangle(0, 0, w, h)
    c.set_source(canvas.linear(0, 0, 0, h, [(0, canvas.rgb(top)), (1, canvas.rgb(bottom))]))
    c.fill()
    rng = random.Random(seed)
    for _ in range(shapes):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(20, 120)
        if rng.random() < 0.5:
            canvas.ellipse(c, x, y, r, r)
            c.set_source_rgba(1, 1, 1, shape_alpha)
            c.set_line_width(r * 0.15)
            c.stroke()
        else:
            canvas.star(c, x, y, r * 0.6, r * 0.25, 4, rng.uniform(0, math.pi))
            c.set_source_rgba(1, 1, 1, shape_alpha)
            c.fill()


def title(c, s, x, y, size, top="#ffffff", bottom="#ffd166", outline=12, font="DejaVu Sans"):
    c.select_font_face(font, 0, 1)
    c.set_font_size(size)
    e = c.text_extents(s)
    c.move_to(x - e.x_advance / 2, y)
    c.text_path(s)
    c.set_source_rgba(*INK)
    c.set_line_width(outline)
    c.stroke_preserve()
    c.set_source(canvas.linear(0, y - size, 0, y, [(0, canvas.rgb(top)), (1, canvas.rgb(bottom))]))
    c.fill()
    return e


def pill(c, x, y, w, h, colour, label=None, size=None, light=0.0):
    canvas.round_rect(c, x, y, w, h, h / 2 if h < w else w / 4)
    r, g, b, _ = canvas.rgb(colour)
    top = tuple(min(1, v + (1 - v) * (0.35 + light)) for v in (r, g, b)) + (1,)
    c.set_source(canvas.linear(0, y, 0, y + h, [(0, top), (1, (r * 0.8, g * 0.8, b * 0.8, 1))]))
    c.fill_preserve()
    c.set_source_rgba(*INK)
    c.set_line_width(8)
    c.stroke()
    if label:
        title(c, label, x + w / 2, y + h / 2 + (size or h * 0.4) * 0.36, size or h * 0.4, outline=8)


def frames(w, h, count, draw):
    out = []
    for i in range(count):
        s, c = canvas.surface(w, h)
        draw(c, i)
        out.append(s)
    return out


def picture(w, h, draw, path):
    s, c = canvas.surface(w, h)
    draw(c)
    canvas.save(s, path)
