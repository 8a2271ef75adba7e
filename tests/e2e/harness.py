"""Drives the real Vornelle program through the accessibility bus, as assistive technology does.

A scenario runs inside a private D-Bus session (run.py starts it through dbus-run-session), on an
Xvfb screen of its own, with a private HOME and XDG folders in its working folder. Controls are
found by accessible role and name only, never by screen coordinates. Every wait has a timeout that
fails with a clear message; on failure the screen is saved as failure.png beside the log.
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77  # ctest's SKIP_RETURN_CODE: a pending scenario that fails as expected


class StepFailed(Exception):
    """A step of the scenario did not happen as a user would see it."""


def log(text):
    print(f"[{time.strftime('%H:%M:%S')}] {text}", flush=True)


# ---------------------------------------------------------------------------------------------
# The screen


class Screen:
    """An Xvfb server on a free display number (Xvfb picks it: no race between parallel tests)."""

    def __init__(self, workdir):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "xvfb.log"), "w"))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise StepFailed("Xvfb did not start (see xvfb.log)")
        self.display = ":" + number.decode().strip()

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30, check=False)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


class X11:
    """The one thing no accessibility interface offers: the close button of a window's frame.
    There is no window manager on the test screen, so the harness sends what a window manager
    sends on that button, WM_DELETE_WINDOW, to the program's top-level window of a given title."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        pass

    Event._fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    def __init__(self, display):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = lib.XOpenDisplay(display.encode())
        if not self.dpy:
            raise StepFailed(f"cannot open the X display {display}")

    def _title(self, window):
        lib = self.lib
        utf8 = lib.XInternAtom(self.dpy, b"UTF8_STRING", 0)
        net_name = lib.XInternAtom(self.dpy, b"_NET_WM_NAME", 0)
        actual, fmt, count, after, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if lib.XGetWindowProperty(self.dpy, window, net_name, 0, 4096, 0, utf8, ctypes.byref(actual),
                                  ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after),
                                  ctypes.byref(data)) == 0 and data.value:
            text = ctypes.string_at(data.value, count.value).decode("utf-8", "replace")
            lib.XFree(data)
            return text
        name = ctypes.c_char_p()
        if lib.XFetchName(self.dpy, window, ctypes.byref(name)) and name.value is not None:
            return name.value.decode("latin-1")
        return None

    def _windows(self, window):
        root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.lib.XFree(children)
        return found

    def close_window(self, title):
        """Asks the top-level window titled `title` to close; False when there is none."""
        lib = self.lib
        root = lib.XDefaultRootWindow(self.dpy)
        for window in self._windows(root):
            if self._title(window) == title:
                event = X11.Event()
                event.client.type = 33  # ClientMessage
                event.client.window = window
                event.client.message_type = lib.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
                event.client.format = 32
                event.client.data[0] = lib.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
                event.client.data[1] = 0  # CurrentTime
                lib.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(event))
                lib.XFlush(self.dpy)
                return True
        return False

    def titles(self):
        root = self.lib.XDefaultRootWindow(self.dpy)
        return [t for t in (self._title(w) for w in self._windows(root)) if t]


# ---------------------------------------------------------------------------------------------
# The program and its accessible tree


class Program:
    """One run of the vornelle binary, found on the accessibility bus."""

    def __init__(self, session, args, env):
        self.session = session
        self.output = open(os.path.join(session.workdir, f"vornelle-{session.runs}.log"), "w")
        session.runs += 1
        self.process = subprocess.Popen([session.binary] + list(args), env=env, stdout=self.output,
                                        stderr=subprocess.STDOUT, cwd=session.workdir)
        self.app = None

    def wait_on_bus(self, timeout=30):
        import pyatspi
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise StepFailed(f"vornelle ended with exit code {self.process.returncode} before it appeared "
                                 f"on the accessibility bus (see its log)")
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                try:
                    app = desktop.getChildAtIndex(i)
                    if app is not None and app.get_process_id() == self.process.pid:
                        self.app = app
                        return app
                except Exception:
                    continue
            time.sleep(0.2)
        raise StepFailed(f"vornelle (pid {self.process.pid}) did not appear on the accessibility bus within "
                         f"{timeout} s: is QT_LINUX_ACCESSIBILITY_ALWAYS_ON honoured and the bus up?")

    def wait_ended(self, timeout=30):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"vornelle did not end within {timeout} s after it was asked to quit")

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait(timeout=10)
        self.output.close()


