#!/usr/bin/env python3
"""The real program on a virtual X display with a window manager (openbox), driven by real input
made by the X server (XTEST, xdotool), as a user drives it: what only a real X server shows.

    real_input.py PROGRAM CASE

Each case starts the program afresh; see CASES at the end."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from virtual_display import VirtualDisplay, skip

# Points of the window's client area (the scroll box lies at -1, -1 with a two-pixel frame).
CHART = (300, 150)                   # inside the chart's plot area
STRIP = (400, 337)                   # on the working strip
STRIP_MARK = (10, 338)               # Label2, the working strip's grey mark
ORIGINAL_MARK = (10, 369)            # Label3, the original strip's silver mark
OUVRIR = (45, 433)
HELP_CENTRE = (673, 434)
HELP_LEFT = (662, 434)               # the part of "?" that a long name in Label1 reaches
GREY, SILVER = (128, 128, 128), (192, 192, 192)


def bitmap_file(path, width=40, height=20):
    """A 24-bit uncompressed bitmap file, a grey ramp."""
    row = bytearray()
    for x in range(width):
        row += bytes([x * 6 % 256] * 3)
    row += bytes((4 - len(row) % 4) % 4)
    pixels = bytes(row) * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


class Session:
    """The program running on a display of its own, with a stand-in for the desktop's opener."""

    def __init__(self):
        self.app = self.window = None
        self.screen = VirtualDisplay(window_manager="openbox")
        self.workdir = tempfile.mkdtemp()
        bin_dir = os.path.join(self.workdir, "bin")
        os.mkdir(bin_dir)
        self.opened = os.path.join(self.workdir, "opened")
        opener = os.path.join(bin_dir, "xdg-open")
        with open(opener, "w") as script:
            script.write('#!/bin/sh\nprintf "%s\\n" "$1" >> "{}"\n'.format(self.opened))
        os.chmod(opener, 0o755)
        self.env = self.screen.environment(self.workdir)
        self.env["PATH"] = bin_dir + os.pathsep + self.env.get("PATH", "")

    def start(self, program):
        self.app = subprocess.Popen([program], env=self.env, cwd=self.workdir)
        self.window = self.screen.wait_for_window(b"Orvanel", self.app)
        if not self.window:
            raise Failure("no window titled Orvanel appeared")
        # Mapped, placed and activated by the window manager, then drawn.
        root = self.screen.root
        if not self.screen.wait(lambda: self.screen.window_property(root, b"_NET_ACTIVE_WINDOW") == self.window, 15):
            raise Failure("the window manager never activated the window")
        time.sleep(0.5)

    def close(self):
        if self.app and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        self.screen.close()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def key(self, name):
        self.xdotool("key", name)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def click(self, point, button=1):
        self.screen.click(self.window, *point, button)

    def dialog(self, title, seconds=10):
        """Waits for a window of that title to be shown; raises Failure when none comes."""
        window = self.screen.wait_for_window(title.encode(), self.app, seconds)
        if not window:
            raise Failure('no "{}" window appeared'.format(title))
        time.sleep(0.3)  # mapped and focused
        return window

    def no_dialog(self, title, seconds=1.5):
        """Fails when a window of that title shows within the time given."""
        if self.screen.wait(lambda: self.screen.find_window(title.encode()), seconds):
            raise Failure('a "{}" window appeared'.format(title))

    def gone(self, title, seconds=5):
        if not self.screen.wait(lambda: not self.screen.find_window(title.encode()), seconds):
            raise Failure('the "{}" window stayed open'.format(title))
        time.sleep(0.2)

    def opener_calls(self):
        if not os.path.exists(self.opened):
            return []
        with open(self.opened) as calls:
            return calls.read().splitlines()

    def open_picture(self, path):
        """Through the picture dialog, the path typed as a user types it, then Return."""
        self.click(OUVRIR)
        self.dialog("Ouvrir")
        self.type(path)
        time.sleep(0.5)  # the completer's popup shows
        self.key("Return")
        self.gone("Ouvrir")
        time.sleep(0.5)


class Failure(Exception):
    pass


