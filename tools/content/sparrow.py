"""Packs drawn frames into one sheet with its Sparrow XML description."""
import hashlib
import os
from xml.sax.saxutils import quoteattr

import cairo
import numpy as np

import canvas


def _bounds(s):
    """Opaque bounding box (x, y, w, h) of a surface; a fully clear one keeps a 1×1 box."""
    s.flush()
    a = np.ndarray((s.get_height(), s.get_stride() // 4), dtype=np.uint32, buffer=s.get_data())[:, : s.get_width()]
    alpha = a >> 24
    rows = np.where(alpha.any(axis=1))[0]
    cols = np.where(alpha.any(axis=0))[0]
    if len(rows) == 0:
        return 0, 0, 1, 1
    return int(cols[0]), int(rows[0]), int(cols[-1] - cols[0] + 1), int(rows[-1] - rows[0] + 1)


def _digest(s, box):
    x, y, w, h = box
    a = np.ndarray((s.get_height(), s.get_stride() // 4), dtype=np.uint32, buffer=s.get_data())
    return hashlib.sha1(a[y : y + h, x : x + w].tobytes() + bytes(f"{w}x{h}", "ascii")).hexdigest()


class Sheet:
    """Frames are named prefix + 4-digit index, the way the atlas loader groups them into animations."""

    def __init__(self, trim=False, max_width=2048, padding=2):
        self.frames = []
        self.trim = trim
        self.max_width = max_width
        self.padding = padding

    def add(self, prefix, surfaces):
        for i, s in enumerate(surfaces):
            self.frames.append((f"{prefix}{i:04d}", s))

    def save(self, png_path):
        images = {}  # digest -> (surface, box)
        entries = []
        for name, s in self.frames:
            box = _bounds(s) if self.trim else (0, 0, s.get_width(), s.get_height())
            key = _digest(s, box)
            images.setdefault(key, (s, box))
            entries.append((name, s, box, key))

        order = sorted(images, key=lambda k: (-images[k][1][3], list(images).index(k)))
        place, x, y, row_h, width = {}, 0, 0, 0, 0
        for k in order:
            w, h = images[k][1][2], images[k][1][3]
            if x > 0 and x + w > self.max_width:
                x, y, row_h = 0, y + row_h + self.padding, 0
            place[k] = (x, y)
            width = max(width, x + w)
            x += w + self.padding
            row_h = max(row_h, h)
        height = y + row_h

        sheet, c = canvas.surface(width, height)
        for k, (s, (bx, by, bw, bh)) in images.items():
            px, py = place[k]
            c.save()
            c.rectangle(px, py, bw, bh)
            c.clip()
            c.set_source_surface(s, px - bx, py - by)
            c.set_operator(cairo.OPERATOR_SOURCE)
            c.paint()
            c.restore()
        canvas.save(sheet, png_path)

        base = os.path.basename(png_path)
        lines = ['<?xml version="1.0" encoding="utf-8"?>', f"<TextureAtlas imagePath={quoteattr(base)}>"]
        for name, s, (bx, by, bw, bh), k in entries:
            px, py = place[k]
            attrs = f"name={quoteattr(name)} x=\"{px}\" y=\"{py}\" width=\"{bw}\" height=\"{bh}\""
            if self.trim:
                attrs += f' frameX="{-bx}" frameY="{-by}" frameWidth="{s.get_width()}" frameHeight="{s.get_height()}"'
            lines.append(f"\t<SubTexture {attrs}/>")
        lines.append("</TextureAtlas>")
        with open(os.path.splitext(png_path)[0] + ".xml", "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
