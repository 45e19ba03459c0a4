#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program on the desktops people run, as a user meets it: a Wayland
session (Weston nested in an X server), the title bars of X11 and Wayland,
dark desktop themes, and small screens scaled up.

    test_desktops.py PROGRAM ANTHOLOGY

PROGRAM is the built program file, ANTHOLOGY the database file embedded in it.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from desktop import (MAIN_TITLE, QUESTION_TITLE, VIEWER_TITLE, Desktop, Program,  # noqa: E402
                     WaylandDesktop, make_work_folder, read_bytes, run_program_tests, wait_until,
                     with_whole_leak_stacks)

ARGS = None

# The program's own title bar on Wayland, drawn in the light system colours:
# the window's one-pixel outline, then the bar in a grey that is darker on the
# active window than on the others.
OUTLINE = (0x9f, 0x9f, 0x9f)
TITLE_ACTIVE_GREYS = range(195, 211)
TITLE_INACTIVE_GREYS = range(218, 233)
TITLE_HEIGHT = 24
# Seconds a window that has just become active may need before it takes the
# keys the compositor hands it.
INPUT_SETTLES = 0.5


class WaylandWindow:
    """A window of the program on the Wayland screen, found by its title bar:
    its outline's top left corner and width, whether it is the active one."""

    def __init__(self, left, top, width, active):
        self.left, self.top, self.width, self.active = left, top, width, active

    def __repr__(self):
        return f"WaylandWindow({self.left}, {self.top}, {self.width}, active={self.active})"

    def title_point(self, x):
        """A point on the title bar, `x` from the window's left edge."""
        return self.left + x, self.top + 1 + TITLE_HEIGHT // 2

    def close_button(self):
        return self.left + self.width - 1 - 3 - 11, self.top + 1 + TITLE_HEIGHT // 2


def screen_bytes(desktop):
    rows = desktop.pixels(0, 0, desktop.width, desktop.height)
    return [bytes(channel for pixel in row for channel in pixel) for row in rows]


def program_windows(desktop):
    """The program's windows on the screen: each is a run of the outline's
    colour with the outline going down at both its ends and the title bar's
    grey below it."""
    rows = screen_bytes(desktop)
    pixel = lambda y, x: tuple(rows[y][x * 3:x * 3 + 3])
    needle = bytes(OUTLINE) * 100
    found = []
    for y in range(len(rows) - 2):
        row = rows[y]
        start = 0
        while (index := row.find(needle, start)) >= 0:
            if index % 3:
                start = index + 1
                continue
            left = right = index // 3
            while right + 1 < len(row) // 3 and pixel(y, right + 1) == OUTLINE:
                right += 1
            start = (right + 1) * 3
            bar = pixel(y + 1, left + 1)
            if pixel(y + 1, left) != OUTLINE or pixel(y + 1, right) != OUTLINE or len(set(bar)) != 1:
                continue
            if bar[0] in TITLE_ACTIVE_GREYS or bar[0] in TITLE_INACTIVE_GREYS:
                found.append(WaylandWindow(left, y, right - left + 1, bar[0] in TITLE_ACTIVE_GREYS))
    return found


def title_buttons(desktop, window):
    """How many buttons the right end of a window's title bar shows: clusters
    of glyph columns, set apart from the bar's colour."""
    bar = desktop.pixels(window.left + 1, window.top + 1, 1, 1)[0][0]
    right = window.left + window.width - 1
    left = right - 52
    rows = desktop.pixels(left, window.top + 1 + 3, right - left, TITLE_HEIGHT - 6)
    inked = [any(max(abs(a - b) for a, b in zip(row[x], bar)) > 40 for row in rows) for x in range(right - left)]
    clusters, previous = 0, False
    for ink in inked:
        if ink and not previous:
            clusters += 1
        previous = ink
    return clusters


