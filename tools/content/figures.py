"""Cartoon figures drawn from a look (colours, hair, build) and a pose (limb angles, lean, face).

Poses are in screen space: angles in degrees with 0 pointing right and 90 pointing down,
so a "left" pose points to the left of the picture whichever way the figure faces.
"""
import math
from dataclasses import dataclass, field, replace

import cairo

import canvas
from canvas import rgb


@dataclass
class Look:
    skin: str = "#f3c9a0"
    hair: str = "#3a6ea5"
    shirt: str = "#e84a5f"
    pants: str = "#2b2d42"
    shoes: str = "#ffffff"
    outline: str = "#1b1b2f"
    eyes: str = "#1b1b2f"
    hair_style: str = "cap"  # cap, spiky, long, horns, bun, mohawk
    cap: str = "#e84a5f"
    height: float = 1.0
    bulk: float = 1.0
    mic: bool = True
    facing: int = -1  # -1 looks to the left of the picture, 1 to the right
    dress: bool = False
    beard: bool = False


@dataclass
class Pose:
    lean: float = 0.0  # degrees, positive leans right
    crouch: float = 0.0  # 0 standing, 1 deep squat
    lift: float = 0.0  # px the whole body rises (jumps, stretches)
    squash: float = 1.0  # vertical squash of the torso
    head_tilt: float = 0.0
    front_arm: tuple = (100.0, 80.0)  # upper arm, forearm angles
    back_arm: tuple = (80.0, 100.0)
    front_leg: tuple = (95.0, 90.0)
    back_leg: tuple = (85.0, 90.0)
    mouth: str = "closed"  # closed, open, o, frown, grin, wide
    eyes: str = "open"  # open, closed, wide, squint, x
    brow: float = 0.0  # positive raises, negative frowns
    gaze: float = 0.0  # -1 left .. 1 right; 0 follows facing
    tint: tuple = None  # rgba overlay for miss poses
    peace: bool = False  # front hand held up in a V
    shake: float = 0.0


def lerp_pose(a, b, t):
    def mix(x, y):
        if isinstance(x, tuple) and isinstance(y, tuple):
            return tuple(mix(p, q) for p, q in zip(x, y))
        if isinstance(x, (int, float)) and isinstance(y, (int, float)) and not isinstance(x, bool):
            return x + (y - x) * t
        return y if t >= 0.5 else x

    return Pose(**{f: mix(getattr(a, f), getattr(b, f)) for f in a.__dataclass_fields__})


def _seg(x, y, ang, length):
    r = math.radians(ang)
    return x + math.cos(r) * length, y + math.sin(r) * length


def _limb(c, look, start, angles, lengths, width, colour, end_colour, end_r):
    x0, y0 = start
    x1, y1 = _seg(x0, y0, angles[0], lengths[0])
    x2, y2 = _seg(x1, y1, angles[1], lengths[1])
    out = rgb(look.outline)
    c.new_path()
    c.move_to(x0, y0)
    c.line_to(x1, y1)
    c.line_to(x2, y2)
    c.set_source_rgba(*out)
    c.set_line_width(width + 8)
    c.stroke_preserve()
    c.set_source_rgba(*rgb(colour))
    c.set_line_width(width)
    c.stroke()
    canvas.ellipse(c, x2, y2, end_r, end_r * 0.85)
    canvas.fill_stroke(c, rgb(end_colour), out, 4)
    return x2, y2


def _hair_back(c, look, hx, hy, r):
    if look.hair_style == "long":
        c.new_path()
        c.move_to(hx - r * 1.05, hy - r * 0.2)
        c.curve_to(hx - r * 1.4, hy + r * 1.6, hx - r * 0.4, hy + r * 2.2, hx, hy + r * 1.7)
        c.curve_to(hx + r * 0.4, hy + r * 2.2, hx + r * 1.4, hy + r * 1.6, hx + r * 1.05, hy - r * 0.2)
        c.close_path()
        canvas.fill_stroke(c, rgb(look.hair), rgb(look.outline), 5)
    elif look.hair_style == "bun":
        canvas.ellipse(c, hx - look.facing * r * 0.9, hy - r * 0.7, r * 0.45, r * 0.45)
        canvas.fill_stroke(c, rgb(look.hair), rgb(look.outline), 5)


