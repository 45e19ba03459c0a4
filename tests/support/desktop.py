# SPDX-License-Identifier: GPL-3.0-or-later
"""Real desktops for the end-to-end tests, and the program started in a
folder on them. Desktop: an X server (Xvfb) on a display number of its own
with a small window manager (openbox), driven with xdotool. WaylandDesktop:
a Wayland session, Weston nested in an X server of its own, driven through
that server with xdotool. Both are read from the screen's pixels."""

import argparse
import os
import re
import shutil
import subprocess
import tempfile
import sys
import time
import unittest

MAIN_TITLE = "^Lantor összes költeménye:$"
APP_TITLE = "^Lantor$"          # caption of the start-up failure messages
QUESTION_TITLE = "^Figyelem:$"  # caption of the exit question
VIEWER_TITLE = "^ Találat:$"


def wait_until(condition, what, timeout=20.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def make_work_folder(prefix):
    """A fresh folder of the test's own with an empty working folder in it:
    the two paths and the path the program writes its anthology to."""
    root = tempfile.mkdtemp(prefix=prefix)
    folder = os.path.join(root, "work")
    os.mkdir(folder)
    return root, folder, os.path.join(folder, "LR_ov.db")


class Desktop:
    """Xvfb with openbox. The server picks a free display number itself and
    tells it through a pipe, so any number of desktops can run side by side.
    `dpi` sets Xft.dpi, which the program's toolkit scales its windows by."""

    def __init__(self, width=1280, height=1024, dpi=None, window_manager=True):
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.xvfb.kill()
            raise RuntimeError("the X server did not start")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("QT_SCALE_FACTOR", None)
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(self.window_manager_running, "the window manager to start")
        if dpi is not None:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=self.env,
                           check=True)

    def window_manager_running(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, text=True)
        return "window id" in result.stdout

    def close(self):
        for process in (self.wm, self.xvfb):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.split()

    def windows(self, title, pid=None):
        """The visible windows whose title matches, of one process or any."""
        if pid is None:
            return self.xdotool("search", "--onlyvisible", "--name", title)
        return self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", title)

    def wait_window(self, title, pid=None, timeout=20.0):
        found = []

        def appeared():
            found[:] = self.windows(title, pid)
            return bool(found)

        wait_until(appeared, f"a window titled {title!r}", timeout)
        return found[0]

    def wait_gone(self, window, title, pid=None, timeout=20.0):
        wait_until(lambda: window not in self.windows(title, pid), f"the window {title!r} to close", timeout)

    def activate(self, window):
        self.xdotool("windowactivate", "--sync", window)
        self.xdotool("windowfocus", "--sync", window)

    def key(self, window, *keys):
        self.activate(window)
        self.xdotool("key", "--clearmodifiers", *keys)

    def press_until(self, window, keys, done, what, tries=3, patience=8.0):
        """Presses keys on the window until `done` holds. On a busy machine the
        window manager now and then drops a key pressed just after the window
        got the focus; a key that was taken shows within seconds, so the keys
        are pressed again only after a long wait with nothing done."""
        for _ in range(tries - 1):
            self.key(window, *keys)
            try:
                wait_until(done, what, patience)
                return
            except AssertionError:
                pass
        self.key(window, *keys)
        wait_until(done, what)

    def close_window(self, window, title, pid):
        """Closes one of the program's windows with Alt+F4."""
        self.press_until(window, ["alt+F4"], lambda: window not in self.windows(title, pid),
                         f"the window {title!r} to close")

    def ask_to_leave(self, main, pid):
        """Alt+F4 on the main window; returns the exit question's window."""
        self.press_until(main, ["alt+F4"], lambda: bool(self.windows(QUESTION_TITLE, pid)),
                         "the exit question")
        return self.windows(QUESTION_TITLE, pid)[0]

    def choose_from_menu(self, main, access_key):
        """Opens the menu "Lehetőségek" with Alt+L and chooses an item by its
        access key. The menu's own title in the bar lights up as it drops
        down, over the list's top: the keys go on once that changed."""
        x, y, _, _ = self.client_geometry(main)
        corner = (x + 2, y + 2, 120, 60)
        self.activate(main)
        before = self.pixels(*corner)
        self.press_until(main, ["alt+l"], lambda: self.pixels(*corner) != before, "the menu to drop down")
        time.sleep(0.3)
        self.xdotool("key", "--clearmodifiers", access_key)
        time.sleep(0.3)

    def type_text(self, text):
        self.xdotool("type", "--delay", "20", text)

    def click(self, window, x, y, button=1, repeat=1):
        """Clicks at x, y of the window's client area."""
        self.xdotool("mousemove", "--window", window, str(x), str(y))
        time.sleep(0.05)
        self.xdotool("click", "--repeat", str(repeat), "--delay", "80", str(button))

    def client_geometry(self, window):
        """x, y, width, height of the window's client area on the screen."""
        result = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True, text=True, check=True)
        fields = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(-?\d+)\s*$", result.stdout, re.MULTILINE))
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def frame_extents(self, window):
        """left, right, top, bottom of the frame the window manager drew."""
        result = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=self.env,
                                capture_output=True, text=True)
        numbers = re.findall(r"\d+", result.stdout.split("=", 1)[-1])
        if len(numbers) != 4:
            raise AssertionError(f"no frame extents for window {window}: {result.stdout!r}")
        return tuple(int(n) for n in numbers)

    def frame_geometry(self, window):
        """x, y, width, height of the framed window on the screen."""
        x, y, width, height = self.client_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def transient_for(self, window):
        """The window the window manager is told this one belongs to (its
        WM_TRANSIENT_FOR), as xdotool names windows; None when it names none."""
        result = subprocess.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], env=self.env, capture_output=True,
                                text=True)
        found = re.search(r"window id # (0x[0-9a-fA-F]+)", result.stdout)
        return str(int(found.group(1), 16)) if found else None

    def icon_sizes(self, window):
        """The sizes of the icon pictures the window offers the window manager."""
        result = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], env=self.env, capture_output=True, text=True)
        return re.findall(r"Icon \((\d+) x (\d+)\)", result.stdout)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def pixels(self, x, y, width, height):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        result = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                                 "-depth", "8", "rgb:-"], env=self.env, capture_output=True, check=True)
        data = result.stdout
        return [[tuple(data[(row * width + col) * 3:(row * width + col) * 3 + 3]) for col in range(width)]
                for row in range(height)]


