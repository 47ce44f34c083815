#!/usr/bin/python3
# Checks a screenshot of the main window's client area, taken at device
# pixel ratio RATIO, against the window at 1x (REFERENCE, 344 x 241, the
# pictures at 8, 84 and 180, 84 showing round end caps and round joins):
#   - each picture shows each of its pixels as an n x n block of device
#     pixels, n the whole part of RATIO, exactly as at 1x;
#   - the blocks sit in the middle of the picture's area, which keeps the
#     desktop's scale (150 x RATIO), on white;
#   - where n is 2 or more, the groups' texts are drawn at the device's own
#     resolution, not as blocks of a 1x drawing.
# Prints one line per finding; exits 1 when any check fails.
#   whole_pixels.py SHOT.rgb WIDTH HEIGHT RATIO REFERENCE.rgb
import math
import sys

GREEN, WHITE = (0x55, 0xAA, 0x00), (0xFF, 0xFF, 0xFF)
SIDE = 150


class Image:
    def __init__(self, path, width, height):
        self.data = open(path, "rb").read()
        self.width, self.height = width, height
        if len(self.data) != width * height * 3:
            sys.exit(f"{path}: {len(self.data)} bytes, not {width} x {height} RGB")

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


def green_box(image, x0, y0, x1, y1):
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if image.at(x, y) == GREEN:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


failures = 0


def report(ok, what):
    global failures
    print(("ok:   " if ok else "FAIL: ") + what)
    failures += not ok


def white_run(image, positions):
    """How many of the lines of pixels that `positions` yields, in order, are all white."""
    count = 0
    for line in positions:
        if any(image.at(x, y) != WHITE for x, y in line):
            break
        count += 1
    return count


def check_picture(shot, ref, name, ref_x, half, ratio, n):
    ref_box = green_box(ref, ref_x, 84, ref_x + SIDE, 84 + SIDE)
    box = green_box(shot, *half)
    if box is None:
        return report(False, f"{name}: no green shown")
    left, top = box[0] - n * (ref_box[0] - ref_x), box[1] - n * (ref_box[1] - 84)
    size = SIDE * n
    if left < 0 or top < 0 or left + size > shot.width or top + size > shot.height:
        return report(False, f"{name}: the picture's {size} x {size} blocks do not fit at {left}, {top}")
    wrong = sum(shot.at(left + x, top + y) != ref.at(ref_x + x // n, 84 + y // n)
                for y in range(size) for x in range(size))
    report(wrong == 0, f"{name}: each pixel a whole {n} x {n} block, as at 1x ({wrong} device pixels differ)")
    rows, columns = range(top, top + size), range(left, left + size)
    margins = (white_run(shot, ([(x, y) for y in rows] for x in range(left - 1, -1, -1))),
               white_run(shot, ([(x, y) for y in rows] for x in range(left + size, shot.width))),
               white_run(shot, ([(x, y) for x in columns] for y in range(top - 1, -1, -1))),
               white_run(shot, ([(x, y) for x in columns] for y in range(top + size, shot.height))))
    area = (size + margins[0] + margins[1], size + margins[2] + margins[3])
    report(all(abs(a - SIDE * ratio) <= 1 for a in area),
           f"{name}: its area keeps the desktop's scale ({area[0]} x {area[1]} for {SIDE * ratio:g})")
    report(abs(margins[0] - margins[1]) <= 1 and abs(margins[2] - margins[3]) <= 1,
           f"{name}: in the middle of it, on white (margins {margins})")


def check_texts(shot, ratio, n):
    band = int(76 * ratio)  # the groups, above the pictures
    mixed = 0
    for y in range(0, band - n + 1, n):
        for x in range(0, shot.width - n + 1, n):
            first = shot.at(x, y)
            mixed += any(shot.at(x + i, y + j) != first for j in range(n) for i in range(n))
    report(mixed > 100, f"the texts are drawn at the device's resolution ({mixed} of the {n} x {n} blocks are not one colour)")


def main():
    shot_path, width, height, ratio, ref_path = sys.argv[1:6]
    shot = Image(shot_path, int(width), int(height))
    ref = Image(ref_path, 344, 241)
    ratio = float(ratio)
    n = max(1, math.floor(ratio + 1e-6))
    middle = shot.width // 2
    check_picture(shot, ref, "left picture", 8, (0, 0, middle, shot.height), ratio, n)
    check_picture(shot, ref, "right picture", 180, (middle, 0, shot.width, shot.height), ratio, n)
    if n >= 2:
        check_texts(shot, ratio, n)
    sys.exit(1 if failures else 0)


main()