def role(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def name(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def without_accelerator(text):
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def states(acc):
    import pyatspi
    try:
        return acc.getState()
    except Exception:
        return pyatspi.StateSet()


def is_showing(acc):
    import pyatspi
    return states(acc).contains(pyatspi.STATE_SHOWING)


def is_enabled(acc):
    import pyatspi
    return states(acc).contains(pyatspi.STATE_ENABLED)


def children(acc):
    try:
        count = acc.childCount
    except Exception:
        return []
    found = []
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            found.append(child)
    return found


def walk(acc, limit=5000, skip_roles=("table cell", "list item", "tree item")):
    """Every node below acc, breadth first; the cells of lists are left out (they are looked at
    through rows_of), so that a long list does not slow every search."""
    queue = [acc]
    seen = 0
    while queue and seen < limit:
        node = queue.pop(0)
        seen += 1
        yield node
        if role(node) in ("table", "tree table", "list", "tree"):
            continue
        queue.extend(c for c in children(node) if role(c) not in skip_roles)


def describe(acc, depth=0, limit=400, out=None):
    """The accessible tree as text, for the failure log."""
    out = [] if out is None else out
    if len(out) >= limit:
        return out
    flags = []
    if not is_enabled(acc):
        flags.append("disabled")
    if not is_showing(acc):
        flags.append("hidden")
    out.append("  " * depth + f"[{role(acc)}] {name(acc)!r}" + (f" ({', '.join(flags)})" if flags else ""))
    if role(acc) in ("table", "tree table", "list", "tree") or depth > 12:
        return out
    for child in children(acc):
        describe(child, depth + 1, limit, out)
    return out


class ActionBus:
    """Runs an accessible action without waiting for its answer. The program answers an action
    only after it has run, and an action that opens a modal dialog runs until the dialog closes;
    the scenario must go on meanwhile, as a screen reader user does."""

    def __init__(self):
        from gi.repository import Gio, GLib
        self.Gio, self.GLib = Gio, GLib
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.connection = Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)

    def do_action(self, acc, index):
        message = self.Gio.DBusMessage.new_method_call(acc.app.bus_name, acc.path, "org.a11y.atspi.Action",
                                                       "DoAction")
        message.set_body(self.GLib.Variant("(i)", (index,)))
        message.set_flags(self.Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        self.connection.send_message(message, self.Gio.DBusSendMessageFlags.NONE)
        self.connection.flush_sync(None)


class Session:
    """The private world of one scenario: folders, screen, bus, the program's runs."""

    def __init__(self, binary, workdir, today):
        self.binary = os.path.abspath(binary)
        self.workdir = os.path.abspath(workdir)
        self.today = today
        self.runs = 0
        self.program = None
        self.screen = None
        self.x11 = None
        for sub in ("home", "config", "data", "cache", "runtime", "documents", "tmp"):
            shutil.rmtree(os.path.join(self.workdir, sub), ignore_errors=True)
            os.makedirs(os.path.join(self.workdir, sub), mode=0o700)
        for old in os.listdir(self.workdir):
            if old.endswith(".png") or old.startswith("vornelle-"):
                os.remove(os.path.join(self.workdir, old))

    def path(self, *parts):
        return os.path.join(self.workdir, *parts)

    @property
    def hive_path(self):
        return self.path("config", "Tarnwick", "Vornelle.reg")

    def environment(self):
        env = dict(os.environ)
        env.update({
            "HOME": self.path("home"),
            "XDG_CONFIG_HOME": self.path("config"),
            "XDG_DATA_HOME": self.path("data"),
            "XDG_CACHE_HOME": self.path("cache"),
            "XDG_RUNTIME_DIR": self.path("runtime"),
            "TMPDIR": self.path("tmp"),
            "DISPLAY": self.screen.display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "VORNELLE_TODAY": self.today,
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
            # No update server is asked during a scenario.
            "VORNELLE_UPDATE_URL": "http://127.0.0.1:9/vrnnew.ini",
        })
        for name_ in ("WAYLAND_DISPLAY", "VORNELLE_DEBUG_LOG", "QT_SCALE_FACTOR", "XDG_CONFIG_DIRS_OVERRIDE"):
            env.pop(name_, None)
        return env

    def start_screen(self):
        self.screen = Screen(self.workdir)
        os.environ["DISPLAY"] = self.screen.display
        os.environ.pop("WAYLAND_DISPLAY", None)
        self.x11 = X11(self.screen.display)
        # The accessibility bus and its registry are started by D-Bus activation: they live on
        # this screen too.
        from gi.repository import Gio, GLib
        Gio.bus_get_sync(Gio.BusType.SESSION, None).call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment",
            GLib.Variant("(a{ss})", ({"DISPLAY": self.screen.display},)), None, Gio.DBusCallFlags.NONE, 10000, None)
        import pyatspi  # noqa: F401  (connects to the accessibility bus of this session)
        self.bus = ActionBus()
        log(f"screen {self.screen.display}, working folder {self.workdir}")

    def write_hive(self, sections):
        """Settings written before the start, in the hive's REGEDIT4 text. `sections` maps a key
        below Software\\Tarnwick\\Vornelle to its values: str, int (dword) or bool (dword)."""
        def quoted(text):
            return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'
        # Unless a scenario says otherwise, the question about a missing reminder file is
        # answered No ahead, as a user who ticked "Don't show this message next time" did.
        sections = dict(sections)
        reminder = dict(sections.get("Reminder", {}))
        reminder.setdefault("Warning", 0)
        reminder.setdefault("Warning Answer", 0)
        sections["Reminder"] = reminder
        lines = ["REGEDIT4", ""]
        for key, values in sections.items():
            lines.append(f"[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\{key}]")
            for value_name, value in values.items():
                if isinstance(value, bool):
                    value = int(value)
                if isinstance(value, int):
                    lines.append(f"{quoted(value_name)}=dword:{value:08x}")
                else:
                    lines.append(f"{quoted(value_name)}={quoted(value)}")
            lines.append("")
        os.makedirs(os.path.dirname(self.hive_path), exist_ok=True)
        with open(self.hive_path, "w", encoding="utf-8") as hive:
            hive.write("\n".join(lines))

    def read_hive(self):
        with open(self.hive_path, encoding="utf-8") as hive:
            return hive.read()

    def hive_values(self, key):
        """The values of one key of the stored hive (below Software\\Tarnwick\\Vornelle): strings,
        dwords as numbers, and strings stored as hex(1) decoded."""
        wanted = "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\" + key + "]"
        values, inside = {}, False
        for line in self.read_hive().splitlines():
            if line.startswith("["):
                inside = line.lower() == wanted.lower()
                continue
            value_name, sep, value = line.partition("=")
            if not inside or not sep or not value_name.startswith('"'):
                continue
            value_name = value_name[1:-1]
            if value.startswith("dword:"):
                values[value_name] = int(value[6:], 16)
            elif value.startswith("hex(1):"):
                data = bytes(int(b, 16) for b in value[7:].split(",") if b)
                values[value_name] = data.rstrip(b"\0").decode("utf-8")
            elif value.startswith('"'):
                values[value_name] = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
        return values

    def start(self, *args):
        if self.program and self.program.process.poll() is None:
            raise StepFailed("the previous run of vornelle is still going")
        log(f"start vornelle {' '.join(args)}")
        self.program = Program(self, args, self.environment())
        self.program.wait_on_bus()
        return self.program

    # --- finding --------------------------------------------------------------------------

    def app(self):
        if not self.program or not self.program.app:
            raise StepFailed("vornelle is not running")
        if self.program.process.poll() is not None:
            raise StepFailed(f"vornelle ended unexpectedly with exit code {self.program.process.returncode}")
        return self.program.app

    def find_all(self, role_name=None, name_=None, within=None, showing=True, match=None):
        root = within if within is not None else self.app()
        hits = []
        for node in walk(root):
            if role_name and role(node) != role_name:
                continue
            if name_ is not None and without_accelerator(name(node)) != without_accelerator(name_):
                continue
            if match is not None and not match(node):
                continue
            if showing and node is not root and role(node) not in ("menu item", "menu") and not is_showing(node):
                continue
            hits.append(node)
        return hits

    def wait_for(self, role_name=None, name_=None, within=None, timeout=30, what=None, showing=True, match=None):
        deadline = time.monotonic() + timeout
        while True:
            hits = self.find_all(role_name, name_, within, showing, match)
            if hits:
                return hits[0]
            if time.monotonic() >= deadline:
                raise StepFailed(f"{what or 'a control'} ([{role_name}] {name_!r}) did not appear within {timeout} s")
            time.sleep(0.2)

    def wait_gone(self, acc, timeout=30, what="the window"):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.program.process.poll() is not None:
                return
            if not self.is_there(acc):
                return
            time.sleep(0.2)
        raise StepFailed(f"{what} did not close within {timeout} s")

    def is_there(self, acc):
        try:
            return acc.getIndexInParent() >= 0 and is_showing(acc)
        except Exception:
            return False

    def window(self, title, timeout=30, roles=("dialog", "frame", "window")):
        """A top-level window of the program by its title."""
        deadline = time.monotonic() + timeout
        while True:
            for top in children(self.app()):
                if role(top) in roles and name(top) == title and is_showing(top):
                    return top
            if time.monotonic() >= deadline:
                present = [f"[{role(t)}] {name(t)!r}" for t in children(self.app())]
                raise StepFailed(f"no window titled {title!r} within {timeout} s; the program shows {present}")
            time.sleep(0.2)

    def windows(self):
        return [t for t in children(self.app()) if is_showing(t)]

    def main_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            for top in children(self.app()):
                if role(top) == "frame" and self.find_all("menu bar", within=top, showing=False):
                    return top
            if time.monotonic() >= deadline:
                raise StepFailed("the main window did not appear")
            time.sleep(0.2)

    # --- doing ----------------------------------------------------------------------------

    def do(self, acc, action=None, what=None):
        """Runs the control's action (its first one, or the one named): a click, a toggle."""
        what = what or f"[{role(acc)}] {name(acc)!r}"
        if not is_enabled(acc):
            raise StepFailed(f"{what} is disabled")
        actions = acc.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if not names:
            raise StepFailed(f"{what} offers no action")
        index = 0 if action is None else names.index(action) if action in names else -1
        if index < 0:
            raise StepFailed(f"{what} has no action {action!r} (it has {names})")
        log(f"{names[index]}: {what}")
        self.bus.do_action(acc, index)
        time.sleep(0.1)

    def press(self, name_, within=None, timeout=30, role_name="push button"):
        button = self.wait_for(role_name, name_, within, timeout, what=f"the button {name_!r}")
        self.do(button)
        return button

    def menu_item(self, *path, timeout=30):
        """A menu item of the main window by its captions, e.g. ("File", "Open..."); accelerator
        ampersands are ignored."""
        top = self.main_window()
        bar = self.wait_for("menu bar", within=top, showing=False, what="the menu bar")
        node = bar
        for caption in path:
            deadline = time.monotonic() + timeout
            while True:
                offered = [g for c in children(node)
                           for g in (children(c) if role(c) == "popup menu" else [c])]
                hits = [c for c in offered
                        if role(c) in ("menu", "menu item", "check menu item", "radio menu item")
                        and without_accelerator(name(c)) == without_accelerator(caption)]
                if hits:
                    node = hits[0]
                    break
                if time.monotonic() >= deadline:
                    offered = [without_accelerator(name(c)) for c in offered]
                    raise StepFailed(f"no menu item {caption!r} in {' > '.join(path)} (offered: {offered})")
                time.sleep(0.2)
        return node

    def menu_captions(self, *path):
        node = self.menu_item(*path) if path else self.wait_for("menu bar", within=self.main_window(),
                                                                 showing=False)
        offered = [g for c in children(node) for g in (children(c) if role(c) == "popup menu" else [c])]
        return [without_accelerator(name(c)) for c in offered if name(c)]

    def choose(self, *path):
        item = self.menu_item(*path)
        self.do(item, what=" > ".join(path))

    def set_text(self, acc, text, what=None):
        what = what or f"the field {name(acc)!r}"
        try:
            editable = acc.queryEditableText()
        except NotImplementedError:
            raise StepFailed(f"{what} cannot be typed into through the bus")
        log(f"type {text!r} into {what}")
        editable.setTextContents(text)
        deadline = time.monotonic() + 5
        while self.text_of(acc) != text:
            if time.monotonic() >= deadline:
                raise StepFailed(f"{what} shows {self.text_of(acc)!r} after typing {text!r}")
            time.sleep(0.1)

    def text_of(self, acc):
        try:
            text = acc.queryText()
            return text.getText(0, -1)
        except NotImplementedError:
            return name(acc)

    def rows_of(self, table):
        """The texts of a table's rows, column by column (the header cells left out)."""
        try:
            grid = table.queryTable()
        except NotImplementedError:
            raise StepFailed(f"[{role(table)}] {name(table)!r} offers no table interface")
        rows = []
        for r in range(grid.nRows):
            row = []
            for c in range(grid.nColumns):
                cell = grid.getAccessibleAt(r, c)
                row.append(self.text_of(cell) if cell is not None else "")
            rows.append(row)
        return rows

    def column_captions(self, table):
        grid = table.queryTable()
        captions = []
        for c in range(grid.nColumns):
            header = grid.getColumnHeader(c)
            captions.append(name(header) if header is not None else grid.getColumnDescription(c))
        return captions

    def wait_until(self, condition, timeout=30, what="the condition"):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() >= deadline:
                raise StepFailed(f"{what} did not come true within {timeout} s")
            time.sleep(0.2)

    # --- ending ---------------------------------------------------------------------------

    def quit(self, timeout=30):
        """Ends the program as a user does: the Exit item where the main window's menus have it
        (without a notification area), else the main window's close button."""
        top = self.main_window()
        exits = [c for c in self.find_all(within=top, showing=False)
                 if role(c) == "menu item"
                 and without_accelerator(name(c)) in (caption("MAIN_TrayCloseCaption", language)
                                                      for language in ("English", "Swedish"))
                 and is_enabled(c)]
        if exits:
            self.do(exits[0], what="File > Exit")
        else:
            title = name(top)
            log(f"close the main window {title!r}")
            if not self.x11.close_window(title):
                raise StepFailed(f"no top-level X window titled {title!r} (there are {self.x11.titles()})")
        self.program.wait_ended(timeout)
        log(f"vornelle ended with exit code {self.program.process.returncode}")

    def fail_report(self, error):
        shot = self.path("failure.png")
        if self.screen:
            self.screen.screenshot(shot)
        log(f"FAILED: {error}")
        if self.program and self.program.app and self.program.process.poll() is None:
            try:
                log("the program's accessible tree:\n" + "\n".join(describe(self.program.app)))
            except Exception as problem:  # the report must not hide the failure
                log(f"(the tree could not be read: {problem})")
        log(f"screen saved as {shot}")

    def close(self):
        if self.program:
            self.program.kill()
        if self.screen:
            self.screen.stop()


