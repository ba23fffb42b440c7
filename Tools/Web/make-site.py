#!/usr/bin/env python3
"""Writes the browser game's page beside qarvel.js and qarvel.wasm: the page files, the icons, the
fonts (from the machine's Debian font packages, as the desktop game uses them), and the service
worker with the list of files a start needs and a version that changes with any of them."""
import hashlib
import json
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

FONT_ROOT = Path('/usr/share/fonts')
# Latin, Greek and Cyrillic: part of every start, so cached at installation.
CORE_FONTS = ['truetype/noto/NotoSans-Regular.ttf', 'truetype/noto/NotoSans-Bold.ttf']
# Other scripts: fetched when the device's language needs them, cached then.
OTHER_FONTS = [
    'truetype/noto/NotoSansArabic-Regular.ttf', 'truetype/noto/NotoSansArabic-Bold.ttf',
    'truetype/noto/NotoSansHebrew-Regular.ttf', 'truetype/noto/NotoSansHebrew-Bold.ttf',
    'truetype/noto/NotoSansThai-Regular.ttf', 'truetype/noto/NotoSansThai-Bold.ttf',
    'truetype/nanum/NanumGothic.ttf', 'truetype/nanum/NanumGothicBold.ttf',
    'truetype/droid/DroidSansFallbackFull.ttf',
]
PAGE_FILES = ['index.html', 'page.js', 'manifest.webmanifest']


def png(width, height, pixel):
    """A PNG of RGBA pixels from pixel(x, y) -> (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))


def icon(size, inset):
    """The game's icon in its palette: sky, a grassy hill with the cup, the flag and the ball.
    `inset` shrinks the drawing for launchers that cut the icon into a circle."""
    sky, earth, grass = (143, 211, 244), (122, 82, 48), (93, 187, 99)
    pole, flag, ball, rim, cup = (220, 224, 228), (229, 57, 53), (255, 255, 255), (150, 150, 150), (43, 43, 43)
    s = float(size)
    def at(v):
        return inset * s + v * s * (1 - 2 * inset)
    def pixel(x, y):
        u, v = (x + 0.5 - inset * s) / (s * (1 - 2 * inset)), (y + 0.5 - inset * s) / (s * (1 - 2 * inset))
        ground = 0.68 + 0.06 * math.sin(u * 3.1 + 0.4)
        colour = sky
        if v > ground:
            colour = grass if v < ground + 0.05 else earth
        if 0.64 < u < 0.76 and ground - 0.01 < v < ground + 0.09:
            colour = cup
        if 0.695 < u < 0.715 and 0.22 < v < ground:
            colour = pole
        if 0.715 <= u < 0.715 + 0.17 * (1 - abs(v - 0.29) / 0.07) and 0.22 < v < 0.36:
            colour = flag
        d = math.hypot(u - 0.30, v - (0.68 + 0.06 * math.sin(0.30 * 3.1 + 0.4) - 0.075))
        if d < 0.075:
            colour = ball if d < 0.062 else rim
        return (*colour, 255)
    return png(size, size, pixel)


def main():
    source, site = Path(sys.argv[1]), Path(sys.argv[2])
    site.mkdir(parents=True, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copyfile(source / name, site / name)
    icons = {'icon-192.png': icon(192, 0.0), 'icon-512.png': icon(512, 0.0),
             'icon-maskable-512.png': icon(512, 0.1)}
    for name, data in icons.items():
        if not (site / name).exists() or (site / name).read_bytes() != data:
            (site / name).write_bytes(data)
    for font in CORE_FONTS + OTHER_FONTS:
        target = site / 'fonts' / font
        target.parent.mkdir(parents=True, exist_ok=True)
        if not (FONT_ROOT / font).exists():
            sys.exit(f'make-site: {FONT_ROOT / font} is missing (Tools/debian-packages.txt installs it)')
        shutil.copyfile(FONT_ROOT / font, target)
    core = ['./', 'index.html', 'page.js', 'manifest.webmanifest', 'qarvel.js', 'qarvel.wasm',
            *icons.keys(), *('fonts/' + f for f in CORE_FONTS)]
    digest = hashlib.sha256()
    for name in core[1:]:
        digest.update(name.encode() + b'\0' + (site / name).read_bytes())
    worker = (source / 'sw.js').read_text()
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16]).replace('@CORE@', json.dumps(core))
    (site / 'sw.js').write_text(worker)


if __name__ == '__main__':
    main()
