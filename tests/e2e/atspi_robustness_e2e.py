#!/usr/bin/python3
"""Talks to the real program over the real AT-SPI bus as any client of the
session may: to every object of the window, each method of each interface the
object lists, with no arguments, with arguments of the wrong types, with
extreme numbers and with well-formed arguments, and the Properties calls
Get, GetAll and Set, right and wrong. After every call the program must have
answered it (a reply or a D-Bus error), still run, answer a simple query
within a second and hold its memory near where it began; at the end the bars
must lie in range and, after one press on the palette, every box must show the
decimal and hexadecimal of its bar. Last, the accessibility bus is restarted
and the program must be found, and answer, on the new bus.

Prints the count of calls sent and answered. With --count-crashes it starts
the program again after each crash and goes on, to count the calls that
crash a program without its guard.
Usage: atspi_robustness_e2e.py PROGRAM [ARTIFACT_DIR] [--count-crashes] [--memory-report-only]
"""

import itertools
import math
import os
import signal
import sys
import tempfile
import time
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_session as session  # noqa: E402
from atspi_session import fail, failures, is_timeout  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)
from gi.repository import Gio, GLib  # noqa: E402

ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
PROGRAM = os.path.abspath(ARGS[0])
ARTIFACTS = session.claim_artifacts(os.path.abspath(ARGS[1] if len(ARGS) > 1 else tempfile.mkdtemp()))
COUNT_CRASHES = "--count-crashes" in sys.argv
# Under the sanitizers memory is held back on purpose: growth is reported, not judged.
MEMORY_REPORT_ONLY = "--memory-report-only" in sys.argv
CALL_TIMEOUT_MS = 1000  # a generous liveness bound: every answer comes in milliseconds
MEMORY_ALLOWANCE_KIB = 16 * 1024
ROOT = "/org/a11y/atspi/accessible/root"
PROPERTIES = "org.freedesktop.DBus.Properties"

# Each interface as an AT-SPI client knows it: methods with their argument
# types, properties with their types and whether they may be set.
METHODS = {
    "org.a11y.atspi.Accessible": {
        "GetChildAtIndex": "i", "GetChildren": "", "GetIndexInParent": "", "GetRelationSet": "", "GetRole": "",
        "GetRoleName": "", "GetLocalizedRoleName": "", "GetState": "", "GetAttributes": "", "GetApplication": "",
        "GetInterfaces": ""},
    "org.a11y.atspi.Application": {"GetLocale": "u", "GetApplicationBusAddress": ""},
    "org.a11y.atspi.Component": {
        "Contains": "iiu", "GetAccessibleAtPoint": "iiu", "GetExtents": "u", "GetPosition": "u", "GetSize": "",
        "GetLayer": "", "GetMDIZOrder": "", "GrabFocus": "", "GetAlpha": "", "SetExtents": "iiiiu",
        "SetPosition": "iiu", "SetSize": "ii"},
    "org.a11y.atspi.Action": {
        "GetDescription": "i", "GetName": "i", "GetKeyBinding": "i", "GetActions": "", "DoAction": "i"},
    "org.a11y.atspi.Text": {
        "GetText": "ii", "SetCaretOffset": "i", "GetTextBeforeOffset": "iu", "GetTextAtOffset": "iu",
        "GetTextAfterOffset": "iu", "GetCharacterAtOffset": "i", "GetAttributeValue": "is", "GetAttributes": "i",
        "GetDefaultAttributes": "", "GetCharacterExtents": "iu", "GetOffsetAtPoint": "iiu", "GetNSelections": "",
        "GetSelection": "i", "AddSelection": "ii", "RemoveSelection": "i", "SetSelection": "iii",
        "GetRangeExtents": "iiu", "GetBoundedRanges": "iiiiuuu", "GetAttributeRun": "ib",
        "GetDefaultAttributeSet": "", "GetStringAtOffset": "iu"},
    "org.a11y.atspi.EditableText": {
        "SetTextContents": "s", "InsertText": "isi", "CopyText": "ii", "CutText": "ii", "DeleteText": "ii",
        "PasteText": "i"},
    "org.a11y.atspi.Value": {"SetCurrentValue": "d"},
}
PROPERTY_TYPES = {
    "org.a11y.atspi.Accessible": {"Name": "s", "Description": "s", "Parent": "(so)", "ChildCount": "i"},
    "org.a11y.atspi.Application": {"ToolkitName": "s", "Version": "s", "Id": "i"},
    "org.a11y.atspi.Action": {"NActions": "i"},
    "org.a11y.atspi.Text": {"CharacterCount": "i", "CaretOffset": "i"},
    "org.a11y.atspi.Value": {"MinimumValue": "d", "MaximumValue": "d", "MinimumIncrement": "d",
                             "CurrentValue": "d"},
}
WRITABLE = {("org.a11y.atspi.Application", "Id"), ("org.a11y.atspi.Value", "CurrentValue")}

