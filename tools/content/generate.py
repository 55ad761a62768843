"""Builds the whole built-in assets tree: `/usr/bin/python3 tools/content/generate.py [step ...]`."""
import sys
import time

import alphabet
import characters
import data
import fonts
import freeplay
import hud
import menuchars
import menus
import notes
import songs
import sounds
import videos

STEPS = {
    "data": data.build,
    "fonts": fonts.build,
    "alphabet": alphabet.build,
    "notes": notes.build,
    "hud": hud.build,
    "menus": lambda: menus.build(sounds.MENU_BPM),
    "freeplay": lambda: freeplay.build([(s.id, s.thumb) for s in songs.SONGS]),
    "characters": characters.build,
    "menuchars": menuchars.build,
    "sounds": sounds.build,
    "songs": songs.build,
    "videos": videos.build,
}


def main(names):
    for name in names or STEPS:
        if name not in STEPS:
            sys.exit(f"unknown step {name}; steps: {' '.join(STEPS)}")
        t = time.time()
        STEPS[name]()
        print(f"{name}: {time.time() - t:.1f}s", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
