"""A virtual X display for the tests that drive the real program, and the few Xlib calls they make
on it. Xvfb picks a free display number itself (-displayfd), so that tests run side by side;
a window manager can be started on it, as a user's desktop has one.

A test that cannot run here (no Xvfb, no window manager, no xdotool) calls skip(), which ends it
with SKIPPED, the exit code that ctest is told to report as a skipped test."""

import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import time

SKIPPED = 77

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(Window)]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(ctypes.c_int),
                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint),
                              ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                              ctypes.POINTER(ctypes.c_uint)]
xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                    ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
xtest = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# Windows come and go while the tests walk the tree: a request on one that has just gone fails,
# and Xlib's own handler would end the process for it. The request's result is checked instead.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
xlib.XSetErrorHandler.argtypes = [ERROR_HANDLER]
xlib.XSetErrorHandler.restype = ctypes.c_void_p
xlib.XSetErrorHandler(ignore_errors)

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


def skip(reason):
    print("skipped:", reason)
    sys.exit(SKIPPED)


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]


class ImageHead(ctypes.Structure):
    """The first members of Xlib's XImage."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)]


class VirtualDisplay:
    """Xvfb on a display of its own choosing, optionally with a window manager; a context manager
    that ends both."""

    def __init__(self, window_manager=None, size="1280x800x24"):
        if not shutil.which("Xvfb"):
            skip("Xvfb is not installed")
        if window_manager and not shutil.which(window_manager):
            skip(window_manager + " is not installed")
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size,
                                        "-nolisten", "tcp"], pass_fds=(write_end,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.name = ":" + numbers.readline().strip()
        self.display = None
        self.manager = None
        for _ in range(100):
            self.display = xlib.XOpenDisplay(self.name.encode())
            if self.display:
                break
            time.sleep(0.1)
        if not self.display:
            self.close()
            raise RuntimeError("the virtual display did not start")
        self.root = xlib.XDefaultRootWindow(self.display)
        if window_manager:
            self.manager = subprocess.Popen([window_manager], env=dict(os.environ, DISPLAY=self.name),
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not self.wait(lambda: self.window_property(self.root, b"_NET_SUPPORTING_WM_CHECK"), 15):
                self.close()
                raise RuntimeError(window_manager + " did not start")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self.display:
            xlib.XCloseDisplay(self.display)
            self.display = None
        for process in (self.manager, self.server):
            if process and process.poll() is None:
                process.terminate()
                process.wait()

    def environment(self, home):
        """The environment of a program run on this display, with a home folder of its own."""
        env = dict(os.environ, DISPLAY=self.name, HOME=home, XDG_RUNTIME_DIR=home)
        env.pop("QT_QPA_PLATFORM", None)
        return env

    @staticmethod
    def wait(condition, seconds):
        """Polls condition until it gives a true value, which is returned, or seconds have passed."""
        end = time.monotonic() + seconds
        while True:
            value = condition()
            if value or time.monotonic() > end:
                return value
            time.sleep(0.05)

    def atom(self, name):
        return xlib.XInternAtom(self.display, name, 0)

    def window_property(self, window, name):
        """The first item of a window's 32-bit property, or None."""
        kind, size, count, rest = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if xlib.XGetWindowProperty(self.display, window, self.atom(name), 0, 1, 0, 0, ctypes.byref(kind),
                                   ctypes.byref(size), ctypes.byref(count), ctypes.byref(rest),
                                   ctypes.byref(data)) != 0 or not data.value:
            return None
        value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else None
        xlib.XFree(data)
        return value

    def window_name(self, window):
        """A window's title as UTF-8 bytes (_NET_WM_NAME, else WM_NAME), or None."""
        kind, size, count, rest = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        for name in (b"_NET_WM_NAME", b"WM_NAME"):
            if xlib.XGetWindowProperty(self.display, window, self.atom(name), 0, 1024, 0, 0, ctypes.byref(kind),
                                       ctypes.byref(size), ctypes.byref(count), ctypes.byref(rest),
                                       ctypes.byref(data)) == 0 and data.value:
                text = ctypes.string_at(data, count.value) if size.value == 8 else None
                xlib.XFree(data)
                if text is not None:
                    return text
        return None

    def find_window(self, title, window=None):
        """The window whose name is title (bytes), searched from window down, or None."""
        window = self.root if window is None else window
        if self.window_name(window) == title:
            return window
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not xlib.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return None
        try:
            for i in range(count.value):
                found = self.find_window(title, children[i])
                if found:
                    return found
        finally:
            if children:
                xlib.XFree(children)
        return None

    def wait_for_window(self, title, app, seconds=30):
        return self.wait(lambda: self.find_window(title) or app.poll() is not None, seconds) and self.find_window(title)

    def to_screen(self, window, x, y):
        """A point of a window's own pixels in the screen's."""
        root_x, root_y, child = ctypes.c_int(), ctypes.c_int(), Window()
        xlib.XTranslateCoordinates(self.display, window, self.root, x, y, ctypes.byref(root_x),
                                   ctypes.byref(root_y), ctypes.byref(child))
        return root_x.value, root_y.value

    def size(self, window):
        root, x, y = Window(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        xlib.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                          ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
        return width.value, height.value

    def image(self, window, x, y, width, height):
        """The colours shown in a rectangle of a window: rows of (red, green, blue)."""
        screen_x, screen_y = self.to_screen(window, x, y)
        image = xlib.XGetImage(self.display, self.root, screen_x, screen_y, width, height, ALL_PLANES, ZPIXMAP)
        if not image:
            return None
        rows = []
        for row in range(height):
            values = (xlib.XGetPixel(image, column, row) for column in range(width))
            rows.append([((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) for v in values])
        # What XDestroyImage, a macro, does for an image that Xlib made: its data, then itself.
        xlib.XFree(ctypes.cast(image, ctypes.POINTER(ImageHead))[0].data)
        xlib.XFree(image)
        return rows

    def pixel(self, window, x, y):
        return self.image(window, x, y, 1, 1)[0][0]

    def send_client_message(self, window, message_type, data, to_root=False):
        event = XEvent()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = self.atom(message_type)
        event.message.format = 32
        for i, item in enumerate(data):
            event.message.data[i] = item
        # Requests to the window manager go to the root, for whoever redirects its structure.
        mask = (1 << 19) | (1 << 20) if to_root else 0  # SubstructureNotify, SubstructureRedirect
        xlib.XSendEvent(self.display, self.root if to_root else window, 0, mask, ctypes.byref(event))
        xlib.XFlush(self.display)

    def ask_to_close(self, window):
        """What a window manager sends for the close box (WM_DELETE_WINDOW)."""
        self.send_client_message(window, b"WM_PROTOCOLS", [self.atom(b"WM_DELETE_WINDOW"), 0])

    def move(self, window, x, y):
        """The pointer moved by the X server itself (XTEST) to a point of a window."""
        screen_x, screen_y = self.to_screen(window, x, y)
        xtest.XTestFakeMotionEvent(self.display, -1, screen_x, screen_y, 0)
        xlib.XFlush(self.display)

    def button(self, number, down):
        xtest.XTestFakeButtonEvent(self.display, number, 1 if down else 0, 0)
        xlib.XFlush(self.display)

    def click(self, window, x, y, number=1):
        self.move(window, x, y)
        self.button(number, True)
        self.button(number, False)
