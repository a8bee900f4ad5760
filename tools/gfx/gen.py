#!/usr/bin/env python3
"""Writes the SVG drawing of every game picture into the folder given as argument.

Each drawing is named after the picture it becomes (bk1.svg -> bk1.jpg, ...);
the build script renders them at twice their logical size.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
import landscape  # noqa: E402
import school  # noqa: E402


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    drawings = {name: landscape.scene(kind) for name, kind in landscape.BACKGROUNDS.items()}
    drawings["school"] = school.scene()
    drawings.update(icons.ALL())
    for name, text in drawings.items():
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