class WaylandTest(unittest.TestCase):
    """The program as a native Wayland client: a title bar of its own with no
    maximise button, no way through the title bar or the compositor's own
    keys to end it, and every exit path with every answer."""

    def setUp(self):
        self.desktop = WaylandDesktop()
        self.root, self.folder, self.database = make_work_folder("lantor-wayland-e2e-")
        self.asset = read_bytes(ARGS.anthology)
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.kill()
        self.desktop.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def start(self, env=None):
        log_path = os.path.join(self.root, f"program-{len(self.programs)}.log")
        program = Program(self.desktop, [ARGS.program], self.folder, log_path, env=env)
        self.programs.append(program)
        self.desktop.park_pointer()
        main = self.wait_for_window(lambda w: w.active, "the main window", program)
        time.sleep(INPUT_SETTLES)
        return program, main

    def wait_for_window(self, matches, what, program, timeout=20.0):
        found = []

        def appeared():
            self.assertTrue(program.running(), f"the program ended while waiting for {what}:\n{program.log()[-3000:]}")
            found[:] = [w for w in program_windows(self.desktop) if matches(w)]
            return bool(found)

        wait_until(appeared, what, timeout)
        return found[0]

    def wait_for_dialog(self, main, what, program):
        """A new active window of the program beside the main one."""
        dialog = self.wait_for_window(lambda w: w.active and (w.left, w.top) != (main.left, main.top), what, program)
        time.sleep(INPUT_SETTLES)
        return dialog

    def assert_still_whole(self, program, main):
        """The program runs on, its main window where and as large as it was."""
        time.sleep(0.8)
        self.assertTrue(program.running(), program.log()[-3000:])
        windows = program_windows(self.desktop)
        self.assertIn((main.left, main.top, main.width), [(w.left, w.top, w.width) for w in windows], windows)
        self.assertNotIn("Protocol error", program.log())

    def test_no_title_bar_offers_a_maximise_button(self):
        program, main = self.start()
        self.assertEqual(main.width, 702 + 2)
        self.assertEqual(title_buttons(self.desktop, main), 2, "the main window: minimise and close")
        # The viewer, opened from the grid with the keyboard: Tab to the grid, Enter.
        self.desktop.key("Tab", "Return")
        viewer = self.wait_for_dialog(main, "the viewer", program)
        self.assertEqual(viewer.width, 410 + 2)
        self.assertEqual(title_buttons(self.desktop, viewer), 1, "the viewer: close only")
        self.desktop.key("alt+F4")
        wait_until(lambda: len(program_windows(self.desktop)) == 1, "the viewer to close")
        self.desktop.key("alt+F4")
        question = self.wait_for_dialog(main, "the exit question", program)
        self.assertEqual(title_buttons(self.desktop, question), 1, "the exit question: close only")
        self.desktop.key("Escape")
        self.assert_still_whole(program, main)

    def test_nothing_the_title_bar_or_the_compositor_offers_ends_the_program(self):
        # The protocol's own log shows the compositor's requests and the answers.
        program, main = self.start(env={"WAYLAND_DEBUG": "1"})
        with self.subTest(action="a double click on the title"):
            self.desktop.click(*main.title_point(120), repeat=2)
            self.desktop.park_pointer()
            self.assert_still_whole(program, main)
        with self.subTest(action="the title bar's menu, closed again"):
            before = screen_bytes(self.desktop)
            self.desktop.click(*main.title_point(120), button=3)
            wait_until(lambda: screen_bytes(self.desktop) != before, "the system menu")
            self.desktop.key("Escape")
            self.desktop.park_pointer()
            self.assert_still_whole(program, main)
        with self.subTest(action="the compositor's maximise key, Super+Shift+M"):
            self.desktop.key("super+shift+m")
            wait_until(lambda: "unset_maximized" in program.log(), "the program to ask back for its normal size")
            self.assertRegex(program.log(), rf"xdg_toplevel@\d+\.configure\({self.desktop.width}, {self.desktop.height},",
                             "the compositor never asked for the maximised size")
            self.assert_still_whole(program, main)
        with self.subTest(action="the same key on the viewer"):
            self.desktop.key("Tab", "Return")
            viewer = self.wait_for_dialog(main, "the viewer", program)
            self.desktop.key("super+shift+m")
            time.sleep(0.8)
            self.assertTrue(program.running(), program.log()[-3000:])
            self.assertIn((viewer.left, viewer.top, viewer.width),
                          [(w.left, w.top, w.width) for w in program_windows(self.desktop)])
            self.desktop.key("alt+F4")
            wait_until(lambda: len(program_windows(self.desktop)) == 1, "the viewer to close")
            self.assert_still_whole(program, main)
        with self.subTest(action="dragging the title bar moves the window"):
            start = main.title_point(120)
            self.desktop.drag(start, (start[0] + 40, start[1] + 30))
            self.desktop.park_pointer()
            wait_until(lambda: [(w.left, w.top) for w in program_windows(self.desktop)] == [(main.left + 40, main.top + 30)],
                       "the window at its new place")
        self.assertEqual(read_bytes(self.database), self.asset)

    def ask(self, main, path):
        time.sleep(INPUT_SETTLES)  # the main window may only just have the keyboard back
        if path == "menu":
            # The menu drops down below the menu bar, over the list's top.
            below_menu_bar = (main.left + 1, main.top + 1 + TITLE_HEIGHT + 24, 160, 60)
            before = self.desktop.pixels(*below_menu_bar)
            dropped = lambda: self.desktop.pixels(*below_menu_bar) != before
            # A window the compositor has only just given the keyboard may miss
            # the first key on a busy machine: ask again while nothing shows.
            for _ in range(3):
                self.desktop.key("alt+l")
                try:
                    wait_until(dropped, "the menu to drop down", timeout=8.0)
                    break
                except AssertionError:
                    self.desktop.key("Escape")
            wait_until(dropped, "the menu to drop down", timeout=1.0)
            self.desktop.key("i")  # "Kilépés"
        elif path == "close button":
            self.desktop.click(*main.close_button())
            self.desktop.park_pointer()
        elif path == "alt+F4":
            self.desktop.key("alt+F4")
        else:
            raise ValueError(path)

    def test_every_exit_path_with_every_answer(self):
        answers = {"Igen": ("Return",), "Nem": ("Tab", "Return"), "Escape": ("Escape",)}
        for path in ("menu", "close button", "alt+F4"):
            program, main = self.start()
            for answer in ("Nem", "Escape", "Igen"):
                with self.subTest(path=path, answer=answer):
                    self.ask(main, path)
                    self.wait_for_dialog(main, "the exit question", program)
                    self.desktop.key(*answers[answer])
                    if answer == "Igen":
                        self.assertEqual(program.exit_code(timeout=10), 0, program.log()[-3000:])
                        self.assertFalse(os.path.exists(self.database), "the file outlived a confirmed exit")
                    else:
                        self.assert_still_whole(program, main)
                        self.assertEqual(read_bytes(self.database), self.asset)
            main = None


