#!/usr/bin/env python3
"""Measures Wayland clients side by side under one compositor: the time from
starting a program until its window's first frame is committed, and its peak
resident memory (VmHWM) once the compositor has shown that frame.

The frame is read from the client's own protocol log (WAYLAND_DEBUG=client):
the first commit of the toplevel's surface with a buffer attached, stamped by
libwayland with the real-time clock in microseconds, against the same clock
read just before the fork; every subject is measured from the same source.
Subjects alternate round by round, so all of them meet the same machine load;
a first round is run and not counted.

Usage: wayland_probe.py ROUNDS SUBJECT [SUBJECT ...] [--maps FOLDER]
where SUBJECT is NAME=PROGRAM[,VARIABLE=VALUE...]: the variables are added to
the subject's environment (the probe's own environment is passed on).
With --maps, the shared objects each subject maps at its last measurement are
written to FOLDER/NAME.maps.
"""
import os
import re
import select
import signal
import statistics
import subprocess
import sys
import time

CEILING_S = 30.0
# libwayland 1.21 writes "[stamp]  -> wl_surface@3.commit()", 1.23
# "[stamp] {Default Queue}  -> wl_surface#3.commit()".
STAMP = r"^\[\s*(\d+)\.(\d+)\](?:\s+\{[^}]*\})?\s+"
ATTACH = re.compile(STAMP + r"-> wl_surface[@#](\d+)\.attach\(wl_buffer[@#]\d+")
COMMIT = re.compile(STAMP + r"-> wl_surface[@#](\d+)\.commit\(\)")
TOPLEVEL = re.compile(r"-> xdg_wm_base[@#]\d+\.get_xdg_surface\(new id xdg_surface[@#]\d+, wl_surface[@#](\d+)\)")
FRAME_DONE = re.compile(STAMP + r"wl_callback[@#]\d+\.done\(")


def stamp_us(match):
    return int(match.group(1)) * 1000 + int(match.group(2))


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def shared_objects(pid):
    names = set()
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and ".so" in fields[5]:
                names.add(fields[5])
    return sorted(names)


class Lines:
    """The lines a child writes to a pipe, read as they come, each wait bounded."""

    def __init__(self, stream):
        self.stream = stream
        self.buffer = b""

    def next(self, deadline):
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.stream], [], [], left)[0]:
                return None
            chunk = os.read(self.stream.fileno(), 65536)
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode(errors="replace")


def measure(subject, maps_folder):
    environment = dict(os.environ, WAYLAND_DEBUG="client", **subject["variables"])
    started_us = time.clock_gettime_ns(time.CLOCK_REALTIME) // 1000
    child = subprocess.Popen([subject["program"]], env=environment, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    lines = Lines(child.stderr)
    deadline = time.monotonic() + CEILING_S
    toplevel = None
    attached = False
    frame_us = None
    try:
        while frame_us is None:
            line = lines.next(deadline)
            if line is None:
                return None
            if toplevel is None:
                found = TOPLEVEL.search(line)
                toplevel = found.group(1) if found else None
                continue
            found = ATTACH.match(line)
            if found and found.group(3) == toplevel:
                attached = True
                continue
            found = COMMIT.match(line)
            if found and found.group(3) == toplevel and attached:
                frame_us = stamp_us(found)
        # libwayland's stamp is the real-time clock in microseconds, kept in
        # 32 bits.
        subject["startup_ms"].append(((frame_us - started_us) % (1 << 32)) / 1000.0)
        # Peak memory once the compositor has shown the frame (its frame
        # callback answered).
        while True:
            line = lines.next(deadline)
            if line is None:
                return None
            if FRAME_DONE.match(line):
                break
        subject["peak_kib"].append(peak_kib(child.pid))
        if maps_folder:
            with open(os.path.join(maps_folder, subject["name"] + ".maps"), "w") as out:
                out.write("\n".join(shared_objects(child.pid)) + "\n")
        return True
    finally:
        child.send_signal(signal.SIGTERM)
        # The log is drained so that the child is never blocked writing it.
        while lines.next(time.monotonic() + 5) is not None:
            pass
        child.wait(timeout=CEILING_S)


def spread(values, digits):
    if len(values) < 2:
        return "-"
    quartiles = statistics.quantiles(values, n=4)
    return f"{quartiles[0]:.{digits}f}-{quartiles[2]:.{digits}f}"


def parse_subject(text):
    name, _, rest = text.partition("=")
    program, *assignments = rest.split(",")
    variables = dict(assignment.split("=", 1) for assignment in assignments)
    return {"name": name, "program": program, "variables": variables, "startup_ms": [], "peak_kib": []}


def main(arguments):
    maps_folder = None
    if "--maps" in arguments:
        where = arguments.index("--maps")
        maps_folder = arguments[where + 1]
        del arguments[where:where + 2]
        os.makedirs(maps_folder, exist_ok=True)
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    rounds = int(arguments[0])
    subjects = [parse_subject(text) for text in arguments[1:]]
    # Round 0 is not counted: the first start after a compositor starts pays
    # for the compositor's and the file cache's first use.
    for round_number in range(rounds + 1):
        for subject in subjects:
            if measure(subject, maps_folder) is None:
                print(f"{subject['name']}: no first frame within {CEILING_S:.0f} s in round {round_number}",
                      file=sys.stderr)
                return 1
            if round_number == 0:
                subject["startup_ms"].clear()
                subject["peak_kib"].clear()
    print(f"{'program':<24} {'first frame ms (quartiles)':>28} {'peak RSS KiB (quartiles)':>28}")
    for subject in subjects:
        print(f"{subject['name']:<24} {statistics.median(subject['startup_ms']):9.1f} "
              f"({spread(subject['startup_ms'], 1):>15}) {statistics.median(subject['peak_kib']):10.0f} "
              f"({spread(subject['peak_kib'], 0):>15})")
    first = subjects[0]
    for other in subjects[1:]:
        round_ratios = [a / b for a, b in zip(first["startup_ms"], other["startup_ms"])]
        print(f"ratio {first['name']} / {other['name']}: first frame "
              f"{statistics.median(first['startup_ms']) / statistics.median(other['startup_ms']):.3f} "
              f"(rounds' ratios: median {statistics.median(round_ratios):.3f}, quartiles {spread(round_ratios, 3)}), "
              f"peak memory {statistics.median(first['peak_kib']) / statistics.median(other['peak_kib']):.3f}")
    print(f"medians of {rounds} rounds, subjects alternating")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