# The values each argument type takes in the extreme calls, one column at a
# time for all arguments of the call together.
EXTREMES = {
    "i": [0, -1, -2 ** 31, 2 ** 31 - 1, 1, 100000],
    "u": [0, 2 ** 32 - 1, 2 ** 31, 1, 2, 7],
    "d": [0.0, -1.0, math.nan, math.inf, -math.inf, 1e308],
    "s": ["", "12345", "\u6f22\u5b57", "\x01\x7f", "x" * 300, "Name"],
    "b": [False, True, False, True, False, True],
}
WRONG = {"i": "s", "u": "s", "d": "s", "s": "i", "b": "s"}
SAMPLE = {"i": "1", "u": "0", "d": "1.5", "s": "'ab'", "b": "true"}
VARIANT_VALUES = {"d": [0.0, math.nan, math.inf, -1e308, 256.0, 127.5], "i": [0, -1, 2 ** 31 - 1]}


def variant_of(signature, values):
    return GLib.Variant("(%s)" % signature, tuple(values)) if signature else None


def argument_sets(signature):
    """(label, GVariant tuple or None) for each way a method is called."""
    yield "no arguments", None
    if signature:
        yield "wrong types", variant_of("".join(WRONG[t] for t in signature),
                                        [EXTREMES[WRONG[t]][1] for t in signature])
        yield "one argument too few", variant_of(signature[:-1], [EXTREMES[t][0] for t in signature[:-1]])
        yield "one argument too many", variant_of(signature + "i", [EXTREMES[t][0] for t in signature] + [0])
    for column in range(len(EXTREMES["i"]) if signature else 1):
        values = [EXTREMES[t][column] for t in signature]
        yield "(%s)" % ", ".join(repr(v) if not isinstance(v, str) or len(v) < 20 else "%d chars" % len(v)
                                 for v in values), variant_of(signature, values)


def property_calls(interface, listed):
    """(member, label, GVariant or None) for the Properties calls on one interface."""
    yield "GetAll", "%s" % interface, GLib.Variant("(s)", (interface,))
    types = PROPERTY_TYPES.get(interface, {})
    for name, kind in types.items():
        yield "Get", "%s.%s" % (interface, name), GLib.Variant("(ss)", (interface, name))
        yield "Get", "%s, no property" % interface, GLib.Variant("(s)", (interface,))
        if kind in VARIANT_VALUES:
            for value in VARIANT_VALUES[kind]:
                yield "Set", "%s.%s = %r" % (interface, name, value), GLib.Variant(
                    "(ssv)", (interface, name, GLib.Variant(kind, value)))
        yield "Set", "%s.%s = 'text'" % (interface, name), GLib.Variant(
            "(ssv)", (interface, name, GLib.Variant("s", "text")))
        yield "Set", "%s.%s, no value" % (interface, name), GLib.Variant("(ss)", (interface, name))
    for method in METHODS.get(interface, {}):
        yield "Get", "%s.%s (a method)" % (interface, method), GLib.Variant("(ss)", (interface, method))
    if interface == listed[0]:
        yield "GetAll", "no arguments", None
        yield "Get", "no arguments", None
        yield "Set", "no arguments", None
        yield "GetAll", "an interface it does not list", GLib.Variant("(s)", ("org.a11y.atspi.Table",))
        yield "Get", "an unknown property", GLib.Variant("(ss)", (interface, "NoSuchProperty"))
        yield "GetAll", "a number", GLib.Variant("(i)", (7,))


