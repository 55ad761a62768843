"""The build's songs: each is composed once, then its tracks and its three charts come from the same notes."""
from dataclasses import dataclass, field

import music
import out
import synth

NOTE_TYPES = ("", "Alt Animation", "Hey!", "Hurt Note", "GF Sing", "No Animation")


@dataclass
class Song:
    id: str
    bpm: float
    bars: int
    root: int
    minor: bool
    progression: tuple
    busy: int
    speed: float
    opponent: str
    player: str = "bf"
    gf: str = "gf"
    stage: str = "stage"
    thumb: tuple = ("#4361ee", "#3a0ca3")
    breaks: tuple = ()  # bars with no singing (videos that cover the screen play there)
    videos: dict = field(default_factory=dict)  # bar -> "dumb video" value
    voices: tuple = ("saw", "square")  # opponent, player lead timbres


SONGS = [
    Song("tutorial", 100, 20, 60, False, (0, 3, 4, 3), 0, 1.6, "gf", thumb=("#ffafcc", "#cdb4db")),
    Song("gorblefake", 140, 40, 57, True, (0, 5, 3, 4), 1, 2.2, "gorble", thumb=("#52b788", "#1b4332"),
         breaks=(36, 37, 38), videos={2: "gorblefake1", 12: "destroy", 36: "gorblefake2"}, voices=("reed", "square")),
    Song("dotted-line", 120, 36, 62, False, (0, 4, 5, 3), 1, 2.0, "dotty", thumb=("#00b894", "#006d77"),
         breaks=(18, 19), videos={18: "dottedline"}, voices=("bell", "square")),
    Song("oneshot", 160, 36, 55, True, (0, 6, 5, 4), 2, 2.4, "dad", thumb=("#6a3d9a", "#240046")),
    Song("web-crasher", 175, 44, 59, True, (0, 3, 6, 4), 2, 2.6, "crasher", thumb=("#ff2e63", "#252a34"),
         videos={8: "webcrasher", 16: "destroy2"}, voices=("saw", "reed")),
]


def piece(song):
    sung = []
    for bar in range(song.bars):
        if bar < 2 or bar >= song.bars - 1 or bar in song.breaks:
            sung.append(None)
        else:
            sung.append("opponent" if (bar - 2) // 2 % 2 == 0 else "player")
    p = music.Piece(song.bpm, song.bars, song.root, song.minor, song.progression, song.id, song.busy, sung=sung)
    music.compose_melody(p)
    return p


KEEP = {"easy": 4, "normal": 2, "hard": 1}  # a note stays when its step is a multiple of this


def chart(song, p, difficulty):
    st_ms = p.step_seconds * 1000
    sections = []
    for bar in range(song.bars):
        who = p.sung[bar]
        sections.append({"sectionNotes": [], "sectionBeats": 4, "mustHitSection": who != "opponent", "gfSection": False,
                         "altAnim": False, "changeBPM": False, "bpm": song.bpm})
    last_player = max((n.step for n in p.notes if n.singer == "player"), default=-1)
    for n in p.notes:
        if n.step % KEEP[difficulty]:
            continue
        # Columns 0-3 belong to whoever the section follows, and each section follows its singer.
        lane = n.degree % 4
        sustain = round((n.length - 1) * st_ms, 3) if n.length >= 4 and difficulty != "easy" or n.length >= 8 else 0
        entry = [round(n.step * st_ms, 3), lane, sustain]
        if n.singer == "player" and n.step == last_player and difficulty != "easy":
            entry.append("Hey!")
        sections[n.step // 16]["sectionNotes"].append(entry)
    events = [[round(bar * 16 * st_ms, 3), [["dumb video", value, ""]]] for bar, value in sorted(song.videos.items())]
    return {"song": {"song": song.id, "bpm": song.bpm, "speed": song.speed, "needsVoices": True,
                     "player1": song.player, "player2": song.opponent, "gfVersion": song.gf, "stage": song.stage,
                     "notes": sections, "events": events}}


def build_song(song):
    p = piece(song)
    for difficulty in ("easy", "normal", "hard"):
        suffix = "" if difficulty == "normal" else "-" + difficulty
        out.write_json(out.shared("data", song.id, f"{song.id}{suffix}.json"), chart(song, p, difficulty))
    synth.write_ogg(out.path("songs", song.id, "Inst.ogg"), music.render_band(p).mixed(0.8))
    opp, ply = song.voices
    synth.write_ogg(out.path("songs", song.id, "Voices-Opponent.ogg"), music.render_voice(p, "opponent", opp).mixed(0.7))
    synth.write_ogg(out.path("songs", song.id, "Voices-Player.ogg"), music.render_voice(p, "player", ply, vibrato=0.006).mixed(0.7))


def build_test_track():
    # The chart editor's blank chart is "Test" at 150 BPM; give it something to scroll against.
    p = music.Piece(150, 8, 60, False, (0, 4, 5, 3), "test", 0, sung=[None] * 8)
    synth.write_ogg(out.path("songs", "test", "Inst.ogg"), music.render_band(p).mixed(0.8))


def build():
    for song in SONGS:
        build_song(song)
    build_test_track()
