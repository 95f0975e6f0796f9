#!/usr/bin/env python3
"""Checks the palette's inner area in a screenshot at a device pixel ratio
against the same area shown at ratio 1, by the program's device-pixel rule:
window edge n lies on device edge floor(n * ratio + 0.5), counted from the
window's top left, and each device pixel shows the window pixel it belongs
to. Prints the number of device pixels that differ (and the first few), then
the screen pixels to press: the inner area's four corners and both ends of
the device runs of a few picture columns and rows.
Usage: palette_shown.py SCREEN.rgb SCREEN_WIDTH REFERENCE.rgb SIZE WINDOW_X WINDOW_Y INNER_LEFT INNER_TOP RATIO
(REFERENCE.rgb: SIZE x SIZE raw RGB, the inner area at ratio 1; INNER_LEFT,
INNER_TOP: the inner area's place in the window's own pixels)"""
import math
import sys

screen_path, width, reference_path, size, window_x, window_y, left, top, ratio = sys.argv[1:10]
width, size, window_x, window_y, left, top = map(int, (width, size, window_x, window_y, left, top))
ratio = float(ratio)
screen = open(screen_path, "rb").read()
reference = open(reference_path, "rb").read()


def edge(n):
    return int(math.floor(n * ratio + 0.5))


def shown(x, y):
    i = (y * width + x) * 3
    return screen[i:i + 3]


def expected(column, row):
    i = (row * size + column) * 3
    return reference[i:i + 3]


differ = []
for row in range(size):
    for y in range(edge(top + row), edge(top + row + 1)):
        for column in range(size):
            for x in range(edge(left + column), edge(left + column + 1)):
                if shown(window_x + x, window_y + y) != expected(column, row):
                    differ.append((window_x + x, window_y + y, column, row))
print(len(differ))
for x, y, column, row in differ[:5]:
    print(f"# screen pixel {x}, {y} shows {tuple(shown(x, y))}; picture pixel {column}, {row} is {tuple(expected(column, row))}",
          file=sys.stderr)

first_x, last_x = window_x + edge(left), window_x + edge(left + size) - 1
first_y, last_y = window_y + edge(top), window_y + edge(top + size) - 1
points = [(first_x, first_y), (last_x, first_y), (first_x, last_y), (last_x, last_y)]
middle_x, middle_y = window_x + edge(left + 93), window_y + edge(top + 93)
for k in (1, 62, 117, 184):
    for run_end in (edge(left + k), edge(left + k + 1) - 1):
        points.append((window_x + run_end, middle_y))
    for run_end in (edge(top + k), edge(top + k + 1) - 1):
        points.append((middle_x, window_y + run_end))
for x, y in points:
    print(x, y)
