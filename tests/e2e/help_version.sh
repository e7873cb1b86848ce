#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `--version` and `--help` (or `-h`) answer on standard output and end with 0,
# with no display to open a window on; so does the batch tool's --version.
. "$(dirname "$0")/harness.sh"

filter=$(dirname "$INKPANEL_EXE")/inkpanel-filter
# QT_QPA_PLATFORM=xcb without a DISPLAY: creating the window program's
# application here would end the program with an error.
run_headless() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }

for program in "$INKPANEL_EXE" "$filter"; do
  out=$(run_headless "$program" --version 2>"$E2E_DIR/err.txt") || e2e_fail "$program --version failed: $(cat "$E2E_DIR/err.txt")"
  [ "$out" = "Inkpanel $INKPANEL_VERSION" ] || e2e_fail "$program --version says \"$out\""
done
for help in --help -h; do
  out=$(run_headless "$INKPANEL_EXE" "$help" 2>"$E2E_DIR/err.txt") || e2e_fail "inkpanel $help failed: $(cat "$E2E_DIR/err.txt")"
  for says in "Usage: $INKPANEL_EXE [options] [picture]" "--version" 'after "--"' "-platform NAME" "-style NAME"; do
    grep -qF -- "$says" <<<"$out" || e2e_fail "inkpanel $help does not say: $says"
  done
done
[ -s "$E2E_DIR/err.txt" ] && e2e_fail "inkpanel --help wrote to standard error: $(cat "$E2E_DIR/err.txt")"
e2e_pass