class X11TitleBarTest(unittest.TestCase):
    """Under an X11 window manager (openbox): neither window lets itself be
    maximised or made full-screen, the viewer and the exit question do not
    stay minimised, and nothing the title bar offers ends the program."""

    def setUp(self):
        self.desktop = Desktop(1280, 1024)
        self.root = tempfile.mkdtemp(prefix="lantor-x11-e2e-")
        self.program = Program(self.desktop, [ARGS.program], self.root, os.path.join(self.root, "program.log"))
        self.main = self.desktop.wait_window(MAIN_TITLE, self.program.pid)
        self.desktop.activate(self.main)

    def tearDown(self):
        self.program.kill()
        self.desktop.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def state(self, window):
        result = subprocess.run(["xprop", "-id", window, "_NET_WM_STATE", "_NET_WM_ALLOWED_ACTIONS"],
                                env=self.desktop.env, capture_output=True, text=True)
        return result.stdout

    def motif_hints(self, window):
        """The functions and decorations a window asks its window manager for
        (_MOTIF_WM_HINTS), as two bit masks."""
        result = subprocess.run(["xprop", "-id", window, "_MOTIF_WM_HINTS"], env=self.desktop.env,
                                capture_output=True, text=True, check=True)
        fields = [int(value, 16) for value in result.stdout.split("=")[1].split(",")]
        return fields[1], fields[2]

    def assert_asks_for_no_buttons(self, window, minimise_too):
        # Openbox (3.6) draws its buttons whatever the hints say: its source
        # keeps them on purpose. Window managers that follow the hints draw
        # none that a window does not ask for.
        functions, decorations = self.motif_hints(window)
        MINIMIZE_FUNCTION, MAXIMIZE_FUNCTION, MINIMIZE_DECORATION, MAXIMIZE_DECORATION = 0x8, 0x10, 0x20, 0x40
        self.assertFalse(functions & MAXIMIZE_FUNCTION, hex(functions))
        self.assertFalse(decorations & MAXIMIZE_DECORATION, hex(decorations))
        self.assertEqual(bool(functions & MINIMIZE_FUNCTION), not minimise_too, hex(functions))
        self.assertEqual(bool(decorations & MINIMIZE_DECORATION), not minimise_too, hex(decorations))

    def assert_unchanged(self, window, geometry):
        time.sleep(0.8)
        self.assertTrue(self.program.running(), self.program.log()[-3000:])
        self.assertEqual(self.desktop.client_geometry(window), geometry)
        state = self.state(window).split("_NET_WM_ALLOWED_ACTIONS")[0]
        for refused in ("MAXIMIZED", "FULLSCREEN", "HIDDEN"):
            self.assertNotIn(refused, state)

    def test_no_window_is_maximised_or_made_full_screen(self):
        self.desktop.key(self.main, "Tab", "Return")  # the viewer, from the grid
        viewer = self.desktop.wait_window(VIEWER_TITLE, self.program.pid)
        self.assert_asks_for_no_buttons(self.main, minimise_too=False)
        self.assert_asks_for_no_buttons(viewer, minimise_too=True)
        for window in (viewer, self.main):
            allowed = self.state(window).split("_NET_WM_ALLOWED_ACTIONS")[1]
            self.assertNotIn("MAXIMIZE", allowed, "the window manager is offered maximising")
            geometry = self.desktop.client_geometry(window)
            for request in ("maximized_vert,maximized_horz", "fullscreen"):
                with self.subTest(window=window, request=request):
                    subprocess.run(["wmctrl", "-i", "-r", window, "-b", f"add,{request}"], env=self.desktop.env,
                                   check=True)
                    self.assert_unchanged(window, geometry)
            if window == viewer:
                self.desktop.close_window(viewer, VIEWER_TITLE, self.program.pid)

    def test_what_the_title_bar_offers_ends_nothing(self):
        geometry = self.desktop.client_geometry(self.main)
        x, y, width, _ = self.desktop.frame_geometry(self.main)
        _, _, top, _ = self.desktop.frame_extents(self.main)
        with self.subTest(action="a double click on the title"):
            self.desktop.xdotool("mousemove", str(x + width // 3), str(y + top // 2))
            self.desktop.xdotool("click", "--repeat", "2", "--delay", "80", "1")
            self.assert_unchanged(self.main, geometry)
        with self.subTest(action="the button left of the minimise button's right neighbour"):
            # Openbox draws a maximise button it cannot use between the
            # minimise and close buttons; a click on it changes nothing.
            self.desktop.xdotool("mousemove", str(x + width - 26), str(y + top // 2), "click", "1")
            self.assert_unchanged(self.main, geometry)

    def test_a_window_without_a_minimise_button_comes_back(self):
        self.desktop.key(self.main, "Tab", "Return")
        viewer = self.desktop.wait_window(VIEWER_TITLE, self.program.pid)
        self.desktop.xdotool("windowminimize", viewer)
        wait_until(lambda: viewer in self.desktop.windows(VIEWER_TITLE, self.program.pid)
                   and "HIDDEN" not in self.state(viewer), "the viewer to come back", timeout=5)
        self.desktop.close_window(viewer, VIEWER_TITLE, self.program.pid)
        question = self.desktop.ask_to_leave(self.main, self.program.pid)
        self.assert_asks_for_no_buttons(question, minimise_too=True)
        self.desktop.xdotool("windowminimize", question)
        wait_until(lambda: question in self.desktop.windows(QUESTION_TITLE, self.program.pid)
                   and "HIDDEN" not in self.state(question), "the exit question to come back", timeout=5)
        self.desktop.key(question, "Return")
        self.assertEqual(self.program.exit_code(), 0)
        self.assertFalse(os.path.exists(os.path.join(self.root, "LR_ov.db")))


def luminance(colour):
    """The relative luminance of an sRGB colour, as the contrast guidelines define it."""
    linear = [(c / 255) / 12.92 if c / 255 <= 0.03928 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in colour]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def ink_contrast(rows, is_ink=lambda colour: True):
    """The contrast of a region's ink against its background: the background
    is the region's most common colour, the ink the colour of at least five
    pixels that `is_ink` accepts and that stands out from it the most."""
    counts = {}
    for row in rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    background = max(counts, key=counts.get)
    inks = [colour for colour, count in counts.items() if count >= 5 and colour != background and is_ink(colour)]
    if not inks:
        return 0.0
    return max(contrast(colour, background) for colour in inks)


def bluish(colour):
    r, g, b = colour
    return b > r + 60 and b > g + 60


def teal(colour):
    r, g, b = colour
    return g > r + 40 and b > r + 40 and abs(g - b) < 40


def purple(colour):
    r, g, b = colour
    return r > g + 40 and b > g + 40


THEMES_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "themes")


class ThemeTest(unittest.TestCase):
    """Under a dark desktop theme the program keeps the light system colours
    it was drawn for: every text stands out from its background by at least
    4.5 to 1, every picture-like mark by 3 to 1, and each window looks pixel
    for pixel as it does on a desktop without a theme."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="lantor-themes-")
        breeze = os.path.join(self.root, "breeze-config")
        os.mkdir(breeze)
        shutil.copy(os.path.join(THEMES_FOLDER, "breeze-dark.kdeglobals"), os.path.join(breeze, "kdeglobals"))
        self.themes = {
            "no theme": {},
            "Adwaita dark": {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"},
            "Breeze Dark": {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5", "KDE_FULL_SESSION": "true",
                            "XDG_CONFIG_HOME": breeze},
        }

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def look(self, theme):
        """The program's looks under a theme: the list page, the About page and
        the viewer's header and navigator, as pixel rows; and the contrasts."""
        desktop = Desktop(1280, 1024)
        folder = os.path.join(self.root, theme.replace(" ", "-"))
        os.mkdir(folder)
        program = Program(desktop, [ARGS.program], folder, os.path.join(folder, "program.log"),
                          env=with_whole_leak_stacks(dict(desktop.env, **self.themes[theme])))
        try:
            main = desktop.wait_window(MAIN_TITLE, program.pid)
            desktop.activate(main)
            desktop.xdotool("mousemove", "0", "0")  # no hint, no hover
            time.sleep(0.8)
            x, y, width, height = desktop.client_geometry(main)
            top = y + height - 552  # the client area's layout starts below the menu bar
            region = lambda left, upper, w, h: desktop.pixels(x + left, top + upper, w, h)
            looks, contrasts = {}, {}
            looks["list"] = region(0, 0, width, 530)  # all but the status bar, whose clock runs
            contrasts["grid cells"] = ink_contrast(region(30, 75, 390, 420), bluish)
            contrasts["grid indicator"] = ink_contrast(region(12, 53, 12, 16))

            desktop.choose_from_menu(main, "b")  # "Bemutatkozás"
            time.sleep(0.3)
            looks["about"] = region(0, 0, width, 530)
            contrasts["About, teal lines"] = ink_contrast(region(150, 190, 410, 250), teal)
            contrasts["About, purple line"] = ink_contrast(region(20, 455, 650, 30), purple)

            desktop.choose_from_menu(main, "l")  # "Lexikon"
            desktop.key(main, "Tab", "Return")
            viewer = desktop.wait_window(VIEWER_TITLE, program.pid)
            desktop.xdotool("mousemove", "0", "0")
            time.sleep(0.6)
            vx, vy, _, _ = desktop.client_geometry(viewer)
            looks["viewer header"] = desktop.pixels(vx, vy, 410, 97)
            looks["viewer navigator"] = desktop.pixels(vx + 24, vy + 97 + 360, 368, 33)
            # The arrows of the two buttons that are enabled on the first poem,
            # "next" and "last", each in the middle of its 92 pixel wide button.
            contrasts["navigator arrows"] = min(
                ink_contrast(desktop.pixels(vx + 24 + 92 * button + 46 - 9, vy + 97 + 360 + 16 - 9, 18, 18))
                for button in (2, 3))
            desktop.close_window(viewer, VIEWER_TITLE, program.pid)
            question = desktop.ask_to_leave(main, program.pid)
            # The question's buttons: in the same order and without pictures
            # whatever order and pictures the theme gives dialogs.
            time.sleep(0.5)
            qx, qy, q_width, q_height = desktop.client_geometry(question)
            looks["exit question"] = desktop.pixels(qx, qy, q_width, q_height)
            desktop.key(question, "Return")
            self.assertEqual(program.exit_code(), 0, program.log()[-3000:])
            return looks, contrasts
        finally:
            program.kill()
            desktop.close()

    def test_every_text_and_mark_stays_readable_and_unchanged(self):
        plain, _ = None, None
        for theme in self.themes:
            looks, contrasts = self.look(theme)
            print(f"{theme}: " + ", ".join(f"{name} {value:.2f}" for name, value in contrasts.items()),
                  file=sys.stderr)
            with self.subTest(theme=theme):
                for name, value in contrasts.items():
                    needed = 3.0 if name in ("grid indicator", "navigator arrows") else 4.5
                    self.assertGreaterEqual(value, needed, f"{name} under {theme}")
                if plain is None:
                    plain = looks
                else:
                    for part, rows in looks.items():
                        self.assertEqual((len(rows), len(rows[0])), (len(plain[part]), len(plain[part][0])),
                                         f"the size of {part} under {theme}")
                        differing = sum(a != b for row, plain_row in zip(rows, plain[part])
                                        for a, b in zip(row, plain_row))
                        self.assertEqual(differing, 0, f"{part} under {theme} differs from no theme")


class SmallScreenTest(unittest.TestCase):
    """On a screen too small for the windows at the desktop's scale, the
    program draws itself smaller, so that the framed main window and the
    viewer lie wholly on the screen and every control can be reached; where
    they fit, nothing changes."""

    def run_on(self, width, height, dpi):
        """The framed main window and viewer on an X11 screen, and the title
        the viewer shows after its "last" button was clicked."""
        desktop = Desktop(width, height, dpi)
        root = tempfile.mkdtemp(prefix="lantor-small-")
        program = Program(desktop, [ARGS.program], root, os.path.join(root, "program.log"))
        try:
            main = desktop.wait_window(MAIN_TITLE, program.pid)
            time.sleep(0.3)
            framed_main, client = desktop.frame_geometry(main), desktop.client_geometry(main)
            desktop.key(main, "Tab", "Return")
            viewer = desktop.wait_window(VIEWER_TITLE, program.pid)
            time.sleep(0.3)
            framed_viewer = desktop.frame_geometry(viewer)
            vx, vy, viewer_width, _ = desktop.client_geometry(viewer)
            scale = viewer_width / 410
            header = lambda: desktop.pixels(vx, vy, viewer_width, int(97 * scale))
            before = header()
            # The navigator's "last" button, the viewer's lowest control.
            desktop.click(viewer, int((24 + 3 * 92 + 46) * scale), int((97 + 360 + 16) * scale))
            wait_until(lambda: header() != before, "the viewer to show the last poem")
            return framed_main, framed_viewer, client[2] / 702
        finally:
            program.kill()
            desktop.close()
            shutil.rmtree(root, ignore_errors=True)

    def assert_on_screen(self, framed, width, height, what):
        x, y, w, h = framed
        self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
                        f"{what} {framed} is not wholly on the {width}x{height} screen")

    def test_the_windows_fit_a_screen_too_small_for_the_desktops_scale(self):
        for width, height, dpi in ((1366, 768, 144), (1920, 1080, 192), (1366, 768, 192)):
            with self.subTest(screen=f"{width}x{height} at {dpi} dpi"):
                framed_main, framed_viewer, scale = self.run_on(width, height, dpi)
                print(f"{width}x{height} at {dpi} dpi: scale {scale:.2f}, main window {framed_main}, "
                      f"viewer {framed_viewer}", file=sys.stderr)
                self.assert_on_screen(framed_main, width, height, "the framed main window")
                self.assert_on_screen(framed_viewer, width, height, "the framed viewer")
                self.assertGreaterEqual(scale, 1)
                self.assertLess(scale, dpi / 96)

    def test_where_the_windows_fit_nothing_changes(self):
        for dpi in (96, 144):
            with self.subTest(dpi=dpi):
                _, _, scale = self.run_on(1920, 1080, dpi)
                self.assertAlmostEqual(scale, dpi / 96, places=2)

    def test_a_wayland_screen_scaled_twice(self):
        # 1366x768 pixels at scale 2: the compositor counts 683x384.
        desktop = WaylandDesktop(outputs=((683, 384, 2),))
        root = tempfile.mkdtemp(prefix="lantor-small-")
        program = Program(desktop, [ARGS.program], root, os.path.join(root, "program.log"))
        try:
            desktop.park_pointer()
            wait_until(lambda: program_windows(desktop), "the main window")
            time.sleep(0.5)
            main = program_windows(desktop)[0]
            scale = main.width / (702 + 2)
            self.assertTrue(1 <= scale < 2, scale)
            self.assertGreaterEqual(main.left, 0)
            self.assertGreaterEqual(main.top, 0)
            self.assertLessEqual(main.left + main.width, desktop.width)
            # The bottom outline, under the status bar, is on the screen.
            bottom = main.top + int(round((552 + 19 + 26) * scale))
            self.assertLessEqual(bottom, desktop.height, (main, scale))
            self.assertTrue(program.running(), program.log()[-3000:])
        finally:
            program.kill()
            desktop.close()
            shutil.rmtree(root, ignore_errors=True)


class TwoOutputsTest(unittest.TestCase):
    """On a Wayland desktop of two outputs of different scale, the program
    draws itself at the scale of the output it is on."""

    def test_the_window_takes_the_scale_of_its_output(self):
        desktop = WaylandDesktop(outputs=((900, 700, 1), (800, 600, 2)))
        root = tempfile.mkdtemp(prefix="lantor-outputs-")
        try:
            # The compositor opens a window on the output the pointer is on.
            desktop.x.xdotool("mousemove", "1300", "500")
            time.sleep(0.3)
            program = Program(desktop, [ARGS.program], root, os.path.join(root, "program.log"),
                              env={"WAYLAND_DEBUG": "1"})
            try:
                wait_until(lambda: "set_buffer_scale(2)" in program.log(), "the window drawn at scale 2")
                self.assertTrue(program.running(), program.log()[-3000:])
                # Its pixels are on the second output's part of the screen.
                rows = desktop.pixels(900, 0, desktop.width - 900, desktop.height)
                self.assertTrue(any(pixel == OUTLINE for row in rows for pixel in row), "no window on the output")
            finally:
                program.kill()
        finally:
            desktop.close()
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    run_program_tests()
