"""Front-end pictures: backdrops, the title screen, the main menu, boot warning, credits, cursors, option
widgets, the speech bubble, the story menu, the editors' pictures and the Amongus stage's sprites."""
import math

import art
import canvas
import figures
import out
from art import INK
from sparrow import Sheet

W, H = 1280, 720


def img(*parts):
    return out.shared("images", *parts)


def backdrops():
    art.picture(1286, 730, lambda c: art.backdrop(c, 1286, 730, "#ffd166", "#ef476f", "menuBG"), img("menuBG.png"))
    art.picture(1286, 730, lambda c: art.backdrop(c, 1286, 730, "#f4f4f4", "#c9c9c9", "menuBG", shape_alpha=0.35), img("menuDesat.png"))
    art.picture(W, H, lambda c: art.backdrop(c, W, H, "#3a0ca3", "#7209b7", "titlebg"), img("titlebg.png"))
    art.picture(W, H, lambda c: art.backdrop(c, W, H, "#06d6a0", "#118ab2", "bg", shapes=60), img("bg.png"))
    art.picture(1280, 386, lambda c: art.backdrop(c, 1280, 386, "#8ecae6", "#219ebc", "menu_stage", shapes=20), img("menubackgrounds", "menu_stage.png"))


def _title_logo(c, i, w, h):
    bump = 1.0 + 0.08 * math.exp(-i / 2.0)
    c.translate(w / 2, h / 2)
    c.scale(bump, bump)
    c.rotate(-0.05)
    c.translate(-w / 2, -h / 2)
    canvas.round_rect(c, 40, 60, w - 80, h - 120, 50)
    c.set_source(canvas.linear(0, 60, 0, h - 60, [(0, canvas.rgb("#ff5d8f")), (1, canvas.rgb("#7b2cbf"))]))
    c.fill_preserve()
    c.set_source_rgba(*INK)
    c.set_line_width(14)
    c.stroke()
    art.title(c, "KAVRO", w / 2, h * 0.47, 150, outline=16)
    art.title(c, "QUIB26", w / 2, h * 0.78, 110, top="#a0f0ff", bottom="#4cc9f0", outline=14)


def title_screen(menu_bpm):
    sheet = Sheet()
    sheet.add("logoBumpin", art.frames(760, 520, 8, lambda c, i: _title_logo(c, i, 760, 520)))
    sheet.save(img("logoBumpin.png"))

    # The title dancer: frames 0-14 sway one way, 15-29 the other, 30 closes the loop at rest.
    look = figures.Look(hair_style="long", hair="#c0392b", shirt="#e0457b", dress=True, mic=False, facing=1)
    dancer = []
    for i in range(31):
        side, t = ("left", i / 15) if i < 15 else ("right", (i - 15) / 15) if i < 30 else ("left", 0)
        def draw(c, p=figures.dance(side, t), pulse=max(0, 1 - t * 3)):
            figures.speaker(c, 260, 690, pulse, 300, 190)
            figures.draw(c, look, p, 260, 500, 1.1)
        s, c = canvas.surface(520, 700)
        draw(c)
        dancer.append(s)
    sheet = Sheet(trim=True, max_width=4096)
    sheet.add("gfDance", dancer)
    sheet.save(img("gfDanceTitle.png"))
    out.write_json(img("gfDanceTitle.json"), {"titlex": 50, "titley": 50, "startx": 100, "starty": 576,
                                              "gfx": 600, "gfy": 20, "backgroundSprite": "none", "bpm": menu_bpm})

    def enter(c, i, white):
        glow = 0.5 + 0.5 * math.sin(i / 12 * 2 * math.pi)
        top, bottom = ("#ffffff", "#ffffff") if white else ("#ffffff", "#%02x%02xff" % (int(120 + 100 * glow), int(200 + 55 * glow)))
        art.title(c, "PRESS ENTER TO BEGIN", 540, 105, 72, top=top, bottom=bottom)
    sheet = Sheet()
    sheet.add("ENTER IDLE", art.frames(1080, 140, 12, lambda c, i: enter(c, i, False)))
    sheet.add("ENTER FREEZE", art.frames(1080, 140, 2, lambda c, i: enter(c, i, True)))
    sheet.save(img("titleEnter.png"))


def _menu_button(path, prefix, w, h, label, colour, icon):
    def draw(c, i):
        dy = 6 * math.sin(i / 4 * 2 * math.pi)
        art.pill(c, 20, 20 + dy, w - 40, h - 40, colour)
        icon(c, w / 2, h * 0.42 + dy)
        art.title(c, label, w / 2, h - 70 + dy, 64 if len(label) < 8 else 54)
    sheet = Sheet()
    sheet.add(prefix, art.frames(w, h, 4, draw))
    sheet.save(path)


