#!/usr/bin/env python3
"""Starts the real program on a virtual X display, waits for its window titled "Orvanel",
asks the window to close as a window manager would (WM_DELETE_WINDOW), and expects the program
to end with exit code 0."""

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


def main():
    display_number = 90 + os.getpid() % 500
    display_name = ":%d" % display_number
    server = subprocess.Popen(["Xvfb", display_name, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        app = subprocess.Popen([program], env=env, cwd=os.path.dirname(program) or ".")
        window = None
        for _ in range(300):
            window = find_window(display, xlib.XDefaultRootWindow(display), b"Orvanel")
            if window or app.poll() is not None:
                break
            time.sleep(0.1)
        if not window:
            print("no window titled Orvanel appeared")
            app.kill()
            return 1
        time.sleep(1.0)
        event = XEvent()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.message.format = 32
        event.message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.message.data[1] = 0  # CurrentTime
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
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
