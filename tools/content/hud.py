"""In-song HUD pictures: bar frames, judgement pop-ups and combo digits."""
import canvas
import out

INK = canvas.rgb("#1b1b2f")


def _bar(name, w, h):
    # The code clips its fills to the inside less a 3 px border, so the frame is an opaque rim and a clear middle.
    s, c = canvas.surface(w, h)
    c.rectangle(0, 0, w, h)
    c.rectangle(3, 3, w - 6, h - 6)
    c.set_fill_rule(1)  # even-odd leaves the middle empty
    c.set_source_rgba(*INK)
    c.fill()
    c.rectangle(1, 1, w - 2, 1)
    c.set_source_rgba(1, 1, 1, 0.25)
    c.fill()
    canvas.save(s, out.shared("images", name + ".png"))


def _word(name, word, colours, size=96):
    c0 = canvas.surface(8, 8)[1]
    w = int(canvas.text_width(c0, word, size)) + 60
    h = int(size * 1.5)
    s, c = canvas.surface(w, h)
    c.translate(w / 2, h / 2)
    c.rotate(-0.06)
    c.translate(-w / 2, -h / 2)
    fill = canvas.linear(0, h * 0.2, 0, h * 0.8, [(0, canvas.rgb(colours[0])), (1, canvas.rgb(colours[1]))])
    c.select_font_face("DejaVu Sans", 1, 1)
    c.set_font_size(size)
    c.move_to(30, h * 0.7)
    c.text_path(word)
    c.set_source_rgba(*INK)
    c.set_line_width(14)
    c.stroke_preserve()
    c.set_source(fill)
    c.fill()
    canvas.save(s, out.shared("images", name + ".png"))


RATINGS = {"sick": ("SICK!!", ("#7cf7ff", "#2f7bff")), "good": ("GOOD!", ("#9cff7c", "#28a745")),
           "bad": ("BAD", ("#ffd27c", "#e67e22")), "shit": ("SHIT", ("#c9a27c", "#7b4f2c")),
           "combo": ("COMBO", ("#ffffff", "#b8c0ff"))}


def _digit(d):
    s, c = canvas.surface(100, 120)
    fill = canvas.linear(0, 10, 0, 110, [(0, canvas.rgb("#ffffff")), (1, canvas.rgb("#9ad0ff"))])
    c.select_font_face("DejaVu Sans", 0, 1)
    c.set_font_size(112)
    e = c.text_extents(str(d))
    c.move_to(50 - e.x_bearing - e.width / 2, 104)
    c.text_path(str(d))
    c.set_source_rgba(*INK)
    c.set_line_width(12)
    c.stroke_preserve()
    c.set_source(fill)
    c.fill()
    canvas.save(s, out.shared("images", f"num{d}.png"))


def build():
    _bar("healthBar", 601, 19)
    _bar("timeBar", 400, 19)
    for name, (word, colours) in RATINGS.items():
        _word(name, word, colours, 80 if name == "combo" else 96)
    for d in range(10):
        _digit(d)