def _disc(c, x, y):
    canvas.ellipse(c, x, y, 110, 110)
    canvas.fill_stroke(c, canvas.rgb("#222233"), INK, 8)
    canvas.ellipse(c, x, y, 36, 36)
    canvas.fill_stroke(c, canvas.rgb("#ffd166"), INK, 6)


def _gear(c, x, y):
    pts = []
    for k in range(24):
        r = 110 if k % 2 == 0 else 84
        a = k * math.pi / 12
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    canvas.polygon(c, pts)
    canvas.fill_stroke(c, canvas.rgb("#adb5bd"), INK, 8)
    canvas.ellipse(c, x, y, 36, 36)
    canvas.fill_stroke(c, canvas.rgb("#495057"), INK, 6)


def _star(c, x, y):
    canvas.star(c, x, y - 10, 70, 30)
    canvas.fill_stroke(c, canvas.rgb("#ffd166"), INK, 8)


def main_menu():
    _menu_button(img("cool menu", "freeplay.png"), "FREEPLAY", 440, 560, "FREEPLAY", "#4361ee", _disc)
    _menu_button(img("cool menu", "settings.png"), "SETTINGS", 440, 560, "SETTINGS", "#2a9d8f", _gear)
    _menu_button(img("cool menu", "credits.png"), "CREDITS", 370, 240, "CREDITS", "#f77f00", lambda c, x, y: _star(c, x, y - 10))
    sheet = Sheet()
    sheet.add("QUIB26", art.frames(350, 300, 4, lambda c, i: (c.translate(175, 150), c.scale(0.46 + 0.01 * i, 0.46 + 0.01 * i),
                                                                c.translate(-380, -260), _title_logo(c, 4, 760, 520))))
    sheet.save(img("cool menu", "quib26.png"))

    sheet = Sheet()
    sheet.add("story_mode basic", art.frames(620, 160, 2, lambda c, i: art.pill(c, 10, 10, 600, 140, "#8d99ae", "STORY MODE", 64)))
    sheet.add("story_mode white", art.frames(620, 160, 4, lambda c, i: art.pill(c, 10, 10, 600, 140, "#ffffff", "STORY MODE", 64, light=0.1 * i)))
    sheet.save(img("mainmenu", "menu_story_mode.png"))


def boot_warning():
    def logo(c):
        canvas.star(c, 150, 150, 140, 60, 8)
        canvas.fill_stroke(c, canvas.rgb("#ffbe0b"), INK, 10)
        art.title(c, "!", 150, 200, 150)
    art.picture(300, 300, logo, img("flashLogo.png"))

    # The screen shows this at 0.75 about its centre with its corner at (840, 370): the card keeps
    # above the note line at y 600 and right of the body text's longest line.
    def flash_art(c):
        canvas.round_rect(c, 52, 8, 420, 240, 30)
        canvas.fill_stroke(c, canvas.linear(52, 8, 472, 248, [(0, canvas.rgb("#fb5607")), (1, canvas.rgb("#ff006e"))]), INK, 10)
        for k in range(5):
            x = 94 + k * 76
            canvas.polygon(c, [(x, 44), (x + 36, 116), (x + 9, 116), (x + 45, 204), (x - 9, 108), (x + 18, 108)])
            canvas.fill_stroke(c, canvas.rgb("#ffffff"), INK, 5)
    art.picture(480, 256, flash_art, img("flashArt.png"))


def credits():
    def draw(c):
        art.backdrop(c, 1280, 720, "#14213d", "#3a0ca3", "credits")
        art.title(c, "KAVRO ENGINE · QUIB26", 640, 130, 84)
        lines = [("Engine", "the Kavro team"), ("Music and sound", "the Kavro synthesizer"),
                 ("Art", "drawn by the content generator"), ("Charts", "made from the songs' melodies"),
                 ("Fonts", "DejaVu, Liberation and GNU FreeFont")]
        for k, (role, who) in enumerate(lines):
            canvas.text(c, role, 500, 260 + k * 82, 36, canvas.rgb("#ffd166"), anchor="right")
            canvas.text(c, who, 540, 260 + k * 82, 36, canvas.rgb("#ffffff"), bold=False, anchor="left")
        art.title(c, "THANK YOU FOR PLAYING", 640, 680, 56, top="#a0f0ff", bottom="#4cc9f0")
    art.picture(1280, 720, draw, img("credits.png"))


