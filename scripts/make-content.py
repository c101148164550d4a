#!/usr/bin/env python3
# Remakes Tarnwick's generated pictures (PNG) and sounds (WAV) under content/pictures and
# content/sounds. Standard library only, fixed random seeds: every run writes the same bytes.
# The pictures are made in content_pictures.py, the sounds in content_sounds.py.
#   python3 scripts/make-content.py [output-root]      (output-root defaults to the repo's content/)

import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_pictures import PICTURES, write_pictures  # noqa: E402
from content_sounds import SOUNDS, write_sounds  # noqa: E402


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'content'
    pictures = write_pictures(root)
    sounds = write_sounds(root)
    print(f'wrote {len(PICTURES)} pictures to {pictures} and {len(SOUNDS)} sounds to {sounds}')


if __name__ == '__main__':
    main()
