"""Stage characters: their sheets, character files and health icons."""
import math
from dataclasses import replace

import canvas
import figures
import out
from figures import Look, Pose
from sparrow import Sheet

DIRS = ("LEFT", "DOWN", "UP", "RIGHT")

# Per character: look, sheet key, frame size, role, icon colour, placement. Roles decide the animation set.
CAST = {
    "bf": dict(look=Look(), sheet="characters/BOYFRIEND", tag="BF", role="player", colour=[49, 176, 209],
               position=[0, 350], camera=[0, 0], flip_x=True),
    "bfhatitft": dict(look=Look(hair_style="tophat", cap="#2b2d42", shirt="#6c5ce7"), sheet="characters/BFHAT", tag="BFHAT",
                      role="player", colour=[108, 92, 231], position=[0, 350], camera=[0, 0], flip_x=True),
    "gf": dict(look=Look(hair_style="long", hair="#c0392b", shirt="#e0457b", dress=True, mic=False, facing=1), sheet="characters/GF",
               tag="GF", role="girlfriend", colour=[165, 0, 77], position=[0, 300], camera=[0, 0], flip_x=False),
    "dad": dict(look=Look(hair_style="spiky", hair="#2d1b3d", shirt="#6a3d9a", pants="#2d1b3d", shoes="#1b1b2f", skin="#e8b896",
                          beard=True, height=1.12, bulk=1.1, facing=1), sheet="characters/DAD", tag="Dad", role="opponent",
                colour=[175, 102, 206], position=[0, 260], camera=[0, 0], flip_x=False),
    "gorble": dict(look=Look(hair_style="horns", hair="#2e8b57", cap="#f1c40f", skin="#7bd389", shirt="#f39c12", pants="#34495e",
                             bulk=1.2, facing=1), sheet="characters/GORBLE", tag="Gorble", role="opponent",
                   colour=[123, 211, 137], position=[0, 300], camera=[0, 0], flip_x=False),
    "dotty": dict(look=Look(hair_style="bun", hair="#222244", skin="#ffd9c0", shirt="#00b894", pants="#2d3436", dress=True,
                            facing=1), sheet="characters/DOTTY", tag="Dotty", role="opponent",
                  colour=[0, 184, 148], position=[0, 320], camera=[0, 0], flip_x=False),
    "crasher": dict(look=Look(hair_style="mohawk", hair="#ff2e63", skin="#c8d6e5", shirt="#252a34", pants="#08d9d6",
                              shoes="#ff2e63", height=1.05, facing=1), sheet="characters/CRASHER", tag="Crasher",
                    role="opponent", colour=[255, 46, 99], position=[0, 300], camera=[0, 0], flip_x=False),
}

W, H, GROUND = 460, 520, 500


def _frame(draw):
    s, c = canvas.surface(W, H)
    draw(c)
    return s


def _pose_frames(look, target, count):
    """A short move: snaps past the target pose, then settles on it."""
    start = replace(target, lift=target.lift + 10, squash=target.squash * 1.04)
    frames = []
    for i in range(count):
        t = min(1.0, i / max(1, count - 2))
        p = figures.lerp_pose(start, target, t)
        frames.append(_frame(lambda c, p=p: figures.draw(c, look, p, W / 2, GROUND)))
    return frames


def _idle(look, count=8):
    frames = []
    for i in range(count):
        t = i / (count - 1)
        p = figures.lerp_pose(figures.BOB, figures.IDLE, t)
        frames.append(_frame(lambda c, p=p: figures.draw(c, look, p, W / 2, GROUND)))
    return frames


def _on_speaker(look, pose, pulse):
    def draw(c):
        figures.speaker(c, W / 2, GROUND, pulse)
        figures.draw(c, look, pose, W / 2, GROUND - 150, 0.9)
    return _frame(draw)


def _girlfriend_anims(look):
    anims = {}
    for side in ("left", "right"):
        anims[f"dance{side.capitalize()}"] = [_on_speaker(look, figures.dance(side, i / 14), 1 - i / 14) for i in range(15)]
    for d in DIRS:
        target = figures.sing(d, look.facing)
        anims[f"sing{d}"] = [_on_speaker(look, figures.lerp_pose(replace(target, lift=target.lift + 8), target, i / 3), 0.5) for i in range(4)]
    anims["cheer"] = [_on_speaker(look, figures.lerp_pose(figures.IDLE, figures.hey(), min(1, i / 3)), 1) for i in range(8)]
    sad = Pose(crouch=0.3, head_tilt=-10, mouth="frown", eyes="squint", brow=-1, front_arm=(120, 100), back_arm=(60, 80))
    anims["sad"] = [_on_speaker(look, replace(sad, shake=(-3, 3)[i % 2]), 0) for i in range(6)]
    return anims


def _singer_anims(look, role):
    anims = {"idle": _idle(look)}
    for d in DIRS:
        target = figures.sing(d, look.facing)
        anims[f"sing{d}"] = _pose_frames(look, target, 4)
        if role == "player":
            anims[f"sing{d}miss"] = _pose_frames(look, figures.missed(target), 4)
    anims["hey"] = _pose_frames(look, figures.hey(), 8)
    if role == "player":
        anims["hurt"] = _pose_frames(look, figures.hurt(), 6)
    return anims


