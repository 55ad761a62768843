"""Story-menu characters and dialogue portraits."""
import canvas
import characters
import figures
import out
from figures import Pose
from sparrow import Sheet

# json name -> (sheet, idle prefix, confirm prefix or None, position, flipX)
MENU = {
    "bf": ("Menu_BF", "M BF Idle", "M BF HEY", [0, -20], False),
    "dad": ("Menu_Dad", "M Dad Idle", None, [0, 0], False),
    "gf": ("Menu_GF", "M GF Idle", None, [0, 10], False),
}


def _frames(look, poses, speaker=False):
    frames = []
    for p in poses:
        s, c = canvas.surface(300, 380)
        if speaker:
            figures.speaker(c, 150, 375, 0.5, 200, 110)
            figures.draw(c, look, p, 150, 265, 0.62)
        else:
            figures.draw(c, look, p, 150, 370, 0.85)
        frames.append(s)
    return frames


def menu_characters():
    for name, (sheet_name, idle, confirm, position, flip) in MENU.items():
        look = characters.CAST[name]["look"]
        bob = [figures.lerp_pose(figures.BOB, figures.IDLE, k / 5) for k in range(6)]
        sheet = Sheet(trim=True)
        sheet.add(idle, _frames(look, bob, name == "gf"))
        if confirm:
            sheet.add(confirm, _frames(look, [figures.hey()] * 2 + [figures.lerp_pose(figures.hey(), figures.IDLE, 0.2)] * 4))
        sheet.save(out.shared("images", "menucharacters", sheet_name + ".png"))
        out.write_json(out.shared("images", "menucharacters", name + ".json"), {
            "image": sheet_name, "scale": 1, "position": position, "idle_anim": idle,
            "confirm_anim": confirm or idle, "flipX": flip})


def portraits():
    look = characters.CAST["bf"]["look"]
    sheet = Sheet(trim=True)

    def bust(p):
        s, c = canvas.surface(420, 420)
        figures.draw(c, look, p, 210, 420 + 294 * 1.3 - 200, 1.3)
        return s
    sheet.add("BF portrait idle", [bust(Pose(mouth="closed", eyes=e)) for e in ("open", "open", "open", "closed")])
    sheet.add("BF portrait talk", [bust(Pose(mouth=m)) for m in ("open", "o", "wide", "closed")])
    sheet.save(out.shared("images", "dialogue", "bf_portrait.png"))
    out.write_json(out.shared("images", "dialogue", "bf.json"), {
        "animations": [{"anim": "talk", "loop_name": "BF portrait talk", "loop_offsets": [0, 0],
                        "idle_name": "BF portrait idle", "idle_offsets": [0, 0]}],
        "position": [0, 0], "dialogue_pos": "right", "image": "bf_portrait", "scale": 1, "no_antialiasing": False})


def build():
    menu_characters()
    portraits()