def _hair_front(c, look, hx, hy, r):
    f = look.facing
    out = rgb(look.outline)
    style = look.hair_style
    if style == "cap":
        c.new_path()
        c.arc(hx, hy - r * 0.15, r * 1.02, math.pi, 2 * math.pi)
        c.close_path()
        canvas.fill_stroke(c, rgb(look.cap), out, 5)
        canvas.polygon(c, [(hx + f * r * 0.2, hy - r * 0.2), (hx + f * r * 1.7, hy - r * 0.05), (hx + f * r * 1.6, hy - r * 0.32), (hx + f * r * 0.2, hy - r * 0.42)])
        canvas.fill_stroke(c, rgb(look.cap), out, 5)
        canvas.ellipse(c, hx - f * r * 0.15, hy - r * 0.75, r * 0.28, r * 0.2)
        canvas.fill_stroke(c, rgb("#ffffff"), out, 3)
        for i in range(3):  # tufts under the cap
            bx = hx - f * (r * 0.6 + i * r * 0.18)
            canvas.polygon(c, [(bx, hy - r * 0.2), (bx - f * r * 0.35, hy + r * 0.1 + i * 6), (bx + f * r * 0.1, hy - r * 0.05)])
            canvas.fill_stroke(c, rgb(look.hair), out, 3)
    elif style == "spiky":
        pts = []
        for i in range(9):
            a = math.pi + i * math.pi / 8
            rr = r * (1.45 if i % 2 else 1.0)
            pts.append((hx + math.cos(a) * rr, hy - r * 0.1 + math.sin(a) * rr))
        canvas.polygon(c, pts)
        canvas.fill_stroke(c, rgb(look.hair), out, 5)
    elif style in ("long", "bun"):
        c.new_path()
        c.arc(hx, hy - r * 0.1, r * 1.05, math.pi * 1.05, math.pi * 1.95)
        c.curve_to(hx + r * 0.5, hy - r * 0.5, hx - r * 0.3, hy - r * 0.2, hx - r * 1.0, hy + r * 0.1)
        c.close_path()
        canvas.fill_stroke(c, rgb(look.hair), out, 5)
    elif style == "horns":
        for s in (-1, 1):
            canvas.polygon(c, [(hx + s * r * 0.45, hy - r * 0.8), (hx + s * r * 1.1, hy - r * 1.8), (hx + s * r * 0.85, hy - r * 0.55)])
            canvas.fill_stroke(c, rgb(look.cap), out, 5)
        c.new_path()
        c.arc(hx, hy - r * 0.1, r * 1.03, math.pi * 1.1, math.pi * 1.9)
        c.close_path()
        canvas.fill_stroke(c, rgb(look.hair), out, 5)
    elif style == "tophat":
        canvas.ellipse(c, hx, hy - r * 0.55, r * 1.35, r * 0.25)
        canvas.fill_stroke(c, rgb(look.cap), out, 5)
        canvas.round_rect(c, hx - r * 0.75, hy - r * 1.9, r * 1.5, r * 1.4, 6)
        canvas.fill_stroke(c, rgb(look.cap), out, 5)
        c.rectangle(hx - r * 0.75, hy - r * 0.85, r * 1.5, r * 0.22)
        canvas.fill_stroke(c, rgb("#e84a5f"))
    elif style == "mohawk":
        pts = [(hx - r * 0.25, hy - r * 0.85)]
        for i in range(5):
            pts.append((hx - r * 0.6 + i * r * 0.35, hy - r * (1.8 if i % 2 == 0 else 1.3)))
        pts.append((hx + r * 0.3, hy - r * 0.85))
        canvas.polygon(c, pts)
        canvas.fill_stroke(c, rgb(look.hair), out, 5)


