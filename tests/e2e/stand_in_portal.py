#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the desktop's screenshot portal, on a scenario's private session bus.

Usage: stand_in_portal.py PICTURE LOG [refuse-quiet]

Owns org.freedesktop.portal.Desktop and answers each
org.freedesktop.portal.Screenshot.Screenshot request, through the request's
Response signal, with the file PICTURE. With "refuse-quiet" it refuses a
request without a dialog, as a portal that wants to ask the person does, and
answers the one that may ask. Each request is written to LOG as a line
"interactive=0" or "interactive=1".
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PICTURE, LOG = sys.argv[1], sys.argv[2]
REFUSE_QUIET = len(sys.argv) > 3 and sys.argv[3] == "refuse-quiet"


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass


class Portal(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Screenshot", in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Screenshot(self, parent_window, options, sender=None):
        interactive = bool(options.get("interactive", False))
        with open(LOG, "a") as log:
            log.write("interactive=%d\n" % interactive)
        token = str(options.get("handle_token", "request"))
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        request = Request(self.connection, path)
        code = 2 if REFUSE_QUIET and not interactive else 0
        results = {"uri": "file://" + PICTURE} if code == 0 else {}

        def answer():
            request.Response(dbus.UInt32(code), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.timeout_add(50, answer)
        return dbus.ObjectPath(path)


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
Portal(bus, "/org/freedesktop/portal/desktop")
print("ready", flush=True)
GLib.MainLoop().run()
