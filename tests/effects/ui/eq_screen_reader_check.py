#!/usr/bin/python3
"""Reads the equaliser window as a screen reader does, through AT-SPI.

Run inside a private D-Bus session (dbus-run-session): starts a private Xvfb, starts the program
given as the first argument with Qt's accessibility bridge on, then looks for the slider named
"1K hertz" in the accessibility tree and checks that its value is the band's gain (6).
Every wait is a bounded number of polls; the script fails instead of hanging.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

POLLS = 200
POLL_SECONDS = 0.1
EXPECTED_NAME = "1K hertz"
EXPECTED_GAIN = 6.0


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        xvfb.kill()
        raise SystemExit("Xvfb did not report a display")
    return xvfb, ":" + number


def find_slider(node, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_SLIDER and node.name == EXPECTED_NAME:
            return node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that vanished while we walked the tree
        return None
    for child in children:
        found = find_slider(child, depth + 1)
        if found is not None:
            return found
    return None


def main():
    program = sys.argv[1]
    xvfb, display = start_xvfb()
    runtime_dir = tempfile.mkdtemp()  # private (0700), as Qt wants it
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime_dir)
    env.pop("WAYLAND_DISPLAY", None)
    app = subprocess.Popen([program], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        if app.stdout.readline().strip() != b"ready":
            raise SystemExit("the program did not show its window")
        desktop = pyatspi.Registry.getDesktop(0)
        slider = None
        for _ in range(POLLS):
            slider = find_slider(desktop)
            if slider is not None:
                break
            time.sleep(POLL_SECONDS)
        if slider is None:
            raise SystemExit("no slider named %r in the accessibility tree" % EXPECTED_NAME)
        value = slider.queryValue().currentValue
        if value != EXPECTED_GAIN:
            raise SystemExit("slider %r reads %r, expected %r" % (EXPECTED_NAME, value,
                                                                 EXPECTED_GAIN))
        print("slider %r with role %s reads %r" % (slider.name, slider.getRoleName(), value))
    finally:
        app.stdin.close()
        try:
            app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            app.kill()
            app.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(runtime_dir, ignore_errors=True)


if __name__ == "__main__":
    main()