def capture_ends_with_the_button(session):
    """A left press on the chart opens "Problème!" (both lines stand at one position); the button
    is let go while the box is open. Afterwards the strip has the mouse back."""
    for step, wavelength in (("Etalonnage 1", "500"), ("Etalonnage 2", "600")):
        session.click(CHART, 3)
        session.dialog(step)
        session.type(wavelength)
        session.key("Return")
    session.dialog("Problème!")
    session.key("Return")
    session.gone("Problème!")

    screen = session.screen
    screen.move(session.window, *CHART)
    screen.button(1, True)
    session.dialog("Problème!")
    screen.button(1, False)
    session.key("Return")
    session.gone("Problème!")

    # A left drag on the strip reaches the strip: no box, and its release bins the profile.
    screen.move(session.window, *STRIP)
    screen.button(1, True)
    screen.move(session.window, STRIP[0] + 30, STRIP[1] + 5)
    screen.button(1, False)
    session.no_dialog("Problème!")
    column = screen.image(session.window, CHART[0], 0, 1, 320)
    if not any(r > 200 and g < 80 and b < 80 for r, g, b in (row[0] for row in column)):
        raise Failure("the strip's release drew no profile on the chart")
    # A right click on the strip picks a black level; it asks for no calibration line.
    session.click(STRIP, 3)
    session.no_dialog("Etalonnage 1")


def wheel_moves_nothing_vertically(session):
    """A wheel turn over the strips at start leaves them where they are."""
    session.screen.move(session.window, *STRIP)
    for _ in range(3):
        session.screen.button(5, True)
        session.screen.button(5, False)
    time.sleep(0.5)
    for point, colour in ((STRIP_MARK, GREY), (ORIGINAL_MARK, SILVER)):
        shown = session.screen.pixel(session.window, *point)
        if shown != colour:
            raise Failure("after a wheel turn the strips' mark at {} shows {}, not {}".format(point, shown, colour))


def help_button_over_a_long_name(session):
    """A long file name in Label1 passes under "?", which still takes its clicks."""
    folder = os.path.join(session.workdir, "photos")
    os.mkdir(folder)
    picture = os.path.join(folder, "spectre_lampe_mercure_reseau_600_traits_pose_longue.bmp")
    bitmap_file(picture)
    session.open_picture(picture)
    session.click(HELP_LEFT)
    if not session.screen.wait(session.opener_calls, 5):
        raise Failure('a click on the part of "?" under the long name opened no help page')
    if not session.opener_calls()[0].endswith("/photos/orvanel.htm"):
        raise Failure("the help page opened is " + session.opener_calls()[0])


def return_clicks_the_focused_button(session):
    """Return and Enter click "Ouvrir", which has the focus at start, as Space does."""
    for key in ("Return", "KP_Enter", "space"):
        session.key(key)
        if not session.screen.wait(lambda: session.screen.find_window(b"Ouvrir"), 10):
            raise Failure(key + ' on the focused "Ouvrir" opened no dialog')
        time.sleep(0.3)
        session.key("Escape")
        session.gone("Ouvrir")


def first_click_after_an_opening(session):
    """A path typed in the picture dialog, then Return: the first click reaches its control."""
    picture = os.path.join(session.workdir, "raies.bmp")
    bitmap_file(picture)
    session.open_picture(picture)
    session.click(HELP_CENTRE)
    if not session.screen.wait(session.opener_calls, 5):
        raise Failure('the first click after the opening did not reach "?"')


def maximise_returns_to_the_normal_size(session):
    """The window manager's maximise (as its title bar or a pager asks it) is undone at once."""
    screen = session.screen
    normal = screen.size(session.window)
    add = 1
    screen.send_client_message(session.window, b"_NET_WM_STATE",
                               [add, screen.atom(b"_NET_WM_STATE_MAXIMIZED_VERT"),
                                screen.atom(b"_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0], to_root=True)
    time.sleep(1.5)
    if screen.size(session.window) != normal:
        raise Failure("the window stayed at {} rather than {}".format(screen.size(session.window), normal))


CASES = {case.__name__: case for case in (capture_ends_with_the_button, wheel_moves_nothing_vertically,
                                          help_button_over_a_long_name, return_clicks_the_focused_button,
                                          first_click_after_an_opening, maximise_returns_to_the_normal_size)}


def main():
    program, case = sys.argv[1], sys.argv[2]
    if not shutil.which("xdotool"):
        skip("xdotool is not installed")
    session = Session()
    try:
        session.start(program)
        CASES[case](session)
    except Failure as failure:
        print(case + ":", failure)
        return 1
    finally:
        session.close()
    print(case + ": passed")
    return 0


sys.exit(main())