class Bus:
    """The accessibility bus, and the program's name on it."""

    def __init__(self, env, pid):
        self.address = session.accessibility_bus_address(env)
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.name = None
        self.pid = pid

    def call(self, path, interface, member, parameters=None, destination=None, timeout=CALL_TIMEOUT_MS):
        return self.connection.call_sync(destination or self.name, path, interface, member, parameters, None,
                                         Gio.DBusCallFlags.NO_AUTO_START, timeout, None)

    def find_program(self, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                children = self.call(ROOT, "org.a11y.atspi.Accessible", "GetChildren",
                                     destination="org.a11y.atspi.Registry").unpack()[0]
                for name, _ in children:
                    pid = self.call("/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                    GLib.Variant("(s)", (name,)), destination="org.freedesktop.DBus").unpack()[0]
                    if pid == self.pid:
                        self.name = name
                        return True
            except GLib.Error:
                pass
            time.sleep(0.3)
        return False

    def objects(self):
        """(path, role name, interfaces) of every object, the root first."""
        found = []

        def walk(path):
            role = self.call(path, "org.a11y.atspi.Accessible", "GetRoleName").unpack()[0]
            interfaces = self.call(path, "org.a11y.atspi.Accessible", "GetInterfaces").unpack()[0]
            found.append((path, role, interfaces))
            for _, child in self.call(path, "org.a11y.atspi.Accessible", "GetChildren").unpack()[0]:
                walk(child)
        walk(ROOT)
        return found


def unsafe(role, interface, member, parameters):
    """Actions whose carrying out leaves the window: a menu's Exit and About."""
    if (interface, member) != ("org.a11y.atspi.Action", "DoAction") or role != "menu item":
        return False
    return parameters is not None and parameters.get_type_string() == "(i)" and parameters.unpack()[0] == 0


class Run:
    def __init__(self, env):
        self.env = env
        self.sent = 0
        self.answered = 0
        self.errors = 0
        self.crashes = []
        self.most_grown = 0
        self.start_program()

    def start_program(self):
        self.program = session.Program(PROGRAM, self.env, ARTIFACTS)
        self.bus = Bus(self.env, self.program.process.pid)
        if not self.bus.find_program(30):
            raise RuntimeError("the program is not among the registry's applications")
        self.baseline = self.program.resident_kib()
        self.paths = self.bus.objects()

    def alive(self):
        if self.program.process.poll() is not None:
            return False
        try:
            self.bus.call(ROOT, PROPERTIES, "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))
            return True
        except GLib.Error:
            return False

    def send(self, what, path, interface, member, parameters):
        self.sent += 1
        try:
            self.bus.call(path, interface, member, parameters)
            self.answered += 1
        except GLib.Error as error:
            if is_timeout(error) or "Disconnected" in str(error) or "NoReply" in str(error):
                if self.program.process.poll() is None:
                    fail("%s: not answered (%s)" % (what, error.message))
            else:
                self.answered += 1
                self.errors += 1
        if not self.alive():
            status = self.program.process.poll()
            self.crashes.append(what)
            if not COUNT_CRASHES:
                raise RuntimeError("%s: the program %s" % (
                    what, "stopped answering" if status is None else "ended with %s" % status))
            print("crash: %s (%s)" % (what, status), flush=True)
            if status is None:
                self.program.process.kill()
            self.program.process.wait()
            self.start_program()
            return
        grown = self.program.resident_kib() - self.baseline
        self.most_grown = max(self.most_grown, grown)
        if grown > MEMORY_ALLOWANCE_KIB and not MEMORY_REPORT_ONLY:
            fail("%s: the program grew by %d KiB" % (what, grown))
            self.baseline = self.program.resident_kib()

    def everything(self):
        index = 0
        while index < len(self.paths):
            path, role, interfaces = self.paths[index]
            label = "%s %s" % (role, path.rsplit("/", 1)[-1])
            calls = []
            for interface in interfaces:
                for member, signature in METHODS.get(interface, {}).items():
                    for how, parameters in argument_sets(signature):
                        calls.append(("%s.%s %s" % (interface.rsplit(".", 1)[-1], member, how), interface, member,
                                      parameters))
                for member, how, parameters in property_calls(interface, interfaces):
                    calls.append(("Properties.%s %s" % (member, how), PROPERTIES, member, parameters))
            calls.append(("an interface it does not list", "org.a11y.atspi.Table", "GetNRows", None))
            calls.append(("a method no interface has", "org.a11y.atspi.Accessible", "Explode", None))
            for what, interface, member, parameters in calls:
                if unsafe(role, interface, member, parameters):
                    continue
                self.send("%s: %s" % (label, what), self.paths[index][0], interface, member, parameters)
            index += 1


def bar_values(run):
    values = {}
    for path, role, interfaces in run.bus.objects():
        if "org.a11y.atspi.Value" in interfaces:
            name = run.bus.call(path, PROPERTIES, "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))
            value = run.bus.call(path, PROPERTIES, "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Value",
                                                                              "CurrentValue")))
            values[name.unpack()[0]] = value.unpack()[0]
    return values


def box_texts(run):
    texts = {}
    for path, role, interfaces in run.bus.objects():
        if "org.a11y.atspi.Text" in interfaces:
            name = run.bus.call(path, PROPERTIES, "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))
            texts[name.unpack()[0]] = run.bus.call(path, "org.a11y.atspi.Text", "GetText",
                                                   GLib.Variant("(ii)", (0, -1))).unpack()[0]
    return texts


def check_consistent_colour(run):
    """Bars in range; after one press on the palette, every box shows its bar."""
    values = bar_values(run)
    for name, value in values.items():
        if not 0 <= value <= 255 or value != int(value):
            fail("bar %s holds %r" % (name, value))
    geometry = session.window_geometry(PROGRAM)
    edge = geometry["edge_width"][0]
    program = run.program
    program.xdotool("mousemove", program.x + geometry["palette_box"][0] + edge + 40,
                    program.client_y + geometry["palette_box"][1] + edge + 60, "click", "1")
    # The press has arrived once the bars hold another colour (if the
    # press's colour is the one they held, the wait ends at its ceiling and
    # the boxes are checked all the same).
    session.wait_for(lambda: bar_values(run) != values, 20)
    values = bar_values(run)
    texts = box_texts(run)
    for channel in ("Red", "Green", "Blue"):
        value = int(values.get(channel, -1))
        shown = (texts.get(channel + ", decimal"), texts.get(channel + ", hexadecimal"))
        if shown != (str(value), "%02X" % value):
            fail("after a press the %s boxes show %r for the bar's %d" % (channel, shown, value))
    print("after a press: bars %s, boxes %s" % (values, texts), flush=True)


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ")
    except OSError:
        return b""


def restart_accessibility_bus(run):
    """Ends the accessibility bus (its launcher, bus and registry) and starts a new one."""
    old = session.accessibility_bus_address(run.env)
    for p in list(session.processes):
        if p.args[0].endswith("at-spi-bus-launcher") and p.poll() is None:
            p.terminate()
            p.wait(10)
    # The launcher's bus and registry run on; they carry the bus's address.
    for pid in session.tagged_pids():
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                command = f.read().replace(b"\0", b" ")
            if b"at-spi" in command and pid != run.program.process.pid:
                os.kill(pid, signal.SIGTERM)
        except (OSError, ProcessLookupError):
            pass
    session.wait_for(lambda: not any(b"at-spi" in command_line(pid) and pid != run.program.process.pid
                                     for pid in session.tagged_pids()), 30)
    session.start_accessibility_bus(run.env)
    new = session.accessibility_bus_address(run.env)
    if new == old:
        fail("the accessibility bus kept its address %s" % old)
    run.bus = Bus(run.env, run.program.process.pid)
    if not run.bus.find_program(30):
        fail("the program is not on the restarted accessibility bus")
        return
    objects = run.bus.objects()
    texts = box_texts(run)
    print("on the restarted bus: %d objects, boxes %s" % (len(objects), texts), flush=True)
    if len(texts) != 6:
        fail("the restarted bus shows %d text boxes" % len(texts))
    events = focus_events_on(run, [path for path, role, interfaces in objects if role == "text"][:2])
    print("on the restarted bus: %d events heard after a change of focus" % len(events), flush=True)
    if not events:
        fail("no event of the program reached a listener on the restarted bus")


def focus_events_on(run, boxes):
    """Listens as a screen reader does (registered with the registry) and
    moves the focus between two boxes; returns the program's events heard."""
    heard = []
    subscription = run.bus.connection.signal_subscribe(
        run.bus.name, "org.a11y.atspi.Event.Object", None, None, None, Gio.DBusSignalFlags.NONE,
        lambda *signal: heard.append(signal[4]))
    try:
        run.bus.call("/org/a11y/atspi/registry", "org.a11y.atspi.Registry", "RegisterEvent",
                     GLib.Variant("(s)", ("object:state-changed:focused",)), destination="org.a11y.atspi.Registry")
    except GLib.Error as error:
        fail("the registry refused the listener: %s" % error.message)
    context = GLib.MainContext.default()
    for box in boxes + boxes:
        before = len(heard)
        run.bus.call(box, "org.a11y.atspi.Component", "GrabFocus")
        # Until this change of focus is heard, up to a ceiling that only an
        # event that never comes reaches.
        deadline = time.time() + 10.0
        while len(heard) == before and time.time() < deadline:
            context.iteration(False)
            time.sleep(0.02)
    run.bus.connection.signal_unsubscribe(subscription)
    return heard


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)

    def stop(signum, frame):
        raise KeyboardInterrupt("signal %d" % signum)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, stop)
    run = None
    try:
        env = session.start_session(ARTIFACTS)
        run = Run(env)
        print("%d objects on the bus" % len(run.paths), flush=True)
        run.everything()
        print("calls sent: %d, answered: %d (%d of them with a D-Bus error), crashes: %d" % (
            run.sent, run.answered, run.errors, len(run.crashes)), flush=True)
        print("memory: at most %d KiB above where it began" % run.most_grown, flush=True)
        if run.crashes:
            fail("%d calls crashed the program, first: %s" % (len(run.crashes), run.crashes[0]))
        if run.answered != run.sent:
            fail("%d calls were not answered" % (run.sent - run.answered))
        if not COUNT_CRASHES:
            check_consistent_colour(run)
            restart_accessibility_bus(run)
    except (Exception, KeyboardInterrupt) as error:
        if run:
            print("calls sent: %d, answered: %d" % (run.sent, run.answered), flush=True)
        fail("%s: %s" % (type(error).__name__, error))
    finally:
        session.end_everything()
    left = session.tagged_pids()
    if left:
        fail("processes still running: %s" % left)
    print("AT-SPI robustness end-to-end: %s" % ("all passed" if not failures else "%d failed" % len(failures)),
          flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
