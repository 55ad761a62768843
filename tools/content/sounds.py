"""Menu music and the short sound effects."""
import numpy as np

import music
import out
import synth
from synth import SR, Track, midi_hz

MENU_BPM = 102  # the title file's bpm must match freakyMenu


def _loop(name, bpm, bars, root, minor, progression, busy, lead="bell", drums=True):
    p = music.Piece(bpm, bars, root, minor, progression, name, busy, drums=drums, sung=["opponent"] * bars)
    music.compose_melody(p)
    synth.write_ogg(out.shared("music", name + ".ogg"), music.lead_over(p, lead).mixed(0.8))


def music_tracks():
    _loop("freakyMenu", MENU_BPM, 8, 60, False, (0, 5, 3, 4), 1)
    _loop("tea-time", 90, 8, 65, False, (0, 3, 1, 4), 0, lead="soft", drums=False)
    _loop("gameOver", 100, 4, 57, True, (0, 5), 0, lead="reed")
    _loop("offsetSong", 128, 8, 62, False, (0, 4), 0, lead="bell")
    _loop("Creditstheme", 110, 8, 64, False, (0, 4, 5, 3), 1, lead="square")
    _loop("pridejingle", 120, 4, 67, False, (0, 3, 4, 4), 1, lead="bell")
    _write_music("gameOverEnd", _arpeggio([57, 64, 69, 73, 76], 0.12, "square", tail=1.6))


def _write(name, x):
    synth.write_ogg(out.shared("sounds", name + ".ogg"), x / max(1e-9, np.max(np.abs(x))) * 0.85)


def _write_music(name, x):
    synth.write_ogg(out.shared("music", name + ".ogg"), x / max(1e-9, np.max(np.abs(x))) * 0.85)


def _arpeggio(notes, gap, wave, tail=0.2, **env):
    t = Track(gap * len(notes) + tail)
    for i, n in enumerate(notes):
        t.add(synth.tone(midi_hz(n), gap + tail, wave, **({"decay": 0.2, "sustain": 0.3, "release": 0.1} | env)), i * gap)
    return t.buf


def _blip(note, dur, wave="square", glide=0.0):
    return synth.tone(midi_hz(note), dur, wave, glide=glide, attack=0.002, decay=dur / 2, sustain=0.2, release=dur / 3)


def effects():
    _write("scrollMenu", _blip(84, 0.06))
    _write("confirmMenu", _arpeggio([72, 76, 79, 84], 0.06, "square", tail=0.35))
    _write("cancelMenu", _arpeggio([76, 72, 67], 0.07, "square", tail=0.15))
    _write("hitsound", synth.hat(7, 0.05) * 0.6 + _blip(96, 0.05, "sine"))
    for k in (1, 2, 3):
        x = synth.tone(midi_hz(40 + k), 0.35, "saw", glide=-0.3, attack=0.003, decay=0.1, sustain=0.2, release=0.1)
        _write(f"missnote{k}", x + 0.3 * synth.noise(len(x), k) * np.exp(-np.arange(len(x)) / SR * 20))
    for suffix, wave in (("", "square"), ("-pixel", "saw")):
        for k in (3, 2, 1):
            _write(f"intro{k}{suffix}", _blip(69, 0.25, wave))
        _write(f"introGo{suffix}", _arpeggio([81, 88], 0.08, wave, tail=0.3))
    fall = synth.tone(midi_hz(55), 1.2, "saw", glide=-0.6, attack=0.01, decay=0.5, sustain=0.3, release=0.3)
    thud = synth.kick(0.6)
    fall[: len(thud)] += 0.8 * thud
    _write("vdr_loss_sfx", fall)
    _write("dialogue", _blip(79, 0.04, "soft"))
    _write("dialogueClose", _arpeggio([79, 72], 0.05, "soft", tail=0.1))
    _write("pop", synth.tone(midi_hz(72), 0.12, "sine", glide=1.5, attack=0.001, decay=0.04, sustain=0.1, release=0.04))
    _write("Metronome_Tick", synth.tone(midi_hz(100), 0.04, "sine", attack=0.001, decay=0.01, sustain=0.1, release=0.01))
    for k, n in enumerate((72, 74, 76, 79), 1):
        _write(f"GF_{k}", synth.tone(midi_hz(n), 0.18, "reed", vibrato=0.01, attack=0.01, decay=0.05, sustain=0.6, release=0.05))


def build():
    music_tracks()
    effects()
