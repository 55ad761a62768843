"""Where generated files go and how they are written, so every builder writes the same way."""
import json
import os
import shutil

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
SHARED = os.path.join(ASSETS, "shared")


def path(*parts):
    p = os.path.join(ASSETS, *parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def fixture(*parts):
    """A file for the test suites, under tests/fixtures."""
    p = os.path.join(REPO, "tests", "fixtures", *parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def shared(*parts):
    return path("shared", *parts)


def write_json(p, value):
    # Tab-indented like the editors write; no trailing newline.
    with open(p, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(value, indent="\t", ensure_ascii=False))


def write_text(p, text):
    with open(p, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_lines(p, lines):
    write_text(p, "\n".join(lines) + "\n")


def copy(src, dst):
    shutil.copyfile(src, dst)