def _face(c, look, pose, hx, hy, r):
    f = look.facing
    g = pose.gaze if pose.gaze else f * 0.6
    out = rgb(look.outline)
    ex = [hx + f * r * 0.05 - r * 0.38, hx + f * r * 0.05 + r * 0.38]
    ey = hy - r * 0.05
    for x in ex:
        if pose.eyes == "closed":
            c.new_path()
            c.arc(x, ey, r * 0.17, math.pi * 0.1, math.pi * 0.9)
            c.set_source_rgba(*out)
            c.set_line_width(5)
            c.stroke()
        elif pose.eyes == "x":
            for d in (-1, 1):
                c.move_to(x - r * 0.15, ey - d * r * 0.15)
                c.line_to(x + r * 0.15, ey + d * r * 0.15)
            c.set_source_rgba(*out)
            c.set_line_width(5)
            c.stroke()
        else:
            ry = {"wide": 0.3, "squint": 0.1}.get(pose.eyes, 0.22)
            canvas.ellipse(c, x, ey, r * 0.17, r * ry)
            canvas.fill_stroke(c, rgb("#ffffff"), out, 4)
            canvas.ellipse(c, x + g * r * 0.07, ey + r * 0.03, r * 0.08, r * min(ry, 0.13))
            canvas.fill_stroke(c, rgb(look.eyes))
        # brows
        c.new_path()
        by = ey - r * (0.34 + 0.1 * pose.brow)
        inner = -1 if x < hx else 1
        c.move_to(x - r * 0.18, by + (r * 0.08 * pose.brow if inner > 0 else -r * 0.08 * min(pose.brow, 0)))
        c.line_to(x + r * 0.18, by + (r * 0.08 * pose.brow if inner < 0 else -r * 0.08 * min(pose.brow, 0)))
        c.set_source_rgba(*out)
        c.set_line_width(5)
        c.stroke()
    mx, my = hx + f * r * 0.15, hy + r * 0.5
    m = pose.mouth
    c.new_path()
    if m == "closed":
        c.arc(mx, my - r * 0.15, r * 0.25, math.pi * 0.2, math.pi * 0.8)
        c.set_source_rgba(*out)
        c.set_line_width(5)
        c.stroke()
    elif m == "frown":
        c.arc(mx, my + r * 0.15, r * 0.22, math.pi * 1.2, math.pi * 1.8)
        c.set_source_rgba(*out)
        c.set_line_width(5)
        c.stroke()
    else:
        w, h = {"open": (0.28, 0.22), "o": (0.15, 0.2), "grin": (0.36, 0.18), "wide": (0.34, 0.32)}.get(m, (0.28, 0.22))
        canvas.ellipse(c, mx, my, r * w, r * h)
        canvas.fill_stroke(c, rgb("#5b1a2a"), out, 4)
        canvas.ellipse(c, mx, my + r * h * 0.45, r * w * 0.6, r * h * 0.4)
        canvas.fill_stroke(c, rgb("#e86a7a"))
    if look.beard:
        c.new_path()
        c.arc(hx, hy + r * 0.2, r * 0.95, math.pi * 0.05, math.pi * 0.95)
        c.arc_negative(mx, my + r * 0.05, r * 0.35, math.pi * 0.9, math.pi * 0.1)
        c.close_path()
        canvas.fill_stroke(c, rgb(look.hair), out, 4)


