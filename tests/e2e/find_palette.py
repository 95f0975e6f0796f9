#!/usr/bin/env python3
"""Prints the device pixel "x y" of the palette's top left corner in a
screenshot given as raw RGB on standard input: the first pixel in reading
order of pure red with the palette's pure blue the given distance to its
right. Prints nothing where none is.
Usage: find_palette.py SCREEN_WIDTH BLUE_DISTANCE"""
import sys

width = int(sys.argv[1])
blue = 3 * int(sys.argv[2])
data = sys.stdin.buffer.read()


def near(index, colour):
    return index + 2 < len(data) and all(abs(data[index + i] - colour[i]) <= 16 for i in range(3))


start = data.find(b"\xff\x00\x00")
while start >= 0:
    if start % 3 == 0 and near(start + blue, (0, 0, 255)):
        print(start // 3 % width, start // 3 // width)
        break
    start = data.find(b"\xff\x00\x00", start + 1)
