"""The free-play picker: backdrop, thumbnails, frame, arrows, tokens and the walker."""
import math

import art
import canvas
import figures
import out
from art import INK
from sparrow import Sheet

THUMB = (420, 420)


def img(*parts):
    return out.shared("images", "freeplay", *parts)


def _background(c):
    # Tiles along x: every shape repeats at x and x + width.
    w, h = 1280, 720
    c.rectangle(0, 0, w, h)
    c.set_source(canvas.linear(0, 0, 0, h, [(0, canvas.rgb("#240046")), (1, canvas.rgb("#5a189a"))]))
    c.fill()
    for k in range(-1, 18):
        x = k * w / 16
        for y in range(40, h, 120):
            off = (y // 120 % 2) * w / 32
            canvas.star(c, x + off, y, 16, 6, 4)
            c.set_source_rgba(1, 1, 1, 0.15)
            c.fill()


def thumbnail(song, colours):
    def draw(c):
        canvas.round_rect(c, 20, 20, THUMB[0] - 40, THUMB[1] - 40, 30)
        c.set_source(canvas.linear(0, 20, 0, THUMB[1], [(0, canvas.rgb(colours[0])), (1, canvas.rgb(colours[1]))]))
        c.fill()
        for k in range(6):
            canvas.ellipse(c, 210, 210, 40 + 28 * k, 40 + 28 * k)
            c.set_source_rgba(1, 1, 1, 0.08)
            c.set_line_width(10)
            c.stroke()
        words = song.upper().split("-")
        for k, word in enumerate(words):
            art.title(c, word, 210, 220 + (k - (len(words) - 1) / 2) * 80, 64 if len(word) < 9 else 52)
    art.picture(*THUMB, draw, img("thumbnails", song + ".png"))


def build(songs):
    art.picture(1280, 720, _background, img("background.png"))
    for song, colours in songs:
        thumbnail(song, colours)

    def unknown(c):
        canvas.round_rect(c, 20, 20, THUMB[0] - 40, THUMB[1] - 40, 30)
        c.set_source_rgba(0.08, 0.08, 0.12, 0.92)
        c.fill()
        art.title(c, "?", 210, 270, 220, top="#6c757d", bottom="#343a40")
    art.picture(*THUMB, unknown, img("thumbnails", "unknown.png"))

    def frame(c):
        canvas.round_rect(c, 14, 14, THUMB[0] - 28, THUMB[1] - 28, 34)
        c.set_source_rgba(*INK)
        c.set_line_width(16)
        c.stroke()
        canvas.round_rect(c, 14, 14, THUMB[0] - 28, THUMB[1] - 28, 34)
        c.set_source_rgba(1, 1, 1, 1)
        c.set_line_width(8)
        c.stroke()
    art.picture(*THUMB, frame, img("frame.png"))

    def arrow(c):
        canvas.polygon(c, [(20, 20), (140, 100), (20, 180)])
        canvas.fill_stroke(c, canvas.rgb("#ffffff"), INK, 12)
    art.picture(160, 200, arrow, img("arrow.png"))

    def vignette(c):
        c.rectangle(0, 0, 1280, 720)
        c.save()
        c.translate(640, 360)
        c.scale(1, 720 / 1280)
        c.set_source(canvas.radial(0, 0, 500, 900, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.75))]))
        c.restore()
        c.fill()
    art.picture(1280, 720, vignette, img("vignette.png"))

    def tick(c, i, played):
        canvas.ellipse(c, 60, 60, 50, 50)
        canvas.fill_stroke(c, canvas.rgb("#06d6a0" if played else "#495057"), INK, 8)
        if played:
            c.move_to(35, 62)
            c.line_to(54, 80)
            c.line_to(86, 40)
            c.set_source_rgba(1, 1, 1, 1)
            c.set_line_width(12)
            c.stroke()
    sheet = Sheet()
    sheet.add("notplay", art.frames(120, 120, 1, lambda c, i: tick(c, i, False)))
    sheet.add("played", art.frames(120, 120, 1, lambda c, i: tick(c, i, True)))
    sheet.save(img("checkmarkFREEPLAY.png"))

    def token(c, i, label, colour, shine):
        c.translate(70, 70)
        c.rotate(math.radians(10 * math.sin(i / 4 * math.pi)) if shine else 0)
        canvas.star(c, 0, 0, 62, 40, 10)
        canvas.fill_stroke(c, canvas.rgb(colour), INK, 7)
        art.title(c, label, 0, 14, 38 if len(label) < 4 else 30, outline=6)
    sheet = Sheet()
    sheet.add("clear", art.frames(140, 140, 8, lambda c, i: token(c, i, "OK", "#8ecae6", True)))
    sheet.add("fc", art.frames(140, 140, 1, lambda c, i: token(c, i, "FC", "#90be6d", False)))
    sheet.add("gfc", art.frames(140, 140, 1, lambda c, i: token(c, i, "GFC", "#f9c74f", False)))
    sheet.add("pfc", art.frames(140, 140, 8, lambda c, i: token(c, i, "PFC", "#f4c52c", True)))
    sheet.save(img("wintokenFREEPLAY.png"))

    # The walker: a striped flag bearer marching across the screen.
    look = figures.Look(hair_style="bun", hair="#7b2cbf", shirt="#ff6b6b", mic=False, facing=1)

    def walker(c, i, clicked):
        step = math.sin(i / 12 * 2 * math.pi)
        pose = figures.Pose(front_leg=(90 - 25 * step, 90), back_leg=(90 + 25 * step, 90), lift=abs(step) * 6,
                            front_arm=(-60, -80), back_arm=(80 + 20 * step, 100), mouth="grin" if clicked else "open",
                            eyes="wide" if clicked else "open")
        stripes = ("#e40303", "#ff8c00", "#ffed00", "#008026", "#004dff", "#750787")
        for k, col in enumerate(stripes):
            c.rectangle(150, 40 + k * 22 + 4 * math.sin(i / 3 + k), 170, 22)
            c.set_source_rgba(*canvas.rgb(col))
            c.fill()
        c.move_to(150, 30)
        c.line_to(150, 330)
        c.set_source_rgba(*INK)
        c.set_line_width(8)
        c.stroke()
        figures.draw(c, look, pose, 170, 560, 1.0)
    sheet = Sheet(trim=True)
    sheet.add("pride_walk", art.frames(340, 580, 12, lambda c, i: walker(c, i, False)))
    sheet.add("pride_clicked", art.frames(340, 580, 6, lambda c, i: walker(c, i, True)))
    sheet.save(img("pride.png"))

    def cursor(c):
        c.scale(2, 2)
        canvas.polygon(c, [(8, 8), (8, 78), (26, 62), (40, 92), (54, 86), (40, 56), (64, 56)])
        canvas.fill_stroke(c, canvas.rgb("#ffd166"), INK, 5)
    art.picture(140, 200, cursor, img("CURSORx2.png"))