def cursors():
    def arrow(c, scale, fill):
        c.scale(scale, scale)
        canvas.polygon(c, [(8, 8), (8, 78), (26, 62), (40, 92), (54, 86), (40, 56), (64, 56)])
        canvas.fill_stroke(c, canvas.rgb(fill), INK, 6)
    # Drawn large: the menus show it at a tenth of its size.
    art.picture(720, 1000, lambda c: arrow(c, 10, "#ffffff"), img("mouse.png"))
    sheet = Sheet()
    sheet.add("mouse", art.frames(80, 100, 2, lambda c, i: arrow(c, 1, "#ffffff" if i == 0 else "#e0e0ff")))
    sheet.add("click", art.frames(80, 100, 2, lambda c, i: arrow(c, 0.9 + 0.05 * i, "#ffd166")))
    sheet.save(img("quib26mouse.png"))


CHECK_BOX = 100


def _check(c, x, y, t):
    """The tick box with its mark drawn t of the way (0 empty, 1 full)."""
    k = CHECK_BOX / 150
    canvas.round_rect(c, x, y, CHECK_BOX, CHECK_BOX, 22 * k)
    canvas.fill_stroke(c, canvas.rgb("#ffffff"), INK, 10 * k)
    if t > 0:
        pts = [(x + 30 * k, y + 78 * k), (x + 64 * k, y + 112 * k), (x + 124 * k, y + 36 * k)]
        c.move_to(*pts[0])
        if t < 0.5:
            f = t / 0.5
            c.line_to(pts[0][0] + (pts[1][0] - pts[0][0]) * f, pts[0][1] + (pts[1][1] - pts[0][1]) * f)
        else:
            f = (t - 0.5) / 0.5
            c.line_to(*pts[1])
            c.line_to(pts[1][0] + (pts[2][0] - pts[1][0]) * f, pts[1][1] + (pts[2][1] - pts[1][1]) * f)
        c.set_source_rgba(*canvas.rgb("#2ec4b6"))
        c.set_line_width(22 * k)
        c.stroke()


def checkbox():
    # The code shifts each animation by its own offset; the box sits at offset + (10, 10) so it never jumps.
    # The box follows its row label 130 px to the left: at 90 % it ends about 20 px before the text.
    anims = [("checkbox0", (0, 2), [0]), ("checkbox anim reverse", (25, 28), [1, 0.75, 0.5, 0.25, 0]),
             ("checkbox anim0", (34, 25), [0, 0.25, 0.5, 0.75, 1]), ("checkbox finish", (3, 12), [1])]
    sheet = Sheet()
    for prefix, (ox, oy), steps in anims:
        frames = []
        for t in steps:
            s, c = canvas.surface(ox + 180, oy + 180)
            _check(c, ox + 10, oy + 10, t)
            frames.append(s)
        sheet.add(prefix if not prefix.endswith("0") else prefix[:-1], frames)
    sheet.save(img("checkboxanim.png"))


def controller_type():
    def draw(c):
        # frame 0: keyboard
        canvas.round_rect(c, 4, 12, 74, 36, 6)
        canvas.fill_stroke(c, canvas.rgb("#dee2e6"), INK, 3)
        for r in range(3):
            for k in range(6):
                c.rectangle(10 + k * 11, 17 + r * 10, 8, 7)
        c.set_source_rgba(*INK)
        c.fill()
        # frame 1: game pad
        canvas.round_rect(c, 88, 14, 70, 34, 16)
        canvas.fill_stroke(c, canvas.rgb("#adb5bd"), INK, 3)
        c.rectangle(100, 28, 16, 5)
        c.rectangle(105.5, 22.5, 5, 16)
        c.set_source_rgba(*INK)
        c.fill()
        for dx, dy in ((140, 24), (148, 31), (132, 31), (140, 38)):
            canvas.ellipse(c, dx, dy, 3.5, 3.5)
            canvas.fill_stroke(c, canvas.rgb("#ef476f"))
    art.picture(164, 60, draw, img("controllertype.png"))


