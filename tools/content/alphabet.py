"""The bitmap font atlases: every letter, digit and symbol as a small looping animation."""
import math

import canvas
import out
from sparrow import Sheet

LETTERS = list("abcdefghijklmnopqrstuvwxyz") + list("áéíóúàèìòùâêîôûãëïõüäöåøæñ") + ["ç", "ý", "ÿ", "ß"]
PLAIN = ["š", "ž"] + list("0123456789") + list("[]_#$%@|{}&()*+-<>:;^~")
NAMED = {"'": "apostrophe", '"': "quote", "!": "exclamation", "?": "question", ".": "period", "❝": "start quote",
         "❞": "end quote", ",": "comma", "\\": "back slash", "/": "forward slash", "¡": "inverted exclamation",
         "¿": "inverted question", "•": "bullet"}

FRAMES = 3
NORMAL_SIZE, BOLD_SIZE = 60, 56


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
    pad = 8
    w = max(int(math.ceil(e.width)) + pad * 2, 16)
    h = max(int(math.ceil(e.height)) + pad * 2, 16)
    s, c = canvas.surface(w, h)
    c.translate(w / 2, h / 2)
    c.rotate(math.radians((frame - 1) * 2.5))
    c.translate(-w / 2, -h / 2)
    x, y = pad - e.x_bearing, pad - e.y_bearing
    if bold:
        fill = canvas.linear(0, pad, 0, h - pad, [(0, canvas.rgb("#ffffff")), (1, canvas.rgb("#d6e4ff"))])
        c.select_font_face(font, 0, 1)
        c.set_font_size(size)
        c.move_to(x, y)
        c.text_path(ch)
        c.set_source_rgba(*canvas.rgb("#000000"))
        c.set_line_width(7)
        c.stroke_preserve()
        c.set_source(fill)
        c.fill()
    else:
        canvas.text(c, ch, x, y, size, canvas.rgb("#111111"), font=font, anchor="left")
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
