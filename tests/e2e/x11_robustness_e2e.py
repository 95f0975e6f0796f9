#!/usr/bin/python3
"""Every other client of the X server tries the program, one case after the
other, without the program being restarted in between: malformed and
ill-timed clipboard requests, made-up input, focus, configure, keymap,
structure and selection events, floods of events and messages, garbage on the
window's properties, keyboard layout and screen changes. After each case the program must be alive, answer a
_NET_WM_PING, copy the shown colour on a real Ctrl+C and show a press on the
palette in the preview, with its resident memory within 5 MiB of where it
began.

Usage: x11_robustness_e2e.py PROGRAM [ARTIFACT_DIR] [--memory-report-only];
WINDOW_MANAGER=openbox in the environment runs it under that window manager,
TINTORA_CASES=REGEX only the cases whose names match. With
--memory-report-only the memory is printed but not judged: under
AddressSanitizer freed memory waits in quarantine. A case that leaves the
program dead or deaf fails, and the program is started again so that the
remaining cases still say what they do."""

import os
import random
import re
import select
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display
from Xlib.error import BadWindow
from Xlib.ext import xtest
from Xlib.protocol import event, request, rq
from Xlib.support import unix_connect

CEILING = 20.0  # seconds any awaited state may take on a busy machine
PING_SHOULD = 1.0  # what a window manager waits for a ping's answer
MEMORY_ALLOWED_KIB = 5 * 1024
TITLE = 'Tintora 2000'
# Palette pixels the presses alternate between, so that each press changes the preview.
PALETTE_POINTS = [(0, 0), (116, 0), (58, 1), (180, 93), (30, 60), (150, 120), (90, 150)]


class Failure(Exception):
    pass


def _abstract_socket_first(get_socket):
    """libxcb, and with it the program, xdotool and xclip, reaches a local
    display through its abstract socket before the file /tmp/.X11-unix/XN;
    python-xlib takes the file first. The two can be different servers: an
    Xvfb started with -displayfd leaves no lock file, so another run's server
    that goes by lock files may put its socket at that file. The test goes
    where the program goes."""
    def connect(dname, protocol, host, dno):
        if not host and protocol in (None, 'unix'):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                s.connect('\0/tmp/.X11-unix/X%d' % dno)
                return s
            except OSError:
                s.close()
        return get_socket(dname, protocol, host, dno)
    return connect


unix_connect.get_socket = _abstract_socket_first(unix_connect.get_socket)


def server_pid(d):
    """The process at the other end of a display connection."""
    pid, _, _ = struct.unpack('3i', d.display.socket.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, 12))
    return pid


def raw_event(data):
    """An event of any layout, as SendEvent carries it (32 bytes)."""
    made = rq.Event.__new__(rq.Event)
    made._binary = data.ljust(32, b'\0')
    return made


def ident(window):
    """A window's number, whether python-xlib gives the window or its number."""
    return getattr(window, 'id', window)


def wait_until(what, ceiling=CEILING, pause=0.02):
    """Calls what() until it gives something other than None, for at most ceiling seconds."""
    end = time.monotonic() + ceiling
    while True:
        found = what()
        if found is not None:
            return found
        if time.monotonic() > end:
            return None
        time.sleep(pause)