_LANGUAGES = {}


def lang(key, language="English"):
    """A text of the program's built-in language tables, "~~" turned into a line break."""
    if language not in _LANGUAGES:
        table = {}
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "languages",
                            f"{language}.lng")
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                key_, sep, text = line.rstrip("\n").partition("=")
                if sep and not key_.startswith(";") and key_ not in table:
                    table[key_] = text
        _LANGUAGES[language] = table
    if key not in _LANGUAGES[language]:
        raise StepFailed(f"no key {key} in {language}.lng")
    return _LANGUAGES[language][key].replace("~~", "\n")


def caption(key, language="English"):
    """A control's caption as its accessible name reads: without "&" and the closing colon."""
    return without_accelerator(lang(key, language)).rstrip(":").strip()


def write_list(path, people):
    """A native list file (version 2) of (name, YYYY-MM-DD, e-mail) tuples, written by the
    repository's own example-list script."""
    import importlib.util
    import pathlib
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "make-example-list.py")
    spec = importlib.util.spec_from_file_location("make_example_list", script)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    module.write(pathlib.Path(path), people)


def run(scenario):
    """Runs scenario(session) with the command line of run.py; exits 0 or 1, or SKIP while the
    scenario is pending and fails."""
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--workdir", required=True)
    parser.add_argument("--today", default="2026-12-15")
    parser.add_argument("--pending", default="",
                        help="what the program still lacks: a failure then shows as skipped, a pass as a failure")
    options = parser.parse_args()
    os.makedirs(options.workdir, exist_ok=True)
    session = Session(options.binary, options.workdir, options.today)
    status = 1
    try:
        session.start_screen()
        scenario(session)
        status = 0
        log("passed")
    except StepFailed as error:
        session.fail_report(error)
    except Exception as error:  # a fault of the harness or an interface that broke
        import traceback
        traceback.print_exc()
        session.fail_report(f"{type(error).__name__}: {error}")
    finally:
        session.close()
    if options.pending:
        if status == 1:
            log(f"SKIPPED: pending until {options.pending} (the failure above is expected until then)")
            status = SKIP
        elif status == 0:
            log(f"FAILED: the scenario passes although it is listed as pending ({options.pending}): "
                "take it off the pending list in tests/e2e/CMakeLists.txt")
            status = 1
    sys.exit(status)