def speech_bubble():
    def bubble(c, shape, tail, t):
        """t scales the bubble open (0) to full (1)."""
        w, h = 1220, 330
        c.translate(w / 2 + 20, h / 2 + 40)
        c.scale(0.3 + 0.7 * t, 0.3 + 0.7 * t)
        c.translate(-w / 2, -h / 2)
        tx = w * (0.5 if tail == "middle" else 0.78)
        if shape == "angry":
            pts = []
            for k in range(36):
                a = k * 2 * math.pi / 36
                r = 1.0 if k % 2 == 0 else 0.9
                pts.append((w / 2 + math.cos(a) * w / 2 * r, h / 2 + math.sin(a) * h / 2 * r))
            canvas.polygon(c, pts)
        else:
            canvas.round_rect(c, 0, 20, w, h - 40, 90)
        canvas.fill_stroke(c, canvas.rgb("#ffffff"), INK, 10)
        canvas.polygon(c, [(tx - 40, 26), (tx + 10, -36), (tx + 40, 26)])
        canvas.fill_stroke(c, canvas.rgb("#ffffff"), INK, 10)
        c.rectangle(tx - 34, 26, 68, 14)
        c.set_source_rgba(1, 1, 1, 1)
        c.fill()
    sheet = Sheet(trim=True, max_width=4096)
    for prefix, shape, tail, opening in (
            ("speech bubble normal", "normal", "side", False), ("Speech Bubble Normal Open", "normal", "side", True),
            ("AHH speech bubble", "angry", "side", False), ("speech bubble loud open", "angry", "side", True),
            ("speech bubble middle", "normal", "middle", False), ("Speech Bubble Middle Open", "normal", "middle", True),
            ("AHH Speech Bubble middle", "angry", "middle", False), ("speech bubble Middle loud open", "angry", "middle", True)):
        steps = [0.2, 0.5, 0.8, 1.0] if opening else [1.0, 1.0]
        sheet.add(prefix, art.frames(1260, 400, len(steps), lambda c, i, shape=shape, tail=tail, steps=steps: bubble(c, shape, tail, steps[i])))
    sheet.save(img("speech_bubble.png"))


def story_menu():
    art.picture(190, 46, lambda c: art.title(c, "TRACKS", 95, 38, 36, top="#e55777", bottom="#e55777", outline=6), img("Menu_Tracks.png"))
    # Narrow enough that the difficulty arrows beside the centred title stay inside the screen.
    art.picture(320, 66, lambda c: art.title(c, "WEEK ONE", 160, 54, 48, outline=8), img("storymenu", "week1.png"))

    def arrow(c, i, left, push):
        c.translate(40, 50)
        if left:
            c.scale(-1, 1)
        s = 0.85 if push else 1.0
        c.scale(s, s)
        canvas.polygon(c, [(-25, -40), (30, 0), (-25, 40)])
        canvas.fill_stroke(c, canvas.rgb("#ffffff" if push else "#ffd166"), INK, 8)

    def lock(c, i):
        canvas.round_rect(c, 10, 50, 80, 64, 10)
        canvas.fill_stroke(c, canvas.rgb("#ffd166"), INK, 6)
        c.new_path()
        c.arc(50, 50, 24, math.pi, 2 * math.pi)
        c.set_source_rgba(*INK)
        c.set_line_width(10)
        c.stroke()
    sheet = Sheet()
    sheet.add("lock", art.frames(100, 120, 2, lock))
    sheet.add("arrow left", art.frames(80, 100, 2, lambda c, i: arrow(c, i, True, False)))
    sheet.add("arrow push left", art.frames(80, 100, 2, lambda c, i: arrow(c, i, True, True)))
    sheet.add("arrow right", art.frames(80, 100, 2, lambda c, i: arrow(c, i, False, False)))
    sheet.add("arrow push right", art.frames(80, 100, 2, lambda c, i: arrow(c, i, False, True)))
    sheet.save(img("campaign_menu_UI_assets.png"))

    for name, colours in (("easy", ("#9cff7c", "#28a745")), ("normal", ("#ffe07c", "#f4a100")), ("hard", ("#ff7c9c", "#d62839"))):
        art.picture(308, 100, lambda c, name=name, colours=colours: art.title(c, name.upper(), 154, 72, 58, *colours, outline=10), img("menudifficulties", name + ".png"))