def _dead_anims(look):
    fall = []
    stand = Pose(eyes="wide", mouth="wide", brow=1, front_arm=(200, 230), back_arm=(-20, -50))
    kneel = Pose(crouch=1.0, squash=0.85, head_tilt=18, eyes="x", mouth="frown", front_arm=(100, 95), back_arm=(80, 85),
                 tint=(0.2, 0.3, 0.8, 0.35))
    for i in range(16):
        t = min(1.0, i / 11)
        fall.append(_frame(lambda c, p=figures.lerp_pose(stand, kneel, t): figures.draw(c, look, p, W / 2, GROUND)))
    loop = [_frame(lambda c, k=k: figures.draw(c, look, replace(kneel, squash=0.85 - 0.02 * k), W / 2, GROUND)) for k in (0, 1, 2, 1)]
    confirm = []
    for i in range(10):
        glow = (1.0, 1.0, 0.85, 0.15 + 0.06 * i)
        p = replace(kneel, lift=4 * i, eyes="closed", mouth="grin", tint=glow)
        confirm.append(_frame(lambda c, p=p: figures.draw(c, look, p, W / 2, GROUND)))
    return {"firstDeath": fall, "deathLoop": loop, "deathConfirm": confirm}


# How each animation name plays: fps, loop.
TIMING = {"idle": (24, False), "danceLeft": (24, False), "danceRight": (24, False), "hey": (24, False), "cheer": (24, False),
          "sad": (24, False), "hurt": (24, False), "firstDeath": (24, False), "deathLoop": (24, True), "deathConfirm": (24, False)}

# Prefixes of the player's sheet, which also serves as the character editor's template.
BF_PREFIXES = {"idle": "BF idle dance", **{f"sing{d}": f"BF NOTE {d}" for d in DIRS}, **{f"sing{d}miss": f"BF NOTE {d} MISS" for d in DIRS},
               "hey": "BF HEY", "hurt": "BF hit"}


def _prefix(tag, anim):
    if tag == "BF" and anim in BF_PREFIXES:
        return BF_PREFIXES[anim]
    return f"{tag} {anim}"


def _write(name, cfg, anims, scale=1.0):
    sheet = Sheet(trim=True, max_width=4096)
    entries = []
    for anim, frames in anims.items():
        prefix = _prefix(cfg["tag"], anim)
        sheet.add(prefix, frames)
        fps, loop = TIMING.get(anim, (24, False))
        # The trailing 0 keeps a prefix from also taking longer names such as "... MISS".
        entries.append({"anim": anim, "name": prefix + "0", "fps": fps, "loop": loop, "indices": [], "offsets": [0, 0]})
    sheet.save(out.shared("images", cfg["sheet"] + ".png"))
    out.write_json(out.shared("characters", name + ".json"), {
        "animations": entries,
        "no_antialiasing": False,
        "image": cfg["sheet"],
        "position": cfg["position"],
        "healthicon": cfg.get("icon", name),
        "flip_x": cfg["flip_x"],
        "healthbar_colors": cfg["colour"],
        "camera_position": cfg["camera"],
        "sing_duration": 4,
        "scale": scale,
        "vocals_file": "",
        "_editor_isPlayer": cfg["role"] == "player",
    })


def icon(name, look):
    """Two 150×150 faces side by side: normal, then losing."""
    s, c = canvas.surface(300, 150)
    for i, p in enumerate((Pose(mouth="grin"), Pose(mouth="frown", eyes="squint", brow=-1))):
        c.save()
        c.rectangle(i * 150, 0, 150, 150)
        c.clip()
        figures.draw(c, look, p, i * 150 + 75, 80 + 294 * 1.15, 1.15 / look.height)
        c.restore()
    canvas.save(s, out.shared("images", "icons", f"icon-{name}.png"))


def face_icon():
    s, c = canvas.surface(300, 150)
    for i, sad in enumerate((False, True)):
        cx = i * 150 + 75
        canvas.ellipse(c, cx, 75, 58, 58)
        canvas.fill_stroke(c, canvas.rgb("#b8c0cc"), canvas.rgb("#1b1b2f"), 6)
        for dx in (-20, 20):
            canvas.ellipse(c, cx + dx, 62, 7, 11)
            canvas.fill_stroke(c, canvas.rgb("#1b1b2f"))
        c.new_path()
        if sad:
            c.arc(cx, 112, 24, math.pi * 1.2, math.pi * 1.8)
        else:
            c.arc(cx, 78, 26, math.pi * 0.2, math.pi * 0.8)
        c.set_source_rgba(*canvas.rgb("#1b1b2f"))
        c.set_line_width(6)
        c.stroke()
    canvas.save(s, out.shared("images", "icons", "icon-face.png"))


def build():
    for name, cfg in CAST.items():
        role = cfg["role"]
        anims = _girlfriend_anims(cfg["look"]) if role == "girlfriend" else _singer_anims(cfg["look"], role)
        _write(name, cfg, anims)
        icon(name, cfg["look"])
    dead = dict(CAST["bf"], sheet="characters/BF_DEAD", tag="BF dead", camera=[0, -50], icon="bf")
    _write("bf-dead", dead, _dead_anims(CAST["bf"]["look"]))
    face_icon()
