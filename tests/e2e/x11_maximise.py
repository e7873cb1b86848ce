#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks the window manager to maximise an X11 window, as its title bar's
maximise button does (a _NET_WM_STATE client message to the root window).
Usage: x11_maximise.py WINDOW_ID"""
import sys

from x11_close import send_client_message


def main() -> int:
    # 1: add the states; the last 1 says an application asks.
    send_client_message(int(sys.argv[1], 0), b"_NET_WM_STATE",
                        [1, b"_NET_WM_STATE_MAXIMIZED_VERT", b"_NET_WM_STATE_MAXIMIZED_HORZ", 1], to_root=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
