#!/usr/bin/env python3
"""Starts the real program on a virtual X display, with Qt's own options on its command line that
it must not read, and waits for its window titled "Orvanel" (not the one those options name).
Then a right click made by the X server itself on the chart must open the first calibration
dialog, "Etalonnage 1", which is closed again. Last, the window is asked to close as a window
manager would (WM_DELETE_WINDOW), and the program must end with exit code 0."""

import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
xlib.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(Window)]
xtest = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]


def find_window(display, window, title):
    name = ctypes.c_char_p()
    if xlib.XFetchName(display, window, ctypes.byref(name)) and name.value == title:
        return window
    root, parent = Window(), Window()
    children = ctypes.POINTER(Window)()
    count = ctypes.c_uint()
    if not xlib.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                           ctypes.byref(children), ctypes.byref(count)):
        return None
    try:
        for i in range(count.value):
            found = find_window(display, children[i], title)
            if found:
                return found
    finally:
        if children:
            xlib.XFree(children)
    return None


def wait_for_window(display, title, app, seconds=30):
    for _ in range(seconds * 10):
        window = find_window(display, xlib.XDefaultRootWindow(display), title)
        if window or app.poll() is not None:
            return window
        time.sleep(0.1)
    return None


def ask_to_close(display, window):
    event = XEvent()
    event.message.type = 33  # ClientMessage
    event.message.window = window
    event.message.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.message.format = 32
    event.message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.message.data[1] = 0  # CurrentTime
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(display)


def right_click(display, window, x, y):
    root_x, root_y, child = ctypes.c_int(), ctypes.c_int(), Window()
    xlib.XTranslateCoordinates(display, window, xlib.XDefaultRootWindow(display), x, y,
                               ctypes.byref(root_x), ctypes.byref(root_y), ctypes.byref(child))
    xtest.XTestFakeMotionEvent(display, -1, root_x.value, root_y.value, 0)
    xtest.XTestFakeButtonEvent(display, 3, 1, 0)
    xtest.XTestFakeButtonEvent(display, 3, 0, 0)
    xlib.XFlush(display)


def main():
    # Xvfb picks a free display number itself and writes it to the pipe.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display_name = ":" + numbers.readline().strip()
    workdir = tempfile.mkdtemp()
    try:
        display = None
        for _ in range(100):
            display = xlib.XOpenDisplay(display_name.encode())
            if display:
                break
            time.sleep(0.1)
        if not display:
            print("the virtual display did not start")
            return 1
        env = dict(os.environ, DISPLAY=display_name, HOME=workdir, XDG_RUNTIME_DIR=workdir)
        env.pop("QT_QPA_PLATFORM", None)
        app = subprocess.Popen([program, "-qwindowtitle", "Autre", "-reverse"], env=env, cwd=os.path.dirname(program) or ".")
        window = wait_for_window(display, b"Orvanel", app)
        if not window:
            print("no window titled Orvanel appeared")
            app.kill()
            return 1
        time.sleep(1.0)
        right_click(display, window, 300, 150)  # over the chart's plot area
        dialog = wait_for_window(display, b"Etalonnage 1", app, seconds=15)
        if not dialog:
            print("a right click on the chart opened no calibration dialog")
            app.kill()
            return 1
        ask_to_close(display, dialog)
        time.sleep(1.0)
        ask_to_close(display, window)
        try:
            code = app.wait(timeout=30)
        except subprocess.TimeoutExpired:
            print("the program did not end after its window was closed")
            app.kill()
            return 1
        print("exit code", code)
        return 0 if code == 0 else 1
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(workdir, ignore_errors=True)


sys.exit(main())
