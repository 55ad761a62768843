"""A small synthesizer: additive oscillators, envelopes, drums, and an Ogg Vorbis writer."""
import hashlib
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100


def midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


# Harmonic recipes: (harmonic number, amplitude). Built from harmonics so nothing aliases.
WAVES = {
    "sine": [(1, 1.0)],
    "soft": [(1, 1.0), (2, 0.25), (3, 0.1)],
    "square": [(k, 1.0 / k) for k in range(1, 16, 2)],
    "saw": [(k, 1.0 / k) for k in range(1, 14)],
    "reed": [(1, 1.0), (2, 0.6), (3, 0.45), (4, 0.2), (5, 0.25), (7, 0.12)],
    "bell": [(1, 1.0), (2.76, 0.4), (5.4, 0.2)],
}


def envelope(n, attack=0.01, decay=0.08, sustain=0.7, release=0.05):
    t = np.arange(n) / SR
    dur = n / SR
    env = np.where(t < attack, t / max(attack, 1e-6), sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    env = env * np.clip((dur - t) / max(release, 1e-6), 0, 1) if release > 0 else env
    return env


def tone(freq, dur, wave="soft", vibrato=0.0, glide=0.0, **env):
    n = max(1, int(dur * SR))
    t = np.arange(n) / SR
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t * 4, 0, 1)) * (1 + glide * t / max(dur, 1e-6))
    phase = 2 * np.pi * np.cumsum(f) / SR
    out = np.zeros(n)
    for h, a in WAVES[wave]:
        if freq * h < SR / 2.2:
            out += a * np.sin(phase * h)
    peak = sum(a for _, a in WAVES[wave])
    return out / peak * envelope(n, **env)


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def smooth(x, k):
    """Moving-average low-pass; k samples wide."""
    if k <= 1:
        return x
    c = np.cumsum(np.concatenate([[0.0], x]))
    y = (c[k:] - c[:-k]) / k
    return np.concatenate([y, np.zeros(len(x) - len(y))])


def kick(dur=0.35):
    n = int(dur * SR)
    t = np.arange(n) / SR
    f = 45 + 110 * np.exp(-t * 30)
    return np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 9)


def snare(seed=1, dur=0.22):
    n = int(dur * SR)
    t = np.arange(n) / SR
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 25)
    hiss = noise(n, seed) * np.exp(-t * 16)
    return 0.5 * body + 0.6 * (hiss - smooth(hiss, 6))


def hat(seed=2, dur=0.06):
    n = int(dur * SR)
    x = noise(n, seed)
    return (x - smooth(x, 3)) * np.exp(-np.arange(n) / SR * 60)


class Track:
    """A mono buffer that sounds are mixed into at given times; wrap makes tails fold to the start for loops."""

    def __init__(self, seconds, wrap=False):
        self.buf = np.zeros(int(seconds * SR) + 1)
        self.wrap = wrap

    def add(self, sound, at, gain=1.0):
        i = int(round(at * SR))
        n = len(self.buf)
        for start in range(0, len(sound), n):
            part = sound[start : start + n]
            j = (i + start) % n if self.wrap else i + start
            k = min(len(part), n - j) if j < n else 0
            self.buf[j : j + k] += gain * part[:k]
            if self.wrap and k < len(part):
                self.buf[: len(part) - k] += gain * part[k:]

    def mixed(self, peak=0.89):
        m = np.max(np.abs(self.buf))
        return self.buf * (peak / m) if m > 0 else self.buf


def write_ogg(path, samples, quality=2):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = (np.clip(samples, -1, 1) * 32767).astype("<i2")
    # A fixed stream serial per file keeps re-runs byte-identical.
    serial = int(hashlib.sha1(os.path.basename(os.path.dirname(path)).encode() + os.path.basename(path).encode()).hexdigest()[:7], 16)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", path, wav], check=True)
