"""Short videos drawn frame by frame and encoded to H.264 at 1280×720."""
import math
import os
import random
import subprocess
import tempfile
import wave

import numpy as np

import art
import canvas
import figures
import out
import synth
from characters import CAST

W, H, FPS = 1280, 720, 24


def encode(name, seconds, draw, audio=None, size=(W, H), path=None):
    path = path or out.path("videos", name + ".mp4")
    w, h = size
    with tempfile.TemporaryDirectory() as tmp:
        cmd = ["ffmpeg", "-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", f"{w}x{h}", "-r", str(FPS), "-i", "-"]
        if audio is not None:
            wav = os.path.join(tmp, "a.wav")
            with wave.open(wav, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(synth.SR)
                w.writeframes((np.clip(audio, -1, 1) * 32767).astype("<i2").tobytes())
            cmd += ["-i", wav, "-c:a", "aac", "-b:a", "96k", "-flags:a", "+bitexact"]
        # One thread and no metadata keep the file the same on every run.
        cmd += ["-c:v", "libx264", "-preset", "medium", "-crf", "30", "-pix_fmt", "yuv420p", "-threads", "1",
                "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-movflags", "+faststart", "-shortest", path]
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for i in range(int(seconds * FPS)):
            s, c = canvas.surface(w, h)
            draw(c, i / FPS)
            s.flush()
            proc.stdin.write(bytes(s.get_data()))
        proc.stdin.close()
        if proc.wait() != 0:
            raise RuntimeError("ffmpeg failed for " + name)


def _rays(c, t, colour, count=16):
    c.save()
    c.translate(W / 2, H / 2)
    c.rotate(t * 0.4)
    for k in range(count):
        a = k * 2 * math.pi / count
        c.move_to(0, 0)
        c.arc(0, 0, 1500, a, a + math.pi / count)
        c.close_path()
    c.set_source_rgba(*colour)
    c.fill()
    c.restore()


def intro():
    def draw(c, t):
        c.set_source_rgb(0, 0, 0)
        c.paint()
        fade = min(1, t / 0.8) * min(1, max(0, (4.0 - t) / 0.6))
        _rays(c, t, (0.3, 0.1, 0.5, 0.5 * fade))
        k = 0.6 + 0.4 * (1 - math.exp(-t * 3))
        c.save()
        c.translate(W / 2, H / 2)
        c.scale(k, k)
        art.title(c, "KAVRO", 0, 0, 200, outline=18)
        art.title(c, "ENGINE", 0, 130, 90, top="#a0f0ff", bottom="#4cc9f0", outline=12)
        c.restore()
        c.set_source_rgba(0, 0, 0, 1 - fade)
        c.paint()
    chime = synth.Track(4.0)
    for i, n in enumerate((60, 64, 67, 72, 76)):
        chime.add(synth.tone(synth.midi_hz(n), 2.5, "bell", attack=0.005, decay=0.8, sustain=0.1, release=0.5), 0.3 + i * 0.18, 0.4)
    encode("intro", 4.0, draw, chime.mixed(0.7))


def gorble_background():
    look = CAST["gorble"]["look"]

    def draw(c, t):
        c.rectangle(0, 0, W, H)
        c.set_source(canvas.linear(0, 0, 0, H, [(0, canvas.rgb("#081c15")), (1, canvas.rgb("#1b4332"))]))
        c.fill()
        for k in range(10):
            r = (k * 90 + t * 120) % 900
            canvas.ellipse(c, W / 2, H / 2, r, r * 0.6)
            c.set_source_rgba(0.5, 0.9, 0.6, 0.12 * (1 - r / 900))
            c.set_line_width(18)
            c.stroke()
        for side in (-1, 1):
            p = figures.dance("left" if side < 0 else "right", (t * 2.33) % 1)
            figures.draw(c, look, p, W / 2 + side * 420, H - 40, 1.0)
        c.set_source_rgba(0, 0, 0, 0.35)
        c.paint()
    encode("gorblefake", 12.0, draw)


def gorble_end():
    rng = random.Random("confetti")
    bits = [(rng.uniform(0, W), rng.uniform(-H, 0), rng.uniform(80, 220), rng.choice(("#ffd166", "#06d6a0", "#ef476f", "#118ab2"))) for _ in range(80)]

    def draw(c, t):
        c.set_source_rgb(1, 1, 1)
        c.paint()
        c.rectangle(0, 0, W, H)
        c.set_source(canvas.linear(0, 0, 0, H, [(0, canvas.rgb("#52b788", min(1, t))), (1, canvas.rgb("#081c15", min(1, t)))]))
        c.fill()
        for x, y, v, col in bits:
            canvas.ellipse(c, x + 20 * math.sin(t * 3 + y), (y + v * t) % (H + 40), 9, 5)
            c.set_source_rgba(*canvas.rgb(col))
            c.fill()
        k = min(1.0, t / 0.6)
        c.save()
        c.translate(W / 2, H / 2)
        c.scale(0.5 + 0.5 * k, 0.5 + 0.5 * k)
        art.title(c, "GORBLE!", 0, 40, 180, outline=18)
        c.restore()
        c.set_source_rgba(0, 0, 0, max(0, (t - 5.0) / 1.0))
        c.paint()
    encode("gorblefakeEnd", 6.0, draw)


def web():
    def draw(c, t):
        c.set_source_rgb(0.05, 0.05, 0.08)
        c.paint()
        c.save()
        c.translate(W / 2, H / 2)
        c.rotate(t * 0.2)
        for k in range(12):
            a = k * math.pi / 6
            c.move_to(0, 0)
            c.line_to(math.cos(a) * 900, math.sin(a) * 900)
        for r in range(60, 900, 70):
            rr = (r + t * 80) % 900
            for k in range(13):
                a = k * math.pi / 6
                (c.move_to if k == 0 else c.line_to)(math.cos(a) * rr, math.sin(a) * rr)
        c.set_source_rgba(0.03, 0.85, 0.84, 0.35)
        c.set_line_width(3)
        c.stroke()
        c.restore()
        rng = random.Random(int(t * 8))
        for _ in range(5):
            c.rectangle(0, rng.uniform(0, H), W, rng.uniform(2, 14))
            c.set_source_rgba(1, 0.18, 0.39, 0.3)
            c.fill()
    encode("web", 10.0, draw)


def dotted_line():
    def draw(c, t):
        c.set_source_rgb(0.96, 0.94, 0.88)
        c.paint()
        art.title(c, "SIGN HERE", W / 2, 250, 110, top="#2d3436", bottom="#2d3436", outline=2)
        length = min(1.0, t / 3.0) * 1000
        for x in range(0, int(length), 28):
            canvas.ellipse(c, 140 + x, 460, 7, 7)
            c.set_source_rgba(0.1, 0.1, 0.15, 1)
            c.fill()
        px = 140 + length
        canvas.polygon(c, [(px, 460), (px + 20, 380), (px + 44, 392), (px + 14, 468)])
        canvas.fill_stroke(c, canvas.rgb("#e17055"), canvas.rgb("#1b1b2f"), 5)
    encode("dottedline", 4.0, draw)


def band_fixture():
    """The video tests' clip: 96 x 54, a height the decoder pads to whole macroblocks, black with a
    white band along the bottom edge, so a padded or stretched picture shows."""
    w, h = 96, 54

    def draw(c, t):
        c.set_source_rgb(0, 0, 0)
        c.paint()
        c.rectangle(0, h - 8, w, 8)
        c.set_source_rgb(1, 1, 1)
        c.fill()
    encode("band", 1.0, draw, size=(w, h), path=out.fixture("engine", "band.mp4"))


def build():
    band_fixture()
    intro()
    gorble_background()
    gorble_end()
    web()
    dotted_line()