def draw(c, look, pose, x, ground, scale=1.0):
    """Draws the figure with its feet on (x, ground)."""
    c.save()
    c.translate(x + pose.shake, ground - pose.lift)
    c.scale(scale * look.bulk ** 0.3, scale * look.height)
    out = rgb(look.outline)
    b = look.bulk
    leg = 120 * (1 - 0.45 * pose.crouch)
    hip_y = -leg - 10
    torso_h = 120 * pose.squash
    lean = math.radians(pose.lean)
    sx = math.sin(lean) * torso_h  # how far the shoulders move with the lean

    hips = (0, hip_y)
    shoulder_y = hip_y - torso_h + 18
    sh_f = (sx + 42 * b * look.facing, shoulder_y)  # front shoulder sits on the facing side
    sh_b = (sx - 42 * b * look.facing, shoulder_y)

    # back limbs
    _limb(c, look, sh_b, pose.back_arm, (55, 52), 22 * b, look.shirt, look.skin, 14)
    for hx_, lg in ((-22, pose.back_leg), (22, pose.front_leg)):
        ang = lg
        up = leg * 0.55
        k = _seg(hx_ * b, hip_y, ang[0] - pose.crouch * 35 * (1 if hx_ > 0 else -1), up)
        fx, fy = hx_ * b * (1 + pose.crouch), -8
        c.new_path()
        c.move_to(hx_ * b, hip_y)
        c.line_to(*k)
        c.line_to(fx, fy)
        c.set_source_rgba(*out)
        c.set_line_width(34 * b)
        c.stroke_preserve()
        c.set_source_rgba(*rgb(look.pants))
        c.set_line_width(26 * b)
        c.stroke()
        canvas.round_rect(c, fx - 22 + look.facing * 8 - 4, fy - 8, 48, 22, 10)
        canvas.fill_stroke(c, rgb(look.shoes), out, 4)

    # torso
    c.new_path()
    c.move_to(-40 * b, hip_y + 4)
    c.curve_to(-48 * b, hip_y - torso_h * 0.5, sx - 56 * b, hip_y - torso_h, sx - 30 * b, hip_y - torso_h)
    c.line_to(sx + 30 * b, hip_y - torso_h)
    c.curve_to(sx + 56 * b, hip_y - torso_h, 48 * b, hip_y - torso_h * 0.5, 40 * b, hip_y + 4)
    if look.dress:
        c.line_to(70 * b, hip_y + 55)
        c.line_to(-70 * b, hip_y + 55)
    c.close_path()
    grad = canvas.linear(0, hip_y - torso_h, 0, hip_y + 40, [(0, rgb(look.shirt)), (1, _shade(look.shirt, 0.7))])
    c.set_source(grad)
    c.fill_preserve()
    c.set_source_rgba(*out)
    c.set_line_width(6)
    c.stroke()

    # head
    r = 52
    hx, hy = sx * 1.25, hip_y - torso_h - r * 0.85
    c.save()
    c.translate(hx, hy)
    c.rotate(math.radians(pose.head_tilt))
    _hair_back(c, look, 0, 0, r)
    canvas.ellipse(c, 0, 0, r, r * 1.02)
    canvas.fill_stroke(c, canvas.radial(-r * 0.3, -r * 0.3, r * 0.1, r * 1.2, [(0, rgb(_lighten(look.skin))), (1, rgb(look.skin))]), out, 6)
    # ear on the far side from the face
    canvas.ellipse(c, -look.facing * r * 0.92, r * 0.1, r * 0.16, r * 0.22)
    canvas.fill_stroke(c, rgb(look.skin), out, 4)
    _face(c, look, pose, 0, 0, r)
    _hair_front(c, look, 0, 0, r)
    c.restore()

    # front arm and microphone
    hand = _limb(c, look, sh_f, pose.front_arm, (55, 52), 22 * b, look.shirt, look.skin, 15)
    if pose.peace:
        for d in (-12, 12):
            a = math.radians(pose.front_arm[1] + d)
            c.move_to(*hand)
            c.line_to(hand[0] + math.cos(a) * 34, hand[1] + math.sin(a) * 34)
        c.set_source_rgba(*out)
        c.set_line_width(14)
        c.stroke_preserve()
        c.set_source_rgba(*rgb(look.skin))
        c.set_line_width(8)
        c.stroke()
    elif look.mic:
        a = math.radians(pose.front_arm[1] - 90)
        mx, my = hand[0] + math.cos(a) * 6, hand[1] + math.sin(a) * 6
        c.move_to(mx, my)
        c.line_to(mx + math.cos(a) * 30, my + math.sin(a) * 30)
        c.set_source_rgba(*out)
        c.set_line_width(10)
        c.stroke()
        canvas.ellipse(c, mx + math.cos(a) * 36, my + math.sin(a) * 36, 12, 12)
        canvas.fill_stroke(c, rgb("#9aa0a6"), out, 4)
    c.restore()

    if pose.tint is not None:
        _tint(c, pose.tint)


