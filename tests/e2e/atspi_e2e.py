#!/usr/bin/python3
"""Puts the real program on a real AT-SPI bus and asks its six text boxes
every text query a screen reader or another assistive tool may make: the
text at, before and after every offset by every boundary, the string at
every offset by every granularity, the character and the attribute run,
at offsets from -1 to past the end. It does so at start, after a pick on the
palette and after typing into a box, and checks after each sweep that no
query went unanswered, that the answers are pieces of the box's text, that
the program still takes input and repaints, and that it sits idle.

Runs its own X server (Xvfb), a private session bus and the accessibility
bus (at-spi-bus-launcher), and ends every process it started.
Usage: atspi_e2e.py PROGRAM [ARTIFACT_DIR]
"""

import os
import re
import shutil
import signal
import sys
import tempfile
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import (Program, busy_share, claim_artifacts, end_everything, fail, failures, is_timeout,  # noqa: E402
                           start_session, tagged_pids, wait_for, window_geometry)

warnings.filterwarnings("ignore", category=DeprecationWarning)

PROGRAM = os.path.abspath(sys.argv[1])
ARTIFACTS = claim_artifacts(os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()))

GEOMETRY = window_geometry(PROGRAM)
_EDGE = GEOMETRY["edge_width"][0]
PALETTE_INNER = (GEOMETRY["palette_box"][0] + _EDGE, GEOMETRY["palette_box"][1] + _EDGE)  # inner pixel 0, 0
PREVIEW_PIXEL = (GEOMETRY["preview_box"][0] + GEOMETRY["preview_box"][2] // 2,
                 GEOMETRY["preview_box"][1] + GEOMETRY["preview_box"][3] // 2)



class StoppedAnswering(Exception):
    """The program no longer answers over the bus; nothing after this can be asked."""


class Sweep:
    """Every query over every box; counts what went unanswered."""

    def __init__(self, program):
        self.p = program
        A = program.Atspi
        self.boundaries = [A.TextBoundaryType.CHAR, A.TextBoundaryType.WORD_START, A.TextBoundaryType.WORD_END,
                           A.TextBoundaryType.SENTENCE_START, A.TextBoundaryType.SENTENCE_END,
                           A.TextBoundaryType.LINE_START, A.TextBoundaryType.LINE_END]
        self.granularities = [A.TextGranularity.CHAR, A.TextGranularity.WORD, A.TextGranularity.SENTENCE,
                              A.TextGranularity.LINE, A.TextGranularity.PARAGRAPH]
        self.queries = 0
        self.unanswered = []
        self.refused = {}
        self.wrong = []

    def ask(self, what, call):
        self.queries += 1
        try:
            return call()
        except self.p.GLib.Error as error:
            if is_timeout(error):
                self.unanswered.append(what)
                raise
            key = what.split("(")[0] + ": " + re.sub(r"'[^']*'", "'...'", str(error))[:160]
            self.refused[key] = self.refused.get(key, 0) + 1
            return None

    def check_range(self, what, full, answer):
        if answer is None:
            return
        start, end, content = answer.start_offset, answer.end_offset, answer.content or ""
        if start < 0:
            if content:
                self.wrong.append("%s gave %r with no range" % (what, content))
            return
        if not 0 <= start <= end <= len(full) or full[start:end] != content:
            self.wrong.append("%s gave %r at %d..%d of %r" % (what, content, start, end, full))

    def run(self, label):
        boxes = self.p.text_boxes()
        if len(boxes) != 6:
            fail("%s: %d text boxes on the bus, 6 expected" % (label, len(boxes)))
        texts = {}
        try:
            for box in boxes:
                name = box.get_name()
                text = box.get_text_iface()
                count = text.get_character_count()
                full = whole_text(self.p, text)
                texts[name] = full
                offsets = [-1, 0] + list(range(1, count + 1)) + [count + 1, count + 5]
                for offset in offsets:
                    for boundary in self.boundaries:
                        for verb, method in (("at", text.get_text_at_offset), ("before", text.get_text_before_offset),
                                             ("after", text.get_text_after_offset)):
                            what = "text %s(%d, %s) of %s" % (verb, offset, boundary.value_nick, name)
                            self.check_range(what, full, self.ask(what, lambda: method(offset, boundary)))
                    for granularity in self.granularities:
                        what = "string at(%d, %s) of %s" % (offset, granularity.value_nick, name)
                        self.check_range(what, full, self.ask(what, lambda: text.get_string_at_offset(
                            offset, granularity)))
                    what = "character at(%d) of %s" % (offset, name)
                    self.ask(what, lambda: text.get_character_at_offset(offset))
                    what = "attribute run(%d) of %s" % (offset, name)
                    self.ask(what, lambda: text.get_attribute_run(offset, False))
                # A reader at the end of the box: the word and the line the caret stands after.
                if count:
                    word = text.get_text_at_offset(count, self.p.Atspi.TextBoundaryType.WORD_START)
                    line = text.get_text_at_offset(count, self.p.Atspi.TextBoundaryType.LINE_START)
                    if line.content != full:
                        fail("%s: line at the end of %s is %r, not %r" % (label, name, line.content, full))
                    if not word.content or not full.endswith(word.content):
                        fail("%s: word at the end of %s is %r" % (label, name, word.content))
                    run = text.get_attribute_run(0, False)
                    if (run.start_offset, run.end_offset) != (0, count):
                        fail("%s: attribute run of %s is %d..%d, not the whole text" % (
                            label, name, run.start_offset, run.end_offset))
        except self.p.GLib.Error:
            pass  # recorded as unanswered; the program has stopped answering
        for wrong in self.wrong[:5]:
            fail("%s: %s" % (label, wrong))
        if self.unanswered:
            raise StoppedAnswering("%s: after %d queries, unanswered: %s" % (label, self.queries, self.unanswered[0]))
        print("%s: %d queries over %d boxes, all answered; refused by the toolkit: %s" % (
            label, self.queries, len(boxes), self.refused or "none"), flush=True)
        return texts


def check_alive_and_idle(program, label):
    """The program answers, takes input (checked by the next step) and sits idle."""
    busy = busy_share(program)
    print("%s: program uses %.1f %% of a core afterwards" % (label, busy * 100), flush=True)
    # A program caught in a query spins a whole core; an idle one uses almost none.
    if busy > 0.5:
        fail("%s: the program kept %.0f %% of a core busy after the sweep" % (label, busy * 100))
    try:
        program.app.get_name()
    except program.GLib.Error as error:
        raise StoppedAnswering("%s: %s" % (label, error))


def whole_text(program, text):
    """The box's whole text through its Text interface: libatspi 2.56 gives
    Accessible a get_text of its own, which hides Text's on the object."""
    return program.Atspi.Text.get_text(text, 0, -1)


def pick_and_see(program, column, hex_blue, blue_text, preview_colour, step, shot_name):
    """Presses the palette's top row at the column; the blue hexadecimal box
    must then read blue_text and the preview show preview_colour ("r,g,b"):
    the window took the input and repainted."""
    program.xdotool("mousemove", program.x + PALETTE_INNER[0] + column, program.client_y + PALETTE_INNER[1],
                    "click", "1")
    if not wait_for(lambda: whole_text(program, hex_blue) == blue_text):
        fail("%s: the blue box shows %r, not %r" % (step, whole_text(program, hex_blue), blue_text))
    seen = []

    def preview_shows():
        shot = program.screenshot(os.path.join(ARTIFACTS, shot_name + ".png"))
        seen[:] = [program.pixel(shot, program.x + PREVIEW_PIXEL[0], program.client_y + PREVIEW_PIXEL[1])]
        return seen[0] == preview_colour

    if not wait_for(preview_shows, 30):
        preview = seen[0] if seen else "nothing"
        fail("%s: the preview shows %s, not %s" % (step, preview, preview_colour))


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    for tool in ("Xvfb", "xdpyinfo", "dbus-daemon", "xdotool", "import", "convert", "/usr/libexec/at-spi-bus-launcher"):
        if not shutil.which(tool) and not os.path.exists(tool):
            print("FAIL: %s is missing" % tool)
            return 1
    def stop(signum, frame):
        raise KeyboardInterrupt("signal %d" % signum)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, stop)
    program = None
    try:
        env = start_session(ARTIFACTS)
        program = Program(PROGRAM, env, ARTIFACTS)

        Sweep(program).run("at start")
        check_alive_and_idle(program, "at start")

        # A press on pure blue, then the window must show it: it took the input and repainted.
        boxes = {box.get_name(): box for box in program.text_boxes()}
        hex_blue = boxes["Blue, hexadecimal"].get_text_iface()
        pick_and_see(program, 116, hex_blue, "FF", "0,0,255", "after a pick", "after-pick")
        Sweep(program).run("after a pick")
        check_alive_and_idle(program, "after a pick")

        # Typed text with spaces and punctuation in the red box.
        red = boxes["Red, decimal"]
        red.get_component_iface().grab_focus()
        program.xdotool("key", "ctrl+a")
        typed = "12 ab, cd. Ef!"
        program.xdotool("type", "--delay", "20", typed)
        red_text = red.get_text_iface()
        if not wait_for(lambda: whole_text(program, red_text) == typed):
            fail("after typing: the red box holds %r, not %r" % (whole_text(program, red_text), typed))
        texts = Sweep(program).run("after typing")
        if texts.get("Red, decimal") != typed:
            fail("after typing: the sweep read %r" % texts.get("Red, decimal"))
        check_alive_and_idle(program, "after typing")

        # Still taking input after everything: another pick, on pure red.
        pick_and_see(program, 0, hex_blue, "00", "255,0,0", "at the end", "at-end")
    except StoppedAnswering as error:
        fail("the program stopped answering: %s" % error)
        print("it uses %.0f %% of a core" % (100 * busy_share(program)), flush=True)
    except (Exception, KeyboardInterrupt) as error:  # the setup failed, or the test was stopped
        fail("%s: %s" % (type(error).__name__, error))
    finally:
        end_everything()
    left = tagged_pids()
    if left:
        fail("processes still running: %s" % left)
    print("AT-SPI end-to-end: %s" % ("all passed" if not failures else "%d failed" % len(failures)), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
