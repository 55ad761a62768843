"""Composes pieces (chords, bass line, drums, melody) and renders them; songs and menu tracks share it."""
import random
from dataclasses import dataclass, field

import numpy as np

import synth
from synth import Track, midi_hz

MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)

# Rhythm cells for one beat on the sixteenth grid, by how busy a piece is.
CELLS = {
    0: [(1, 0, 0, 0), (1, 0, 0, 0), (1, 0, 1, 0), (0, 0, 0, 0)],
    1: [(1, 0, 1, 0), (1, 0, 0, 0), (1, 0, 1, 1), (0, 0, 1, 0), (1, 0, 1, 0)],
    2: [(1, 0, 1, 1), (1, 1, 1, 0), (1, 0, 1, 0), (1, 1, 0, 1), (1, 1, 1, 1)],
}


@dataclass
class Note:
    step: int  # sixteenth-note index from the start
    length: int  # in sixteenths
    degree: int  # scale degree from the root, may exceed 7
    singer: str  # "opponent" or "player"


@dataclass
class Piece:
    bpm: float
    bars: int
    root: int  # MIDI note of the key
    minor: bool
    progression: tuple  # chord roots as scale degrees, one per bar, cycling
    seed: str
    busy: int = 1
    drums: bool = True
    sung: list = field(default_factory=list)  # per bar: "opponent", "player" or None
    notes: list = field(default_factory=list)

    @property
    def step_seconds(self):
        return 60.0 / self.bpm / 4

    @property
    def seconds(self):
        return self.bars * 16 * self.step_seconds

    def pitch(self, degree, octave=0):
        scale = MINOR if self.minor else MAJOR
        return self.root + 12 * (degree // 7 + octave) + scale[degree % 7]

    def chord(self, bar):
        return self.progression[bar % len(self.progression)]


def compose_melody(piece):
    """Two-bar phrases: the opponent calls, the player answers with the same rhythm bent a little."""
    rng = random.Random(piece.seed)
    phrases = {}
    bar = 0
    while bar < piece.bars:
        who = piece.sung[bar]
        if who is None:
            bar += 1
            continue
        length = 2 if bar + 1 < piece.bars and piece.sung[bar + 1] == who else 1
        key = (bar - 1, "opponent") if who == "player" else None
        rhythm = phrases.get(key) if key else None
        if rhythm is None or rng.random() < 0.3:
            rhythm = [rng.choice(CELLS[piece.busy]) for _ in range(4 * length)]
            rhythm[-1] = rng.choice([(1, 0, 0, 0), (0, 0, 0, 0)])  # breathe at the phrase end
        phrases[(bar, who)] = rhythm
        _pitch_phrase(piece, rng, bar, rhythm, who)
        bar += length


def _pitch_phrase(piece, rng, bar, rhythm, who):
    onsets = [bar * 16 + b * 4 + k for b, cell in enumerate(rhythm) for k, hit in enumerate(cell) if hit]
    end = bar * 16 + len(rhythm) * 4
    degree = piece.chord(bar) + rng.choice((0, 2, 4)) + 7
    for i, step in enumerate(onsets):
        nxt = onsets[i + 1] if i + 1 < len(onsets) else end
        if step % 16 == 0:  # bar starts land on a chord tone
            chord = piece.chord(step // 16)
            degree = min((chord + o + 7 * k for o in (0, 2, 4) for k in (1, 2)), key=lambda d: abs(d - degree))
        elif i > 0:
            gap = step - onsets[i - 1]
            moves = (-2, -1, 1, 2) if gap < 4 else (-3, -2, -1, 0, 1, 2, 3)
            degree += rng.choice(moves)
            degree = min(max(degree, 5), 16)
        piece.notes.append(Note(step, max(1, nxt - step), degree, who))


def render_band(piece, loop=False):
    """Drums, bass and chords: the instrumental."""
    track = Track(piece.seconds + (0 if loop else 2.0), wrap=loop)
    st = piece.step_seconds
    kick, snare, hat = synth.kick(), synth.snare(), synth.hat()
    for bar in range(piece.bars):
        t0 = bar * 16 * st
        chord = piece.chord(bar)
        for o, g in ((0, 0.16), (2, 0.12), (4, 0.12)):
            track.add(synth.tone(midi_hz(piece.pitch(chord + o)), 16 * st, "soft", attack=0.05, decay=0.6, sustain=0.5, release=0.2), t0, g)
        for e in range(8):
            deg = chord if e % 4 != 3 else chord + 4
            track.add(synth.tone(midi_hz(piece.pitch(deg, -2)), 1.8 * st, "saw", attack=0.005, decay=0.08, sustain=0.5, release=0.03), t0 + e * 2 * st, 0.32)
        if not piece.drums:
            continue
        quiet = piece.sung[bar] is None and 0 < bar < piece.bars - 1
        for beat in range(4):
            tb = t0 + beat * 4 * st
            if beat % 2 == 0:
                track.add(kick, tb, 0.9)
            elif not quiet:
                track.add(snare, tb, 0.55)
            for h in range(2 if piece.busy < 2 else 4):
                track.add(hat, tb + h * (4 // (2 if piece.busy < 2 else 4)) * st, 0.18)
            if piece.busy == 2 and beat == 3:
                track.add(kick, tb + 2 * st, 0.7)
    return track


def render_voice(piece, singer, wave, octave=0, vibrato=0.0):
    track = Track(piece.seconds + 2.0)
    st = piece.step_seconds
    for n in piece.notes:
        if n.singer != singer:
            continue
        dur = n.length * st * 0.92
        snd = synth.tone(midi_hz(piece.pitch(n.degree, octave)), dur, wave, vibrato=vibrato, attack=0.01, decay=0.15, sustain=0.75, release=0.04)
        track.add(snd, n.step * st, 0.5)
    return track


def lead_over(piece, wave="bell", gain=0.3):
    """Mixes the melody into the band for tracks that have no separate vocals."""
    band = render_band(piece, loop=True)
    st = piece.step_seconds
    for n in piece.notes:
        band.add(synth.tone(midi_hz(piece.pitch(n.degree)), n.length * st * 0.9, wave, attack=0.01, decay=0.2, sustain=0.4, release=0.05), n.step * st, gain)
    return band