# The plain colour behind every window of the Wayland desktop.
WAYLAND_BACKGROUND = (0x20, 0x40, 0x60)


class WaylandDesktop:
    """A Wayland session: Weston with its x11 backend, nested in an X server of
    its own, with a plain background and no panel. The compositor places the
    windows itself, so they are found on the screen by their pixels. Each
    output is given as (width, height, scale), its size in the compositor's
    own units: the window of an output is that size times the scale in the X
    server's pixels. The outputs stand side by side from the left."""

    def __init__(self, outputs=((1280, 1024, 1),)):
        self.outputs = list(outputs)
        width = sum(w * scale for w, _, scale in self.outputs)
        height = max(h * scale for _, h, scale in self.outputs)
        self.x = Desktop(width, height, window_manager=False)
        self.width, self.height = width, height
        self.runtime = tempfile.mkdtemp(prefix="lantor-wayland-")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w", encoding="utf-8") as file:
            file.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff%02x%02x%02x\npanel-position=none\n"
                       "locking=false\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                       "focus-animation=none\n" % WAYLAND_BACKGROUND)
            for number, (w, h, scale) in enumerate(self.outputs):
                file.write(f"[output]\nname=X{number + 1}\nmode={w}x{h}\nscale={scale}\n")
        self.weston = None
        try:
            self.start_compositor(config)
        except BaseException:
            self.close()
            raise

    def start_compositor(self, config):
        self.socket = f"lantor-{os.getpid()}-{os.path.basename(self.runtime)}"
        self.log_path = os.path.join(self.runtime, "weston.log")
        compositor_env = dict(self.x.env, XDG_RUNTIME_DIR=self.runtime)
        with open(self.log_path, "wb") as log:
            self.weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={self.socket}",
                 f"--config={config}", f"--output-count={len(self.outputs)}"],
                env=compositor_env, stdout=log, stderr=subprocess.STDOUT)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, self.socket)), "the compositor's socket")
        wait_until(lambda: len(self.output_windows()) == len(self.outputs), "the compositor's windows")
        left = 0
        for window, (w, _, scale) in zip(self.output_windows(), self.outputs):
            self.x.xdotool("windowmove", "--sync", window, str(left), "0")
            left += w * scale
        self.env = with_whole_leak_stacks(dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket,
                                               QT_QPA_PLATFORM="wayland"))
        for name in ("DISPLAY", "QT_SCALE_FACTOR", "QT_QPA_PLATFORMTHEME"):
            self.env.pop(name, None)
        wait_until(lambda: self.background_shown(), "the compositor's background")
        # The keyboard goes to the compositor's window once and stays there.
        self.x.xdotool("windowfocus", "--sync", self.output_windows()[0])
        # The compositor moves its pointer by how far the X server's moved,
        # and stops both at the screen's edges: in the top left corner the
        # two agree, and from there on every move puts the compositor's
        # pointer where the X server's is.
        self.x.xdotool("mousemove", "0", "0")
        time.sleep(0.2)

    def close(self):
        if self.weston is not None:
            self.weston.terminate()
            try:
                self.weston.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.weston.kill()
                self.weston.wait()
        self.x.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def output_windows(self):
        """The compositor's windows in the X server, one an output, in order."""
        names = {}
        for window in self.x.xdotool("search", "--class", "weston"):
            name = subprocess.run(["xdotool", "getwindowname", window], env=self.x.env, capture_output=True,
                                  text=True).stdout.strip()
            names[name] = window
        wanted = [f"Weston Compositor - X{n + 1}" for n in range(len(self.outputs))]
        return [names[name] for name in wanted if name in names]

    def background_shown(self):
        # Away from the middle, where the compositor first draws its pointer.
        return self.pixels(self.width // 4, self.height // 4, 1, 1)[0][0] == WAYLAND_BACKGROUND

    def pixels(self, x, y, width, height):
        return self.x.pixels(x, y, width, height)

    def screenshot(self, path):
        self.x.screenshot(path)

    def key(self, *keys):
        """Keys to whichever window the compositor gives the keyboard."""
        output = self.output_windows()[0]
        if self.x.xdotool("getwindowfocus") != [output]:
            self.x.xdotool("windowfocus", "--sync", output)
            time.sleep(0.2)
        for key in keys:
            self.x.xdotool("key", key)
            time.sleep(0.15)

    def click(self, x, y, button=1, repeat=1):
        self.x.xdotool("mousemove", str(x), str(y))
        time.sleep(0.3)
        self.x.xdotool("click", "--repeat", str(repeat), "--delay", "80", str(button))

    def drag(self, start, end, steps=5):
        self.x.xdotool("mousemove", *map(str, start))
        time.sleep(0.3)
        self.x.xdotool("mousedown", "1")
        time.sleep(0.3)  # the compositor takes the move over
        for step in range(1, steps + 1):
            time.sleep(0.1)
            self.x.xdotool("mousemove", str(start[0] + (end[0] - start[0]) * step // steps),
                           str(start[1] + (end[1] - start[1]) * step // steps))
        time.sleep(0.1)
        self.x.xdotool("mouseup", "1")

    def park_pointer(self):
        """The pointer where no window is likely to be: the bottom right corner."""
        self.x.xdotool("mousemove", str(self.width - 1), str(self.height - 1))


def with_whole_leak_stacks(env):
    """The environment with the leak checker of a sanitizer build unwinding
    every allocation's whole stack. The platform libraries that the Wayland
    session and GTK's theme load keep some allocations until the process
    ends; the quick unwinder stops at their first frame, built without frame
    pointers, so the suppressions that name those libraries could not match."""
    env = dict(env)
    if "LSAN_OPTIONS" in env:
        env["LSAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
    return env


class Program:
    """One running copy of a program in a folder, its error output in a log."""

    def __init__(self, desktop, command, folder, log_path, env=None, preexec_fn=None):
        self.log_path = log_path
        environment = dict(desktop.env, **(env or {}))
        with open(log_path, "wb") as log:
            self.process = subprocess.Popen(command, cwd=folder, env=environment, preexec_fn=preexec_fn,
                                            stdout=subprocess.DEVNULL, stderr=log)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def exit_code(self, timeout=20.0):
        return self.process.wait(timeout=timeout)

    def log(self):
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


Desktop.wait_until = staticmethod(wait_until)


def run_program_tests(parser=None):
    """Runs the tests of the script that was started on PROGRAM ANTHOLOGY
    from the command line, with any options `parser` adds. The script's
    tests find the arguments in its global ARGS, the program by its absolute
    path; the rest of the command line goes to unittest."""
    parser = parser or argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("anthology")
    arguments, rest = parser.parse_known_args()
    arguments.program = os.path.abspath(arguments.program)
    sys.modules["__main__"].ARGS = arguments
    unittest.main(module="__main__", argv=[sys.argv[0], *rest], verbosity=2)

