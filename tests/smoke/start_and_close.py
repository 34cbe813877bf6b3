#!/usr/bin/env python3
"""Starts the real program on a virtual X display, with Qt's own options on its command line that
it must not read, and waits for its window titled "Orvanel" (not the one those options name).
Then a right click made by the X server itself on the chart must open the first calibration
dialog, "Etalonnage 1", which is closed again. Last, the window is asked to close as a window
manager would (WM_DELETE_WINDOW), and the program must end with exit code 0."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from virtual_display import VirtualDisplay

program = sys.argv[1]


def main():
    with VirtualDisplay() as screen:
        workdir = tempfile.mkdtemp()
        try:
            app = subprocess.Popen([program, "-qwindowtitle", "Autre", "-reverse"], env=screen.environment(workdir), cwd=os.path.dirname(program) or ".")
            window = screen.wait_for_window(b"Orvanel", app)
            if not window:
                print("no window titled Orvanel appeared")
                app.kill()
                return 1
            time.sleep(1.0)
            screen.click(window, 300, 150, 3)  # a right click over the chart's plot area
            dialog = screen.wait_for_window(b"Etalonnage 1", app, seconds=15)
            if not dialog:
                print("a right click on the chart opened no calibration dialog")
                app.kill()
                return 1
            screen.ask_to_close(dialog)
            time.sleep(1.0)
            screen.ask_to_close(window)
            try:
                code = app.wait(timeout=30)
            except subprocess.TimeoutExpired:
                print("the program did not end after its window was closed")
                app.kill()
                return 1
            print("exit code", code)
            return 0 if code == 0 else 1
        finally:
            shutil.rmtree(workdir, ignore_errors=True)


sys.exit(main())
