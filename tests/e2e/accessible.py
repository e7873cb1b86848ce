#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program's controls from outside, over the accessibility bus, as a
screen reader does. Usage: accessible.py PID CHECK...

A CHECK is "name=TEXT" (some control is named TEXT) or "description=TIP:TEXT"
(a control described by TIP is named TEXT). Each check is retried for up to
5 seconds; the script says what it found when one fails and exits with 1."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def controls(node, found, depth=0):
    if node is None or depth > 20:
        return
    try:
        found.append((node.get_name() or "", node.get_description() or "", node.get_role_name()))
        count = node.get_child_count()
    except Exception:  # a control that went away while being read
        return
    for i in range(count):
        controls(node.get_child_at_index(i), found, depth + 1)


def holds(pid, check):
    app = application(pid)
    if app is None:
        return False, "the program is not on the accessibility bus"
    found = []
    controls(app, found)
    kind, _, want = check.partition("=")
    if kind == "name":
        ok = any(name == want for name, _, _ in found)
    else:
        tip, _, text = want.partition(":")
        named = [name for name, description, _ in found if description == tip]
        ok = text in named
        if not ok:
            return False, "described %r: %r" % (tip, named)
    return ok, "%d controls, none named %r" % (len(found), want)


def main():
    pid = int(sys.argv[1])
    for check in sys.argv[2:]:
        deadline = time.time() + 5
        while True:
            ok, why = holds(pid, check)
            if ok:
                break
            if time.time() > deadline:
                print("FAILED %s: %s" % (check, why))
                return 1
            time.sleep(0.2)
        print("ok %s" % check, flush=True)
    return 0


sys.exit(main())
