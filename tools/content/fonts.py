"""Fonts from Debian's font packages, copied under the names the game asks for, licences beside them."""
import out

# game file name -> (Debian file, licence key)
FONTS = {
    "vcr.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "DejaVu"),
    "flashing.ttf": ("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "Liberation"),
    "Shag-Lounge.otf": ("/usr/share/fonts/opentype/freefont/FreeSansBold.otf", "FreeFont"),
}
LICENCES = {
    "DejaVu": "/usr/share/doc/fonts-dejavu-core/copyright",
    "Liberation": "/usr/share/doc/fonts-liberation/copyright",
    "FreeFont": "/usr/share/doc/fonts-freefont-otf/copyright",
}
PACKAGES = {"DejaVu": "fonts-dejavu-core", "Liberation": "fonts-liberation", "FreeFont": "fonts-freefont-otf"}


def build():
    for name, (src, licence) in FONTS.items():
        out.copy(src, out.path("fonts", name))
    for key, src in LICENCES.items():
        out.copy(src, out.path("fonts", f"LICENSE-{key}.txt"))
    lines = ["Fonts of the built-in content, copied unchanged from Debian packages:", ""]
    for name, (src, licence) in FONTS.items():
        lines.append(f"{name}: {src.rsplit('/', 1)[1]} from {PACKAGES[licence]} (licence: LICENSE-{licence}.txt)")
    out.write_lines(out.path("fonts", "README.txt"), lines)
