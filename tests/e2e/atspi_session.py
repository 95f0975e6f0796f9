"""The set-up that the AT-SPI end-to-end tests share: their own X server
(Xvfb), a private session bus, the accessibility bus (at-spi-bus-launcher)
and the program on them, found on the bus by its process id. Every process
started here carries a tag in its environment, so that end_everything()
ends it, bus services started on its behalf among them.
"""

import fcntl
import os
import random
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

TAG = "TINTORA_ATSPI_E2E=%d" % os.getpid()
QUERY_TIMEOUT_MS = 5000  # far above any real answer; only a program that stopped answering reaches it

processes = []
failures = []
run_folders = []


def claim_artifacts(folder):
    """The artifact folder for this run alone: the one given, or, where
    another run (a second ctest of the same build) holds it, one beside it
    named after this run. Held until the process ends."""
    global artifacts_lock
    os.makedirs(folder, exist_ok=True)
    artifacts_lock = open(os.path.join(folder, ".in-use"), "w")
    try:
        fcntl.flock(artifacts_lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return folder
    except OSError:
        artifacts_lock.close()
        folder = "%s-%d" % (folder, os.getpid())
        os.makedirs(folder, exist_ok=True)
        print("artifacts in %s: another run holds the usual folder" % folder, flush=True)
        return folder


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def is_timeout(error):
    """Whether a bus error says the call went unanswered."""
    text = str(error).lower()
    return any(words in text for words in ("timeout", "timed out", "noreply", "did not receive a reply"))


def spawn(argv, env, **kw):
    p = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, start_new_session=True, **kw)
    processes.append(p)
    return p


def tagged_pids():
    """Processes started on our behalf (bus services among them) carry our tag."""
    needle = TAG.encode() + b"\0"
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if needle in f.read() + b"\0":
                    found.append(int(entry))
        except OSError:
            pass
    return found


def end_everything():
    for p in reversed(processes):
        if p.poll() is None:
            p.terminate()
    for p in reversed(processes):
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
    for sig in (signal.SIGTERM, signal.SIGKILL):
        pids = tagged_pids()
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        if pids:
            wait_for(lambda: not tagged_pids(), 10)
    for folder in run_folders:
        shutil.rmtree(folder, ignore_errors=True)
    run_folders.clear()


def wait_for(predicate, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def window_geometry(program):
    """The window's layout as the build wrote it beside the program
    (window_geometry.sh: client_height, palette_box=(left top width height),
    preview_box and edge_width)."""
    values = {}
    with open(os.path.join(os.path.dirname(program), "window_geometry.sh")) as geometry:
        for line in geometry:
            name, equals, value = line.strip().partition("=")
            if equals and not name.startswith("#"):
                values[name] = [int(part) for part in value.strip("()").split()]
    return values


def accessibility_bus_address(env):
    r = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True, timeout=10)
    return r.stdout.strip() if r.returncode == 0 and "unix:" in r.stdout else ""


def start_accessibility_bus(env):
    """Starts at-spi-bus-launcher (and with it the bus and its registry) and
    returns the launcher once the bus answers."""
    launcher = spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env, stderr=subprocess.DEVNULL)
    if not wait_for(lambda: accessibility_bus_address(env), 20):
        raise RuntimeError("the accessibility bus did not come up")
    return launcher


