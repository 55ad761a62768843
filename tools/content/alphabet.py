"""The bitmap font atlases: every letter, digit and symbol as a small looping animation."""
import math

import cairo

import canvas
import out
from sparrow import Sheet

LETTERS = list("abcdefghijklmnopqrstuvwxyz") + list("áéíóúàèìòùâêîôûãëïõüäöåøæñ") + ["ç", "ý", "ÿ", "ß"]
PLAIN = ["š", "ž"] + list("0123456789") + list("[]_#$%@|{}&()*+-<>:;^~")
NAMED = {"'": "apostrophe", '"': "quote", "!": "exclamation", "?": "question", ".": "period", "❝": "start quote",
         "❞": "end quote", ",": "comma", "\\": "back slash", "/": "forward slash", "¡": "inverted exclamation",
         "¿": "inverted question", "•": "bullet"}

FRAMES = 3
# Normal letters are kept narrow enough that the longest settings row, label and value, fits a 1280 px line.
NORMAL_SIZE, BOLD_SIZE = 48, 56


def _upper(ch):
    return {"ß": "ẞ", "ÿ": "Ÿ"}.get(ch, ch.upper())


def _glyph(ch, bold, frame):
    """One frame: the glyph drawn to its ink box plus a margin, wobbling a little from frame to frame."""
    size = BOLD_SIZE if bold else NORMAL_SIZE
    probe, c = canvas.surface(8, 8)
    font = "DejaVu Sans"
    c.select_font_face(font, 0, 1)
    c.set_font_size(size)
    e = c.text_extents(ch)
    # Bold letters keep their wide margin; normal ones only what the wobble and the halo need.
    pad_x, pad_y = (8, 8) if bold else (5, 8)
    w = max(int(math.ceil(e.width)) + pad_x * 2, 16)
    h = max(int(math.ceil(e.height)) + pad_y * 2, 16)
    s, c = canvas.surface(w, h)
    c.translate(w / 2, h / 2)
    c.rotate(math.radians((frame - 1) * 2.5))
    c.translate(-w / 2, -h / 2)
    c.select_font_face(font, 0, 1)
    c.set_font_size(size)
    c.move_to(pad_x - e.x_bearing, pad_y - e.y_bearing)
    c.text_path(ch)
    if bold:
        fill = canvas.linear(0, pad_y, 0, h - pad_y, [(0, canvas.rgb("#ffffff")), (1, canvas.rgb("#d6e4ff"))])
        outline, width = "#000000", 7
    else:
        # Dark ink in a light halo reads on the dark boxes and backdrops as well as on white bubbles.
        fill = cairo.SolidPattern(*canvas.rgb("#111111"))
        outline, width = "#ffffff", 5
    c.set_source_rgba(*canvas.rgb(outline))
    c.set_line_width(width)
    c.stroke_preserve()
    c.set_source(fill)
    c.fill()
    return s


def _sheet(chars_by_kind):
    sheet = Sheet()
    for base, ch, kinds in chars_by_kind:
        for kind in kinds:
            shown = _upper(ch) if kind == "uppercase" else ch
            sheet.add(f"{base} {kind}", [_glyph(shown, kind == "bold", f) for f in range(FRAMES)])
    return sheet


def entries():
    rows = [(ch, ch, ("uppercase", "lowercase", "bold")) for ch in LETTERS]
    rows += [(ch, ch, ("normal", "bold")) for ch in PLAIN]
    rows += [(name, ch, ("normal", "bold")) for ch, name in NAMED.items()]
    return rows


def build():
    _sheet(entries()).save(out.shared("images", "alphabet.png"))
    # The game-pad variant only swaps the bracket letters for shoulder-button badges.
    sheet = Sheet()
    for ch, label in (("[", "L1"), ("]", "R1")):
        for kind in ("normal", "bold"):
            frames = []
            for f in range(FRAMES):
                s, c = canvas.surface(84, 64)
                canvas.round_rect(c, 4, 6 + f, 76, 50, 18)
                canvas.fill_stroke(c, canvas.rgb("#2f3542"), canvas.rgb("#000000"), 4)
                canvas.text(c, label, 42, 45 + f, 30, canvas.rgb("#ffffff"))
                frames.append(s)
            sheet.add(f"{ch} {kind}", frames)
    sheet.save(out.shared("images", "alphabet_playstation.png"))
