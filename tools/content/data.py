"""Data files: stages, weeks, list files and the built-in scripts."""
import os

import characters
import out
import songs

WEEK_SONGS = ("gorblefake", "dotted-line", "oneshot", "web-crasher")

STAGE_SCRIPT = """-- The code stage adds no scenery; this puts the practice backdrop behind the singers.
function onCreate()
\tmakeLuaSprite('stageback', 'stageback', -600, -200)
\tsetScrollFactor('stageback', 0.9, 0.9)
\taddLuaSprite('stageback', false)
\tmakeLuaSprite('stagefront', 'stagefront', -650, 600)
\tsetScrollFactor('stagefront', 0.9, 0.9)
\tscaleObject('stagefront', 1.1, 1.1)
\taddLuaSprite('stagefront', false)
end
"""

# Nothing else starts "oneshot" before it is unlocked, so the first clear of dotted-line leads into it.
ONESHOT_DOOR = """-- Until oneshot has been finished once, finishing this song opens it instead of the menu.
local opened = false

function onEndSong()
\tif not oneShoted and not opened then
\t\topened = true
\t\tloadSong('oneshot', -1)
\t\treturn Function_Stop
\tend
\treturn Function_Continue
end
"""


def stages():
    out.write_json(out.shared("stages", "stage.json"), {
        "directory": "", "defaultZoom": 0.9, "isPixelStage": False, "stageUI": "normal",
        "boyfriend": [770, 100], "girlfriend": [400, 130], "opponent": [100, 100], "hide_girlfriend": False,
        "camera_boyfriend": [0, 0], "camera_opponent": [0, 0], "camera_girlfriend": [0, 0], "camera_speed": 1})
    out.write_text(out.shared("stages", "stage.lua"), STAGE_SCRIPT)
    out.write_json(out.shared("stages", "Amongus.json"), {
        "directory": "", "defaultZoom": 0.9, "isPixelStage": False, "stageUI": "normal",
        "boyfriend": [770, 100], "girlfriend": [400, 130], "opponent": [100, 100], "hide_girlfriend": True,
        "camera_boyfriend": [0, 0], "camera_opponent": [0, 0], "camera_girlfriend": [0, 0], "camera_speed": 1})


def weeks():
    by_id = {s.id: s for s in songs.SONGS}
    rows = []
    for sid in WEEK_SONGS:
        opp = by_id[sid].opponent
        rows.append([sid, characters.CAST[opp].get("icon", opp), characters.CAST[opp]["colour"]])
    out.write_json(out.shared("weeks", "week1.json"), {
        "songs": rows, "weekCharacters": ["dad", "bf", "gf"], "weekBackground": "stage", "weekBefore": "",
        "storyName": "Week One", "weekName": "Week One", "freeplayColor": [146, 113, 253], "startUnlocked": True,
        "hiddenUntilUnlocked": False, "hideStoryMode": False, "hideFreeplay": False, "difficulties": ""})
    out.write_lines(out.shared("weeks", "weekList.txt"), ["week1"])


def lists():
    names = [n for n in characters.CAST]
    out.write_lines(out.shared("data", "characterList.txt"), names)
    out.write_lines(out.shared("data", "stageList.txt"), ["stage", "Amongus"])
    out.write_text(out.shared("data", "dotted-line", "oneshot-door.lua"), ONESHOT_DOOR)


def mods_folder():
    # The game expects the folder; git keeps it through this marker.
    path = os.path.join(out.REPO, "mods", ".gitkeep")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "w").close()


def build():
    stages()
    weeks()
    lists()
    mods_folder()
