#!/usr/bin/env python3
"""Reads a Wayland client's log (WAYLAND_DEBUG=1) and prints what the
client's first toplevel surface (the program's main window) was given and
what it attached from line FROM on, one "name value" line each:
  buffer WIDTHxHEIGHT   the size of the last buffer attached
  buffer_scale S        the last wl_surface.set_buffer_scale (1 where none)
  viewport WxH          the last wp_viewport.set_destination (none where none)
  preferred_scale S     the last wp_fractional_scale_v1.preferred_scale / 120
  preferred_buffer_scale S  the last wl_surface.preferred_buffer_scale
  outputs N             how many outputs the surface is on (enter less leave)
The whole log is read, so that buffers and objects made before FROM count.
Usage: surface_buffers.py LOG FROM"""
import re
import sys

log_path, first = sys.argv[1], int(sys.argv[2])
ident = r"[@#](\d+)"
sizes, viewports, fractions = {}, {}, {}
surface = None
entered = set()
seen = {"buffer": "none", "buffer_scale": "1", "viewport": "none", "preferred_scale": "none",
        "preferred_buffer_scale": "none"}
for number, line in enumerate(open(log_path, errors="replace"), start=1):
    if m := re.search(r"create_buffer\(new id wl_buffer" + ident + r", \d+, (\d+), (\d+),", line):
        sizes[m[1]] = f"{m[2]}x{m[3]}"
    elif surface is None and (m := re.search(r"get_xdg_surface\(new id xdg_surface[@#]\d+, wl_surface" + ident, line)):
        surface = m[1]
    elif m := re.search(r"get_viewport\(new id wp_viewport" + ident + r", wl_surface" + ident, line):
        viewports[m[2]] = m[1]
    elif m := re.search(r"get_fractional_scale\(new id wp_fractional_scale_v1" + ident + r", wl_surface" + ident, line):
        fractions[m[2]] = m[1]
    if surface is None:
        continue
    # Qt may ask for both before it makes the surface a toplevel.
    viewport, fractional = viewports.get(surface), fractions.get(surface)
    if m := re.search(r"wl_surface[@#]" + surface + r"\.(enter|leave)\(wl_output" + ident, line):
        (entered.add if m[1] == "enter" else entered.discard)(m[2])
    if number < first:
        continue
    if m := re.search(r"-> wl_surface[@#]" + surface + r"\.attach\(wl_buffer" + ident, line):
        seen["buffer"] = sizes.get(m[1], "unknown")
    elif m := re.search(r"-> wl_surface[@#]" + surface + r"\.set_buffer_scale\((\d+)\)", line):
        seen["buffer_scale"] = m[1]
    elif viewport and (m := re.search(r"-> wp_viewport[@#]" + viewport + r"\.set_destination\((-?\d+), (-?\d+)\)", line)):
        seen["viewport"] = f"{m[1]}x{m[2]}"
    elif fractional and (m := re.search(r"wp_fractional_scale_v1[@#]" + fractional + r"\.preferred_scale\((\d+)\)", line)):
        seen["preferred_scale"] = f"{int(m[1]) / 120:g}"
    elif m := re.search(r"wl_surface[@#]" + surface + r"\.preferred_buffer_scale\((\d+)\)", line):
        seen["preferred_buffer_scale"] = m[1]
for name, value in seen.items():
    print(name, value)
print("outputs", len(entered))