def start_session(artifacts):
    run = tempfile.mkdtemp(prefix="atspi-e2e-")
    run_folders.append(run)
    os.chmod(run, 0o700)
    env = {
        "PATH": "/usr/sbin:/usr/bin:/sbin:/bin",
        "HOME": run, "XDG_RUNTIME_DIR": run, "LANG": "C.UTF-8",
        TAG.split("=")[0]: TAG.split("=")[1],
    }
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    # A display number of our own, well above those that servers started
    # with -displayfd take and picked at random, so that no other server
    # shares its socket name.
    server_log = open(os.path.join(artifacts, "xvfb.log"), "w")
    for number in random.sample(range(200, 900), 40):
        if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        # -noreset: the server would otherwise start over, and for a moment
        # refuse everyone, whenever its last client (the readiness check, the
        # bus launcher) leaves, and the program may arrive just then.
        server = spawn(["Xvfb", ":%d" % number, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"], env,
                       stderr=server_log)
        env["DISPLAY"] = ":%d" % number
        # A loaded machine may take many seconds to bring the server up; the
        # program must not start before it answers.
        answers = wait_for(lambda: server.poll() is not None or subprocess.run(
            ["xdpyinfo"], env=env, capture_output=True).returncode == 0, 60)
        if server.poll() is None:
            if not answers:
                raise RuntimeError("Xvfb on %s did not answer" % env["DISPLAY"])
            break
    else:
        raise RuntimeError("no X display free for Xvfb")

    bus = spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                 "--address=unix:path=%s/bus" % run], env, stdout=subprocess.PIPE,
                stderr=open(os.path.join(artifacts, "session-bus.log"), "w"))
    ready, _, _ = select.select([bus.stdout], [], [], 20)
    address = bus.stdout.readline().decode().strip() if ready else ""
    if not address:
        raise RuntimeError("the session bus did not start")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    start_accessibility_bus(env)
    return env


class Program:
    """The program on the session's buses, with its application found on the
    accessibility bus (through pyatspi's Atspi) and its window on the display."""

    def __init__(self, program, env, artifacts):
        self.path = program
        self.client_height = window_geometry(program)["client_height"][0]
        self.env = dict(env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.log = open(os.path.join(artifacts, "program.log"), "w")
        self.process = spawn([program], self.env, stdout=self.log, stderr=self.log)
        for var in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[var] = env[var]
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.Atspi, self.GLib = Atspi, GLib
        Atspi.init()
        Atspi.set_timeout(QUERY_TIMEOUT_MS, -1)  # enforced from the start: a frozen program must not hold the test
        self.app = self.find_app()
        self.window = self.find_window()

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True,
                              timeout=20).stdout

    def find_app(self, seconds=60):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.process.poll() is not None:
                display = subprocess.run(["xdpyinfo"], env=self.env, capture_output=True, text=True)
                raise RuntimeError("the program ended with %s before it reached the bus (see %s); the X server "
                                   "%s" % (self.process.returncode, self.log.name,
                                           "answers" if display.returncode == 0 else "does not answer: " +
                                           display.stderr.strip()))
            desktop = self.Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                try:
                    if app and app.get_process_id() == self.process.pid:
                        app.set_cache_mask(self.Atspi.Cache.NONE)
                        return app
                except self.GLib.Error:
                    pass
            time.sleep(0.3)
        raise RuntimeError("the program never appeared on the accessibility bus")

    def find_window(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            ids = self.xdotool("search", "--onlyvisible", "--name", "^Tintora 2000$").split()
            if ids:
                time.sleep(0.5)
                geometry = self.xdotool("getwindowgeometry", "--shell", ids[0])
                values = dict(re.findall(r"(\w+)=(\d+)", geometry))
                self.x, self.y = int(values["X"]), int(values["Y"])
                self.client_y = self.y + int(values["HEIGHT"]) - self.client_height
                self.xdotool("windowfocus", "--sync", ids[0])
                return ids[0]
            time.sleep(0.2)
        raise RuntimeError("no window titled 'Tintora 2000'")

    def text_boxes(self):
        boxes = []

        def walk(node):
            if node.get_role() == self.Atspi.Role.TEXT:
                boxes.append(node)
            for i in range(node.get_child_count()):
                child = node.get_child_at_index(i)
                if child is not None:
                    walk(child)
        walk(self.app)
        return boxes

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.process.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def resident_kib(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=30)
        return path

    def pixel(self, path, x, y):
        return subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "-format",
                               "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]", "info:"],
                              capture_output=True, text=True, timeout=30).stdout.strip()


def busy_share(program, seconds=2.0):
    before = program.cpu_seconds()
    time.sleep(seconds)
    return (program.cpu_seconds() - before) / seconds