def editor_pictures():
    def stage_back(c):
        art.backdrop(c, 2400, 1400, "#1d3557", "#457b9d", "stageback", shapes=50)
        for k in range(12):
            canvas.ellipse(c, 200 * k + 100, 300 + 80 * (k % 3), 60, 60)
            c.set_source_rgba(1, 0.9, 0.6, 0.25)
            c.fill()
    art.picture(2400, 1400, stage_back, img("stageback.png"))

    def stage_front(c):
        c.rectangle(0, 0, 2400, 300)
        c.set_source(canvas.linear(0, 0, 0, 300, [(0, canvas.rgb("#6d4c41")), (1, canvas.rgb("#3e2723"))]))
        c.fill()
        for k in range(0, 2400, 120):
            c.move_to(k, 0)
            c.line_to(k - 60, 300)
        c.set_source_rgba(0, 0, 0, 0.25)
        c.set_line_width(4)
        c.stroke()
    art.picture(2400, 300, stage_front, img("stagefront.png"))

    def event_arrow(c):
        canvas.round_rect(c, 4, 4, 92, 92, 18)
        canvas.fill_stroke(c, canvas.rgb("#ffd166"), INK, 6)
        art.title(c, "E", 50, 78, 70, top="#1b1b2f", bottom="#1b1b2f", outline=2)
    art.picture(100, 100, event_arrow, img("eventArrow.png"))

    snaps = (4, 8, 12, 16, 20, 24, 32, 48, 64, 96, 192)
    palette = ("#ef476f", "#118ab2", "#8338ec", "#06d6a0", "#bbbbbb", "#ff70a6", "#ffd166", "#ff9f1c", "#2ec4b6", "#adb5bd", "#9b5de5")
    sheet = Sheet()
    sheet.add("chart_quant", art.frames(90, 90, len(snaps), lambda c, i: (
        canvas.ellipse(c, 45, 45, 40, 40), canvas.fill_stroke(c, canvas.rgb(palette[i]), INK, 5),
        art.title(c, str(snaps[i]), 45, 58, 34 if snaps[i] < 100 else 28, outline=5))))
    sheet.save(img("chart_quant.png"))

    for name, look, facing in (("silhouetteDad", figures.Look(hair_style="spiky", beard=True, height=1.12, facing=1), 1),
                               ("silhouetteBF", figures.Look(), -1)):
        def draw(c, look=look):
            figures.draw(c, look, figures.IDLE, 230, 500)
            figures._tint(c, (0, 0, 0, 1))
        art.picture(460, 520, draw, img("editors", name + ".png"))

    def torvel(c):
        art.backdrop(c, 1280, 720, "#2b2d42", "#8d99ae", "torvel")
        art.title(c, "LOADING...", 640, 400, 110)
    art.picture(1280, 720, torvel, img("torvel.png"))


def amongus():
    base = ("iloveamongus", "rendersnlogos")
    def beam(c):
        c.rectangle(0, 0, 3000, 60)
        c.set_source(canvas.linear(0, 0, 3000, 0, [(0, (1, 1, 1, 0)), (0.5, canvas.rgb("#f72585")), (1, (1, 1, 1, 0))]))
        c.fill()
    art.picture(3000, 60, beam, img(*base, "line.png"))

    def legs(c, i):
        a = math.sin(i / 8 * 2 * math.pi) * 25
        for sign in (-1, 1):
            c.save()
            c.translate(100, 40)
            c.rotate(math.radians(sign * a))
            canvas.round_rect(c, -18, 0, 36, 120, 16)
            canvas.fill_stroke(c, canvas.rgb("#e63946"), INK, 6)
            c.restore()
    sheet = Sheet()
    sheet.add("walk", art.frames(200, 180, 8, legs))
    sheet.save(img(*base, "walkinglegs.png"))

    def crewmate(c, i, bounce):
        dy = 8 * math.sin(i / 8 * 2 * math.pi) if bounce else 0
        canvas.round_rect(c, 40, 40 + dy, 150, 200, 70)
        canvas.fill_stroke(c, canvas.rgb("#e63946"), INK, 8)
        canvas.round_rect(c, 10, 90 + dy, 40, 100, 16)
        canvas.fill_stroke(c, canvas.rgb("#b5202e"), INK, 8)
        canvas.round_rect(c, 100, 80 + dy, 100, 56, 28)
        canvas.fill_stroke(c, canvas.rgb("#a8dadc"), INK, 8)
    sheet = Sheet()
    sheet.add("iloveamongus", art.frames(240, 280, 8, lambda c, i: crewmate(c, i, True)))
    sheet.add("amongus", art.frames(240, 280, 1, lambda c, i: crewmate(c, i, False)))
    sheet.save(img(*base, "amongus.png"))


def build(menu_bpm):
    backdrops()
    title_screen(menu_bpm)
    main_menu()
    boot_warning()
    credits()
    cursors()
    checkbox()
    controller_type()
    speech_bubble()
    story_menu()
    editor_pictures()
    amongus()