def _tint(c, colour):
    # Colours only what is already drawn.
    c.save()
    c.set_operator(cairo.OPERATOR_ATOP)
    c.set_source_rgba(*colour)
    c.paint()
    c.restore()


def _shade(hex_colour, k):
    r, g, b, _ = rgb(hex_colour)
    return r * k, g * k, b * k, 1.0


def _lighten(hex_colour):
    r, g, b, _ = rgb(hex_colour)
    return "#%02x%02x%02x" % tuple(int(255 * min(1, v + (1 - v) * 0.35)) for v in (r, g, b))


# Stock poses every singer uses; characters vary them through their look.
IDLE = Pose()
BOB = replace(IDLE, squash=0.93, crouch=0.12, head_tilt=3)


def sing(direction, facing):
    if direction == "LEFT":
        return Pose(lean=-14, front_arm=(185, 175), back_arm=(110, 70), head_tilt=-10, mouth="open", front_leg=(95, 80), back_leg=(110, 100), gaze=-1)
    if direction == "RIGHT":
        return Pose(lean=14, front_arm=(-5, 5), back_arm=(70, 110), head_tilt=10, mouth="open", front_leg=(70, 80), back_leg=(85, 100), gaze=1)
    if direction == "UP":
        return Pose(lift=18, squash=1.06, front_arm=(-90 + 25 * facing, -90 + 15 * facing), back_arm=(70, 100), head_tilt=-6 * facing, mouth="wide", eyes="closed", brow=1)
    return Pose(crouch=0.55, squash=0.9, front_arm=(120 if facing < 0 else 60, 90), back_arm=(100, 80), head_tilt=8 * facing, mouth="o", brow=-1)


def missed(pose):
    return replace(pose, mouth="frown", eyes="squint", brow=-1, tint=(0.35, 0.2, 0.6, 0.45))


def hey():
    return Pose(lift=12, front_arm=(-70, -100), back_arm=(-120, -80), mouth="grin", eyes="closed", brow=1, peace=True)


def hurt():
    return Pose(lean=-8, crouch=0.3, front_arm=(200, 250), back_arm=(150, 210), mouth="wide", eyes="x", shake=6, tint=(0.8, 0.1, 0.1, 0.25))


def speaker(c, x, ground, pulse=0.0, width=230, height=150):
    """The loudspeaker a dancer stands on; pulse swells the cones on the beat."""
    out = rgb("#1b1b2f")
    canvas.round_rect(c, x - width / 2, ground - height, width, height, 12)
    canvas.fill_stroke(c, canvas.linear(0, ground - height, 0, ground, [(0, rgb("#5d5f73")), (1, rgb("#2e2f3d"))]), out, 6)
    for dx in (-width / 4, width / 4):
        r = 42 + 5 * pulse
        canvas.ellipse(c, x + dx, ground - height / 2, r, r)
        canvas.fill_stroke(c, rgb("#1e1f29"), out, 5)
        canvas.ellipse(c, x + dx, ground - height / 2, r * 0.4, r * 0.4)
        canvas.fill_stroke(c, rgb("#8a8da3"), out, 3)


def dance(side, t):
    """One frame of a side-to-side dance; t runs 0..1 over the half beat pair."""
    s = math.sin(t * math.pi)
    sign = -1 if side == "left" else 1
    return Pose(lean=sign * 8 * s, head_tilt=sign * 12 * s, crouch=0.15 * (1 - s), lift=4 * s,
                front_arm=(100 + sign * 30 * s, 60 + sign * 40 * s), back_arm=(80 - sign * 20 * s, 110 - sign * 30 * s),
                mouth="closed", eyes="closed" if s > 0.7 else "open")