class Session:
    def __init__(self, program, artifacts):
        self.program = program
        self.artifacts = artifacts
        self.manager = os.environ.get('WINDOW_MANAGER', '')
        self.processes = []
        self.runtime = None
        self.xvfb = None
        self.program_process = None
        self.starts = 0
        try:
            self.start()
        except BaseException:
            self.end()
            raise

    def start(self):
        self.geometry = self.read_layout()
        self.connect_server()
        self.root = self.d.screen().root
        # Qt answers a ping to the root with StructureNotify (and SubstructureRedirect).
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.atom = self.d.intern_atom
        self.me = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        self.me.set_wm_name('robustness requestor')
        self.d.sync()
        if self.manager:
            self.start_manager()
        self.start_program()

    # ---- the server, the window manager and the program
    def read_layout(self):
        path = os.path.join(os.path.dirname(self.program), 'window_geometry.sh')
        values = {}
        with open(path) as layout:
            for line in layout:
                m = re.match(r'(\w+)=\(([\d ]+)\)', line) or re.match(r'(\w+)=(\d+)', line)
                if m:
                    values[m.group(1)] = [int(v) for v in m.group(2).split()]
        return values

    def connect_server(self):
        """A server of our own: another run on the machine may take the display a new Xvfb names
        before it listens, and then that Xvfb ends and another is started."""
        for _ in range(5):
            self.start_server()

            def connected():
                if self.xvfb.poll() is not None:
                    return False
                try:
                    d = display.Display(self.display_name)
                except Exception:
                    return None
                if server_pid(d) != self.xvfb.pid:
                    d.close()
                    raise Failure('%s leads to another server than the Xvfb started for it' % self.display_name)
                return d
            self.d = wait_until(connected, pause=0.1)
            if self.d:
                return
            self.stop_server()
        raise Failure('no Xvfb of our own could be started and reached in 5 tries')

    def stop_server(self):
        """Ends the Xvfb the way that lets it remove its socket, which a kill would leave behind."""
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=CEILING)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
            self.xvfb.wait()

    def start_server(self):
        read_end, write_end = os.pipe()
        # -noreset: a server that starts over when its last client leaves writes
        # its display number again, to a pipe nobody reads any more, and ends.
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1024x768x24',
                                      '-nolisten', 'tcp', '-noreset'], pass_fds=[write_end],
                                     stderr=open(os.path.join(self.artifacts, 'xvfb.log'), 'w'))
        os.close(write_end)
        # Xvfb writes the number and its newline in two writes, and ends if the
        # pipe is closed between them: read to the newline.
        told = b''
        end = time.monotonic() + CEILING
        while not told.endswith(b'\n'):
            ready, _, _ = select.select([read_end], [], [], max(0, end - time.monotonic()))
            piece = os.read(read_end, 64) if ready else b''
            if not piece:
                os.close(read_end)
                raise Failure('Xvfb did not tell its display within %d s' % CEILING)
            told += piece
        os.close(read_end)
        number = told.decode().strip()
        self.display_name = ':' + number
        if self.runtime is None:
            self.runtime = tempfile.mkdtemp(prefix='x11-robustness-')
            os.chmod(self.runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=self.display_name, XDG_RUNTIME_DIR=self.runtime,
                        QT_QPA_PLATFORM='xcb', QT_SCALE_FACTOR='1')
        for name in ('QT_SCREEN_SCALE_FACTORS', 'QT_AUTO_SCREEN_SCALE_FACTOR', 'QT_ENABLE_HIGHDPI_SCALING',
                     'WAYLAND_DISPLAY'):
            self.env.pop(name, None)

    def start_manager(self):
        log = open(os.path.join(self.artifacts, 'window-manager.log'), 'w')
        self.processes.append(subprocess.Popen([self.manager, '--sm-disable'], env=self.env, stdout=log,
                                               stderr=subprocess.STDOUT))
        check = self.atom('_NET_SUPPORTING_WM_CHECK')
        if wait_until(lambda: self.root.get_full_property(check, Xatom.WINDOW)) is None:
            raise Failure('%s did not manage the screen within %d s' % (self.manager, CEILING))

    def start_program(self, while_framed=None):
        """Starts the program and waits for its window, centred; while_framed, where given, is
        called with the window as soon as it exists, before the window manager frames it."""
        self.starts += 1
        self.log_path = os.path.join(self.artifacts, 'program-%d.log' % self.starts)
        log = open(self.log_path, 'w')
        self.program_process = subprocess.Popen([self.program], env=self.env, stdout=log, stderr=subprocess.STDOUT)
        if while_framed is not None:
            made = wait_until(self.find_made_window, pause=0.001)
            if made is None:
                raise Failure('no window titled %r was made within %d s' % (TITLE, CEILING))
            while_framed(made)
        self.window = wait_until(self.find_window)
        if self.window is None:
            raise Failure('no window titled %r appeared within %d s' % (TITLE, CEILING))
        self.place()
        if wait_until(self.drawn_where_centred) is None:
            shot = self.save_screen('start-%d.ppm' % self.starts)
            raise Failure('the palette was not drawn in the centred window within %d s (window at %d, %d, %d x %d;'
                          ' the screen in %s)' % ((CEILING,) + self.placed + (shot,)))
        if not self.manager:
            self.window.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.d.sync()
        self.owner = None

    def find_window(self):
        """The program's window, mapped, at the top or in a frame; or None."""
        if self.program_process.poll() is not None:
            raise Failure('the program ended while starting (status %s)' % self.program_process.returncode)
        return self.find_made_window(viewable=True)

    def find_made_window(self, viewable=False):
        """The program's window, mapped or not (viewable: mapped only), at the top or in a frame; or None."""
        def search(window, depth):
            try:
                children = window.query_tree().children
            except BadWindow:
                return None
            for child in children:
                try:
                    if child.get_wm_name() == TITLE and self.window_pid(child) == self.program_process.pid and \
                            (not viewable or child.get_attributes().map_state == X.IsViewable):
                        return child
                except BadWindow:
                    continue
                if depth > 0:
                    found = search(child, depth - 1)
                    if found is not None:
                        return found
            return None
        return search(self.root, 2)

    def window_pid(self, window):
        """The process a window names as its own (_NET_WM_PID), or None."""
        pid = window.get_full_property(self.atom('_NET_WM_PID'), Xatom.CARDINAL)
        return pid.value[0] if pid is not None and len(pid.value) == 1 else None

    def drawn_where_centred(self):
        """True once the window, in its frame under a window manager, stands centred on the screen and
        shows the palette there. The program centres the window again once the manager has framed it,
        which a busy machine may let come well after the window is mapped: until then the palette's
        place is not yet known, so it is read anew on every try."""
        left, right, top, bottom = 0, 0, 0, 0
        if self.manager:
            extents = self.window.get_full_property(self.atom('_NET_FRAME_EXTENTS'), Xatom.CARDINAL)
            if extents is None or len(extents.value) != 4:
                return None
            left, right, top, bottom = extents.value
        self.place()
        x, y, width, height = self.placed
        screen = self.d.screen()
        frame_width, frame_height = width + left + right, height + top + bottom
        if abs(x - left - (screen.width_in_pixels - frame_width) // 2) > 1 or \
                abs(y - top - (screen.height_in_pixels - frame_height) // 2) > 1:
            return None
        return True if self.palette_colour(0, 0) == (255, 0, 0) else None

    def place(self):
        g = self.geometry
        origin = self.root.translate_coords(self.window, 0, 0)
        size = self.window.get_geometry()
        self.placed = (origin.x, origin.y, size.width, size.height)
        client_y = origin.y + size.height - g['client_height'][0]
        edge = g['edge_width'][0]
        palette, preview = g['palette_box'], g['preview_box']
        self.palette = (origin.x + palette[0] + edge, client_y + palette[1] + edge)
        self.preview = (origin.x + preview[0] + preview[2] // 2, client_y + preview[1] + preview[3] // 2)
        self.size = (size.width, size.height)

    def alive(self):
        return self.program_process.poll() is None

    def restart(self, while_framed=None):
        if self.alive():
            self.program_process.kill()
        self.program_process.wait()
        old = self.window

        def destroyed():
            try:
                old.get_attributes()
                return None
            except BadWindow:
                return True
        if wait_until(destroyed) is None:
            raise Failure('the ended program\'s window stayed for %d s' % CEILING)
        self.start_program(while_framed)

    def end(self):
        for process in [self.program_process] + self.processes:
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        if self.xvfb is not None:
            self.stop_server()
        if self.runtime is not None:
            shutil.rmtree(self.runtime, ignore_errors=True)
            self.runtime = None

    # ---- reading the screen and the program
    def save_screen(self, name):
        """The whole screen as a PPM file in the artifact folder; its path."""
        screen = self.d.screen()
        width, height = screen.width_in_pixels, screen.height_in_pixels
        data = self.root.get_image(0, 0, width, height, X.ZPixmap, 0xffffffff).data
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        path = os.path.join(self.artifacts, name)
        with open(path, 'wb') as shot:
            shot.write(b'P6 %d %d 255\n' % (width, height) + bytes(rgb))
        return path

    def pixel(self, x, y):
        data = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xffffffff).data
        return (data[2], data[1], data[0])

    def palette_colour(self, px, py):
        return self.pixel(self.palette[0] + px, self.palette[1] + py)

    def preview_colour(self):
        return self.pixel(*self.preview)

    def rss_kib(self):
        with open('/proc/%d/status' % self.program_process.pid) as status:
            for line in status:
                if line.startswith('VmRSS:'):
                    return int(line.split()[1])
        return 0

    # ---- events of our own connection
    def next_event(self, matches, ceiling=CEILING):
        end = time.monotonic() + ceiling
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if matches(e):
                    return e
            left = end - time.monotonic()
            if left <= 0:
                return None
            select.select([self.d.fileno()], [], [], min(left, 0.5))

    def server_time(self):
        """A time the server gives: that of a change to our own window's property."""
        stamp = self.atom('TINTORA_TEST_STAMP')
        self.me.change_property(stamp, Xatom.STRING, 8, b'x')
        self.d.flush()
        e = self.next_event(lambda e: e.type == X.PropertyNotify and e.window == self.me and e.atom == stamp)
        if e is None:
            raise Failure('the server did not report a property change within %d s' % CEILING)
        return e.time

    def future(self):
        return (self.server_time() + 2 ** 30) & 0xffffffff

    def convert(self, target, prop, stamp=X.CurrentTime, requestor=None, selection='CLIPBOARD', ceiling=CEILING):
        """Asks for the selection; the SelectionNotify, or None when none came."""
        requestor = requestor or self.me
        requestor.convert_selection(self.atom(selection), target, prop, stamp)
        self.d.flush()
        return self.next_event(lambda e: e.type == X.SelectionNotify and ident(e.requestor) == requestor.id
                               and e.target == target, ceiling)

    def read(self, window, prop):
        got = window.get_full_property(prop, X.AnyPropertyType)
        return got

    def owner_window(self):
        return self.d.get_selection_owner(self.atom('CLIPBOARD'))

    # ---- the checks after each case
    def ping(self):
        """Seconds until the program answered a _NET_WM_PING, or None."""
        token = random.randrange(1, 2 ** 31)
        protocols, ping = self.atom('WM_PROTOCOLS'), self.atom('_NET_WM_PING')
        message = event.ClientMessage(window=self.window, client_type=protocols,
                                      data=(32, [ping, token, self.window.id, 0, 0]))
        start = time.monotonic()
        self.window.send_event(message, event_mask=0)
        self.d.flush()
        answer = self.next_event(lambda e: e.type == X.ClientMessage and e.client_type == protocols
                                 and e.data[1][0] == ping and e.data[1][1] == token)
        return None if answer is None else time.monotonic() - start

    def press_palette(self):
        """Presses a palette pixel of another colour than the preview's; the colour, or a failure text."""
        shown = self.preview_colour()
        for px, py in PALETTE_POINTS:
            colour = self.palette_colour(px, py)
            if colour != shown:
                break
        x, y = self.palette[0] + px, self.palette[1] + py
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()
        if wait_until(lambda: True if self.preview_colour() == colour else None) is None:
            return None, 'a press on the palette at %s (%s) did not show in the preview within %d s; it shows %s' % (
                (px, py), colour, CEILING, self.preview_colour())
        return colour, None

    def clipboard_text(self):
        try:
            return subprocess.run(['xclip', '-o', '-selection', 'clipboard'], env=self.env, capture_output=True,
                                  timeout=5).stdout.decode(errors='replace')
        except subprocess.TimeoutExpired:
            return '(no answer within 5 s)'

    def copy(self, colour):
        """Another client copies first, as a person copying elsewhere does: the Ctrl+C has to take
        the clipboard back."""
        want = '#%02X%02X%02X' % colour
        clipboard = self.atom('CLIPBOARD')
        self.me.set_selection_owner(clipboard, self.server_time())
        self.d.sync()
        if self.owner_window() != self.me:
            return 'another client could not take the clipboard before the Ctrl+C'
        subprocess.run(['xdotool', 'key', 'ctrl+c'], env=self.env, check=True, timeout=CEILING)
        got = wait_until(lambda: want if self.clipboard_text() == want else None, pause=0.1)
        if got is None:
            return 'a real Ctrl+C did not put %s on the clipboard within %d s; it holds %r' % (
                want, CEILING, self.clipboard_text())
        self.owner = self.owner_window()
        return None

    def checks(self):
        """Failure texts of the checks after a case, and the ping's time."""
        if not self.alive():
            return ['the program ended (status %s)' % self.program_process.returncode], None
        problems = []
        answered = self.ping()
        if answered is None:
            problems.append('no answer to _NET_WM_PING within %d s' % CEILING)
        # The keyboard first: a press on the window may give it the focus back.
        problem = self.copy(self.preview_colour())
        if problem:
            problems.append(problem)
        colour, problem = self.press_palette()
        if problem:
            problems.append(problem)
        else:
            # The program owns the clipboard with the colour it shows, for the next case.
            problem = self.copy(colour)
            if problem:
                problems.append(problem)
        if self.alive():
            growth = self.rss_kib() - self.rss_start
            if growth > MEMORY_ALLOWED_KIB and self.judge_memory:
                problems.append('resident memory grew by %d KiB' % growth)
        else:
            problems.append('the program ended (status %s)' % self.program_process.returncode)
        return problems, answered


# ---- the cases: each does its deed and returns failure texts of its own checks

def multiple_pairs(s, atoms, prop_type='ATOM_PAIR', fmt=32, name='TINTORA_MULTIPLE'):
    prop = s.atom(name)
    # In pieces: python-xlib sends no request longer than the core protocol's limit.
    chunk = 16384
    s.me.change_property(prop, s.atom(prop_type), fmt, atoms[:chunk])
    for start in range(chunk, len(atoms), chunk):
        s.me.change_property(prop, s.atom(prop_type), fmt, atoms[start:start + chunk], X.PropModeAppend)
    return s.convert(s.atom('MULTIPLE'), prop)


def case_odd_multiple(s):
    a = s.atom
    problems = []
    for n in range(30):
        answer = multiple_pairs(s, [a('UTF8_STRING'), a('TINTORA_Q')] * 5 + [0x41414141])
        if answer is None:
            return ['request %d of 30: no SelectionNotify within %d s' % (n + 1, CEILING)]
        if answer.property != X.NONE:
            problems.append('an odd MULTIPLE list was answered as converted')
            break
    return problems


def case_request_far_ahead(s):
    answer = s.convert(s.atom('TARGETS'), s.atom('TINTORA_P'), stamp=s.future())
    return [] if answer is not None else ['no SelectionNotify within %d s' % CEILING]


def synthetic_input(kind):
    def deed(s):
        stamp = s.future()
        origin = s.root.translate_coords(s.window, 0, 0)
        fields = dict(time=stamp, root=s.root, window=s.window, same_screen=1, child=X.NONE,
                      root_x=s.preview[0], root_y=s.preview[1], event_x=s.preview[0] - origin.x,
                      event_y=s.preview[1] - origin.y, state=0)
        if kind == 'KeyPress':
            made = event.KeyPress(detail=s.d.keysym_to_keycode(0x78), **fields)  # x
        elif kind == 'ButtonPress':
            made = event.ButtonPress(detail=1, **fields)
        else:
            made = event.MotionNotify(detail=0, **fields)
        s.window.send_event(made, event_mask=0)
        s.d.sync()
        return []
    return deed


def case_property_notify_ahead(s):
    s.window.send_event(event.PropertyNotify(window=s.window, atom=s.atom('WM_NAME'), time=s.future(),
                                             state=X.PropertyNewValue), event_mask=0)
    s.d.sync()
    return []


def protocol_message(name, extra=(0, 0, 0)):
    def deed(s):
        message = event.ClientMessage(window=s.window, client_type=s.atom('WM_PROTOCOLS'),
                                      data=(32, [s.atom(name), s.future()] + list(extra)))
        s.window.send_event(message, event_mask=0)
        s.d.sync()
        return []
    return deed


def configure_claiming(width, height):
    def deed(s):
        s.window.send_event(event.ConfigureNotify(event=s.window, window=s.window, above_sibling=0, x=0, y=0,
                                                  width=width, height=height, border_width=0, override=0),
                            event_mask=X.StructureNotifyMask)
        s.d.sync()
        # Whatever the program makes of it has happened once it answers a ping.
        s.ping()
        size = s.window.get_geometry()
        if (size.width, size.height) != s.size:
            return ['the window changed size to %dx%d' % (size.width, size.height)]
        return []
    return deed


KEYBOARD_WATCH = 2.0  # seconds: Qt 6.4 gives the window up 400 ms after a FocusOut


def keeps_copying(s):
    """Copies until KEYBOARD_WATCH has passed, so that a window Qt gives up a while after the
    event shows as deaf; the failure of the first copy that does not arrive."""
    end = time.monotonic() + KEYBOARD_WATCH
    while time.monotonic() < end:
        problem = s.copy(s.preview_colour())
        if problem:
            return [problem]
    return []


def case_focus_out(s):
    s.window.send_event(event.FocusOut(window=s.window, detail=X.NotifyNonlinear, mode=X.NotifyNormal), event_mask=0)
    s.d.sync()
    return keeps_copying(s)


def case_xembed_focus_out(s):
    s.window.send_event(event.ClientMessage(window=s.window, client_type=s.atom('_XEMBED'),
                                            data=(32, [0, 5, 0, 0, 0])), event_mask=0)
    s.d.sync()
    return keeps_copying(s)


def case_xkb_flood(s):
    first = s.d.query_extension('XKEYBOARD').first_event
    start = time.monotonic()
    for n in range(2000):
        # XkbNewKeyboardNotify for the core keyboard (device 3), keycodes changed.
        data = struct.pack('=BBHIBBBBBBBBH', first, 0, 0, n, 3, 3, 8, 255, 8, 255, 0, 0, 1)
        s.window.send_event(raw_event(data), event_mask=0)
    s.d.sync()
    answered = s.ping()
    s.notes.append('busy %.2f s' % (time.monotonic() - start))
    return [] if answered is not None else ['no answer to a ping after the flood']


def case_forged_selection_clear(s):
    owner = s.owner_window()
    now = s.server_time()
    owner.send_event(event.SelectionClear(time=now, window=owner, atom=s.atom('CLIPBOARD')), event_mask=0)
    s.d.sync()
    s.ping()
    want = '#%02X%02X%02X' % s.preview_colour()
    got = s.clipboard_text()
    return [] if got == want else ['after the forged clear the clipboard reads %r, not %s' % (got, want)]


def case_unknown_target(s):
    answer = s.convert(s.atom('TINTORA_NO_SUCH_TARGET'), s.atom('TINTORA_P'))
    if answer is None:
        return ['no SelectionNotify within %d s' % CEILING]
    if answer.property != X.NONE:
        return ['an unknown target was answered with property %s' % s.d.get_atom_name(answer.property)]
    return []


def synthetic_stamped(kind):
    """An event Qt takes the server's time from, made up and stamped in the future."""
    def deed(s):
        stamp = s.future()
        w, clipboard = s.window, s.atom('CLIPBOARD')
        if kind == 'SelectionClear':
            made = event.SelectionClear(time=stamp, window=w, atom=s.atom('TINTORA_OTHER_SELECTION'))
        elif kind == 'SelectionNotify':
            made = event.SelectionNotify(time=stamp, requestor=w, selection=clipboard, target=s.atom('TARGETS'),
                                         property=X.NONE)
        elif kind == 'SelectionRequest':
            made = event.SelectionRequest(time=stamp, owner=s.owner_window(), requestor=s.me,
                                          selection=clipboard, target=s.atom('TARGETS'),
                                          property=s.atom('TINTORA_P'))
        else:  # XFixesSelectionNotify
            first = s.d.query_extension('XFIXES').first_event
            made = raw_event(struct.pack('=BBHIIIII', first, 0, 0, w.id, s.me.id, clipboard, stamp, stamp))
        target = s.owner_window() if kind == 'SelectionRequest' else w
        target.send_event(made, event_mask=0)
        s.d.sync()
        return []
    return deed


def text_targets(s):
    want = '#%02X%02X%02X' % s.preview_colour()
    problems = []
    targets_answer = s.convert(s.atom('TARGETS'), s.atom('TINTORA_P'))
    listed = s.read(s.me, s.atom('TINTORA_P')) if targets_answer and targets_answer.property else None
    if listed is None or s.atom('UTF8_STRING') not in listed.value:
        problems.append('TARGETS did not list UTF8_STRING')
    for name in ('UTF8_STRING', 'STRING', 'TEXT', 'text/plain', 'text/plain;charset=utf-8'):
        answer = s.convert(s.atom(name), s.atom('TINTORA_P'))
        got = s.read(s.me, s.atom('TINTORA_P')) if answer and answer.property else None
        text = got.value.decode() if got is not None and isinstance(got.value, bytes) else None
        if text != want:
            problems.append('%s gave %r, not %s' % (name, text, want))
    return problems


def case_property_none(s):
    want = '#%02X%02X%02X' % s.preview_colour()
    answer = s.convert(s.atom('UTF8_STRING'), X.NONE)
    if answer is None or answer.property != s.atom('UTF8_STRING'):
        return ['a request without a property was not answered in the target']
    got = s.read(s.me, s.atom('UTF8_STRING'))
    return [] if got is not None and got.value == want.encode() else ['it gave %r' % (got and got.value)]


def case_mixed_multiple(s):
    """ICCCM: each pair converted into its property, and a pair not converted gets None in the list."""
    a = s.atom
    want = '#%02X%02X%02X' % s.preview_colour()
    text, unknown, targets = a('TINTORA_TEXT'), a('TINTORA_UNKNOWN'), a('TINTORA_TARGETS')
    for prop in (text, unknown, targets):
        s.me.delete_property(prop)
    answer = multiple_pairs(s, [a('UTF8_STRING'), text, a('TINTORA_NO_SUCH_TARGET'), unknown, a('TARGETS'), targets])
    if answer is None or answer.property != a('TINTORA_MULTIPLE'):
        return ['the MULTIPLE request was not answered in its property']
    problems = []
    got = s.read(s.me, text)
    if got is None or got.value != want.encode():
        problems.append('its UTF8_STRING pair gave %r, not %s' % (got and got.value, want))
    if s.read(s.me, targets) is None:
        problems.append('its TARGETS pair wrote nothing')
    if s.read(s.me, unknown) is not None:
        problems.append('the pair of an unknown target wrote its property')
    listed = s.read(s.me, a('TINTORA_MULTIPLE'))
    if listed is None or list(listed.value)[3] != X.NONE:
        problems.append('the pair of an unknown target kept its property in the list')
    return problems


def case_garbage_multiple(s):
    rng = random.Random(26)
    for _ in range(20):
        if multiple_pairs(s, [rng.randrange(2 ** 32) for _ in range(16)]) is None:
            return ['no SelectionNotify within %d s' % CEILING]
    return []


def case_nested_multiple(s):
    a = s.atom
    inner = a('TINTORA_INNER')
    s.me.change_property(inner, a('ATOM_PAIR'), 32, [a('UTF8_STRING'), a('TINTORA_R'), a('MULTIPLE'), inner])
    answer = multiple_pairs(s, [a('MULTIPLE'), inner, a('UTF8_STRING'), a('TINTORA_Q')])
    return [] if answer is not None else ['no SelectionNotify within %d s' % CEILING]


def case_self_referring_multiple(s):
    a = s.atom
    answer = multiple_pairs(s, [a('MULTIPLE'), a('TINTORA_MULTIPLE'), a('UTF8_STRING'), a('TINTORA_MULTIPLE')])
    return [] if answer is not None else ['no SelectionNotify within %d s' % CEILING]


def case_wrong_type_multiple(s):
    answer = multiple_pairs(s, b'not a list of atom pairs', prop_type='STRING', fmt=8)
    return [] if answer is not None else ['no SelectionNotify within %d s' % CEILING]


def case_huge_multiple(s):
    a = s.atom
    start = time.monotonic()
    answer = multiple_pairs(s, [a('UTF8_STRING'), a('TINTORA_Q')] * 100000)
    s.notes.append('answered in %.2f s' % (time.monotonic() - start))
    return [] if answer is not None else ['no SelectionNotify within %d s' % CEILING]


def case_requestor_destroyed(s):
    for _ in range(20):
        gone = s.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        gone.convert_selection(s.atom('CLIPBOARD'), s.atom('UTF8_STRING'), s.atom('TINTORA_P'), X.CurrentTime)
        gone.destroy()
    s.d.sync()
    return []


def case_forged_requests(s):
    owner = s.owner_window()
    for target in ('TARGETS', 'UTF8_STRING', 'MULTIPLE', 'TINTORA_NO_SUCH_TARGET'):
        owner.send_event(event.SelectionRequest(time=X.CurrentTime, owner=owner, requestor=s.me,
                                                selection=s.atom('CLIPBOARD'), target=s.atom(target),
                                                property=s.atom('TINTORA_P')), event_mask=0)
    s.d.sync()
    return []


def case_request_bursts(s):
    targets, prop = s.atom('TARGETS'), s.atom('TINTORA_P')
    for burst in range(3):
        for _ in range(3000):
            s.me.convert_selection(s.atom('CLIPBOARD'), targets, prop, X.CurrentTime)
        s.d.flush()
        answers = 0
        while answers < 3000:
            if s.next_event(lambda e: e.type == X.SelectionNotify and ident(e.requestor) == s.me.id) is None:
                return ['burst %d: %d of 3000 requests answered within %d s' % (burst + 1, answers, CEILING)]
            answers += 1
    return []


def case_clipboard_taken_back(s):
    clipboard = s.atom('CLIPBOARD')
    s.me.set_selection_owner(clipboard, s.server_time())
    s.d.sync()
    if s.owner_window() != s.me:
        return ['the clipboard could not be taken']
    # Given back: the selection has no owner until the program's next Ctrl+C.
    request.SetSelectionOwner(display=s.d.display, window=X.NONE, selection=clipboard, time=s.server_time())
    s.d.sync()
    return []


def case_huge_expose(s):
    s.window.send_event(event.Expose(window=s.window, x=0, y=0, width=65535, height=65535, count=0), event_mask=0)
    s.d.sync()
    return []


def case_random_client_messages(s):
    rng = random.Random(2026)
    names = ['TINTORA_RANDOM_%d' % n for n in range(20)] + ['_NET_WM_STATE', '_NET_ACTIVE_WINDOW', '_XEMBED_INFO']
    for _ in range(500):
        fmt = rng.choice([8, 16, 32])
        count = 20 // (fmt // 8)
        data = [rng.randrange(2 ** fmt) for _ in range(count)]
        if fmt == 8:
            data = bytes(data)
        s.window.send_event(event.ClientMessage(window=s.window, client_type=s.atom(rng.choice(names)),
                                                data=(fmt, data)), event_mask=0)
    s.d.sync()
    return []


def synthetic_structure(kind):
    """A structure event about the window, made up. Sent to the program alone (event mask 0 goes to
    the window's maker): with StructureNotify, openbox, which selects it on the window too, takes a
    made-up UnmapNotify or DestroyNotify as the window's withdrawal and lets it go."""
    def deed(s):
        w = s.window
        made = {
            'UnmapNotify': lambda: event.UnmapNotify(event=w, window=w, from_configure=0),
            'MapNotify': lambda: event.MapNotify(event=w, window=w, override=0),
            'ReparentNotify': lambda: event.ReparentNotify(event=w, window=w, parent=s.root, x=0, y=0, override=0),
            'GravityNotify': lambda: event.GravityNotify(event=w, window=w, x=0, y=0),
            'CirculateNotify': lambda: event.CirculateNotify(event=w, window=w, place=X.PlaceOnBottom),
            'VisibilityNotify': lambda: event.VisibilityNotify(window=w, state=X.VisibilityFullyObscured),
            'DestroyNotify': lambda: event.DestroyNotify(event=w, window=w),
        }[kind]()
        w.send_event(made, event_mask=0)
        s.d.sync()
        return []
    return deed


FLOOD_LOG_LINES_ALLOWED = 3


def log_lines(s):
    with open(s.log_path, 'rb') as log:
        return log.read().count(b'\n')


def send_client_messages(s, window, message_type, count):
    """count SendEvents of a format-32 ClientMessage to the window (event mask 0), at the speed
    of a client written in C: sent one by one through python-xlib, 100,000 took 30 s here, so they
    are written to its connection as bytes, and its count of requests is moved on past them."""
    s.d.flush()
    lengths = 11  # the request's length in 4-byte units: 12 of header and 32 of event
    requests = b''.join(struct.pack('=BBHII', 25, 0, lengths, window.id, 0) +
                        struct.pack('=BBHII5I', X.ClientMessage, 32, 0, window.id, message_type, n, 0, 0, 0, 0)
                        for n in range(count))
    s.d.display.socket.sendall(requests)
    s.d.display.request_serial = (s.d.display.request_serial + count) % 65536
    s.d.sync()


def case_unknown_message_flood(s):
    """Messages of a type nobody knows: Qt 6.4 writes a line for each to standard error."""
    before = log_lines(s)
    start = time.monotonic()
    send_client_messages(s, s.window, s.atom('TINTORA_NO_SUCH_MESSAGE'), 100000)
    answered = s.ping()
    s.notes.append('sent in %.2f s' % (time.monotonic() - start))
    problems = [] if answered is not None else ['no answer to a ping after the flood']
    grown = log_lines(s) - before
    if grown > FLOOD_LOG_LINES_ALLOWED:
        problems.append('the program wrote %d lines to its standard error and output' % grown)
    return problems


def case_reparent_while_framing(s):
    """The program started again while another client sends its window made-up ReparentNotify to
    the root for 3 s from the moment the window exists: the late centring, which acts on the
    window's reparenting by the window manager, must still centre the frame (start_program waits
    for it)."""
    if not s.manager:
        s.notes.append('no window manager frames the window')
        return None

    def flood(window):
        made = event.ReparentNotify(event=window, window=window, parent=s.root, x=0, y=0, override=0)
        end = time.monotonic() + 3
        while time.monotonic() < end:
            for _ in range(50):
                window.send_event(made, event_mask=0)
            s.d.flush()
    s.restart(while_framed=flood)
    s.rss_start = s.rss_kib()
    return []


def case_context_help(s):
    """A WM_PROTOCOLS message of a protocol the window does not offer (it has no context help
    button): Qt enters What's This mode, which swallows the next press."""
    message = event.ClientMessage(window=s.window, client_type=s.atom('WM_PROTOCOLS'),
                                  data=(32, [s.atom('_NET_WM_CONTEXT_HELP'), X.CurrentTime, 0, 0, 0]))
    s.window.send_event(message, event_mask=0)
    s.d.sync()
    return []


def case_pings(s):
    protocols, ping = s.atom('WM_PROTOCOLS'), s.atom('_NET_WM_PING')
    for n in range(5000):
        s.window.send_event(event.ClientMessage(window=s.window, client_type=protocols,
                                                data=(32, [ping, n, s.window.id, 0, 0])), event_mask=0)
    s.d.sync()
    return []


def case_mapping_notify(s):
    for _ in range(9000):
        s.window.send_event(event.MappingNotify(request=X.MappingKeyboard, first_keycode=8, count=248), event_mask=0)
    s.d.sync()
    return []


def case_garbage_properties(s):
    a, w = s.atom, s.window
    rng = random.Random(7)
    saved = {}
    names = ['_NET_WM_ICON', 'WM_NAME', '_NET_WM_NAME', 'WM_CLASS', 'WM_HINTS', 'WM_NORMAL_HINTS', 'WM_PROTOCOLS']
    for name in names:
        saved[name] = w.get_full_property(a(name), X.AnyPropertyType)
    w.change_property(a('_NET_WM_ICON'), Xatom.CARDINAL, 32, [65535, 65535, 1, 2, 3])
    w.change_property(a('WM_NAME'), Xatom.STRING, 8, bytes(rng.randrange(256) for _ in range(300)))
    w.change_property(a('_NET_WM_NAME'), a('UTF8_STRING'), 8, b'\xff\xfe\xc0\x80' * 50)
    w.change_property(a('WM_CLASS'), Xatom.STRING, 8, b'\0\0\0')
    w.change_property(a('WM_HINTS'), Xatom.WM_HINTS, 32, [rng.randrange(2 ** 32) for _ in range(2)])
    w.change_property(a('WM_NORMAL_HINTS'), Xatom.WM_SIZE_HINTS, 32, [0xffffffff] * 3)
    w.change_property(a('WM_PROTOCOLS'), Xatom.ATOM, 32, [0, 0x41414141, a('TINTORA_Q')])
    s.d.sync()
    s.ping()
    for name, value in saved.items():
        if value is None:
            w.delete_property(a(name))
        else:
            w.change_property(a(name), value.property_type, value.format, value.value)
    s.d.sync()
    return []


def keyboard(*command):
    def deed(s):
        done = subprocess.run(list(command), env=s.env, capture_output=True, timeout=CEILING)
        if done.returncode != 0:
            return ['%s failed: %s' % (' '.join(command), done.stderr.decode().strip())]
        return []
    return deed


def case_xmodmap_moves_c(s):
    swap = subprocess.run(['xmodmap', '-e', 'keycode 54 = v V', '-e', 'keycode 55 = c C'], env=s.env,
                          capture_output=True, timeout=CEILING)
    return [] if swap.returncode == 0 else ['xmodmap failed: %s' % swap.stderr.decode().strip()]


def case_randr_shrink(s):
    """None (not tried) where the server cannot change its size, as Xvfb cannot."""
    screen = subprocess.run(['xrandr'], env=s.env, capture_output=True, timeout=CEILING).stdout.decode()
    sizes = re.search(r'current (\d+) x (\d+), maximum (\d+) x (\d+)', screen)
    modes = re.findall(r'^ +(\d+)x(\d+)', screen, re.M)
    smaller = [m for m in modes if sizes and (int(m[0]), int(m[1])) < (int(sizes.group(1)), int(sizes.group(2)))]
    if not smaller:
        s.notes.append('the server offers no smaller size')
        return None
    problems = []
    for size in ('%sx%s' % smaller[0], '%sx%s' % (sizes.group(1), sizes.group(2))):
        done = subprocess.run(['xrandr', '-s', size], env=s.env, capture_output=True, timeout=CEILING)
        if done.returncode != 0:
            problems.append('xrandr -s %s: %s' % (size, done.stderr.decode().strip()))
        s.ping()
    s.place()
    return problems


CASES = [
    # What made the program crash, freeze, bloat or go deaf.
    ('MULTIPLE list of 11 atoms, 30 times', case_odd_multiple),
    ('ConvertSelection stamped 2^30 ms ahead', case_request_far_ahead),
    ('synthetic PropertyNotify stamped ahead', case_property_notify_ahead),
    ('synthetic KeyPress stamped ahead', synthetic_input('KeyPress')),
    ('synthetic ButtonPress stamped ahead', synthetic_input('ButtonPress')),
    ('synthetic MotionNotify stamped ahead', synthetic_input('MotionNotify')),
    ('WM_TAKE_FOCUS stamped ahead', protocol_message('WM_TAKE_FOCUS')),
    ('_NET_WM_SYNC_REQUEST stamped ahead', protocol_message('_NET_WM_SYNC_REQUEST', (1, 0, 0))),
    ('synthetic ConfigureNotify 65535x65535', configure_claiming(65535, 65535)),
    ('synthetic ConfigureNotify 4096x4096', configure_claiming(4096, 4096)),
    ('synthetic FocusOut', case_focus_out),
    ('_XEMBED FOCUS_OUT', case_xembed_focus_out),
    ('2000 synthetic XkbNewKeyboardNotify', case_xkb_flood),
    ('forged SelectionClear to the owner', case_forged_selection_clear),
    ('unknown target', case_unknown_target),
    # Other events Qt takes the server's time from, made up.
    ('synthetic SelectionClear stamped ahead', synthetic_stamped('SelectionClear')),
    ('synthetic SelectionNotify stamped ahead', synthetic_stamped('SelectionNotify')),
    ('forged SelectionRequest stamped ahead', synthetic_stamped('SelectionRequest')),
    ('synthetic XFixesSelectionNotify stamped ahead', synthetic_stamped('XFixesSelectionNotify')),
    # The window's mapping, place in the tree and existence, made up; the messages nobody knows.
    ('synthetic UnmapNotify', synthetic_structure('UnmapNotify')),
    ('synthetic MapNotify', synthetic_structure('MapNotify')),
    ('synthetic ReparentNotify to the root', synthetic_structure('ReparentNotify')),
    ('synthetic ReparentNotify to the root while the window is framed', case_reparent_while_framing),
    ('synthetic GravityNotify', synthetic_structure('GravityNotify')),
    ('synthetic CirculateNotify', synthetic_structure('CirculateNotify')),
    ('synthetic VisibilityNotify fully obscured', synthetic_structure('VisibilityNotify')),
    ('synthetic DestroyNotify', synthetic_structure('DestroyNotify')),
    ('100,000 ClientMessages of an unknown type', case_unknown_message_flood),
    ('WM_PROTOCOLS _NET_WM_CONTEXT_HELP', case_context_help),
    # What it survived already.
    ('TARGETS and the text targets', text_targets),
    ('request with property None', case_property_none),
    ('MULTIPLE of served and unknown targets', case_mixed_multiple),
    ('garbage MULTIPLE lists', case_garbage_multiple),
    ('nested MULTIPLE', case_nested_multiple),
    ('self-referring MULTIPLE', case_self_referring_multiple),
    ('wrong-type MULTIPLE', case_wrong_type_multiple),
    ('100,000-pair MULTIPLE', case_huge_multiple),
    ('requestors destroyed mid-transfer', case_requestor_destroyed),
    ('forged SelectionRequests', case_forged_requests),
    ('3 x 3000-request bursts', case_request_bursts),
    ('clipboard taken and given back', case_clipboard_taken_back),
    ('huge Expose', case_huge_expose),
    ('500 random ClientMessages', case_random_client_messages),
    ('5000 pings', case_pings),
    ('9000 MappingNotify', case_mapping_notify),
    ('garbage icon, names, class, hints and protocols', case_garbage_properties),
    ('keyboard layout de', keyboard('setxkbmap', 'de')),
    ('keyboard layout fr', keyboard('setxkbmap', 'fr')),
    ('keyboard layout dvorak', keyboard('setxkbmap', 'us', 'dvorak')),
    ('keyboard layouts us+ru', keyboard('setxkbmap', 'us,ru')),
    ('xmodmap moving c', case_xmodmap_moves_c),
    ('keyboard layout us again', keyboard('setxkbmap', 'us')),
    ('RandR shrinking the screen and back', case_randr_shrink),
]


def main():
    arguments = [a for a in sys.argv[1:] if a != '--memory-report-only']
    program = os.path.abspath(arguments[0])
    artifacts = arguments[1] if len(arguments) > 1 else tempfile.mkdtemp()
    only = os.environ.get('TINTORA_CASES')
    os.makedirs(artifacts, exist_ok=True)
    s = Session(program, artifacts)
    s.judge_memory = '--memory-report-only' not in sys.argv
    failed = []
    skipped = []
    try:
        # Two rounds of the checks first, so that caches and buffers settle before memory is measured.
        s.rss_start = 1 << 40
        for _ in range(2):
            s.checks()
        s.rss_start = s.rss_kib()
        s.notes = []
        problems, _ = s.checks()
        if problems:
            raise Failure('the checks fail before any case: ' + '; '.join(problems))
        for name, deed in CASES:
            if only and not re.search(only, name):
                continue
            s.notes = []
            try:
                problems = deed(s)
            except Exception as error:  # a case that cannot be carried out says why
                problems = ['%s: %s' % (type(error).__name__, error)]
            if problems is None:
                skipped.append(name)
                print('skip: %s (%s)' % (name, '; '.join(s.notes)))
                continue
            later, answered = s.checks()
            problems += later
            if answered is not None and answered > PING_SHOULD:
                s.notes.append('ping answered after %.2f s' % answered)
            rss = s.rss_kib() - s.rss_start if s.alive() else 0
            notes = ('; ' + '; '.join(s.notes)) if s.notes else ''
            if problems:
                failed.append(name)
                print('FAIL: %s: %s%s' % (name, '; '.join(problems), notes))
                # Whatever state the case left behind, the next case starts afresh.
                s.restart()
                s.checks()
                s.rss_start = s.rss_kib()
                print('    (the program was started again for the remaining cases)')
            else:
                print('ok: %s (ping %.3f s, memory %+d KiB%s)' % (name, answered, rss, notes))
            sys.stdout.flush()
    finally:
        s.end()
    total = len([c for c in CASES if not only or re.search(only, c[0])])
    print('x11 robustness (window manager %s): %d passed, %d failed, %d not possible here' % (
        s.manager or 'none', total - len(failed) - len(skipped), len(failed), len(skipped)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
