#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Scanning with a SANE configuration whose device search takes seconds, as a
# network backend asking a silent host does (tests/e2e/SlowSaneBackend.cpp):
# "Select Source" looks for devices off the window's thread, so the window
# keeps running its events and shows the busy pointer, then says no scanner
# was found; "Acquire Image" uses that search instead of waiting again, and
# "Select Source" looks again. With no backend at all the scanner menu is greyed out.
. "$(dirname "$0")/harness.sh"

[ -n "${E2E_SANE_BACKENDS:-}" ] || e2e_fail "E2E_SANE_BACKENDS does not name the test backend's folder"
mkdir -p "$E2E_DIR/sane-slow" "$E2E_DIR/sane-none"
echo slowsearch >"$E2E_DIR/sane-slow/dll.conf"
echo "# no backend" >"$E2E_DIR/sane-none/dll.conf"

export SANE_CONFIG_DIR="$E2E_DIR/sane-slow" LD_LIBRARY_PATH="$E2E_SANE_BACKENDS"
e2e_start
e2e_expect_state menu.ScannerMenu enabled

# busy_now: waits (up to 2 s) for the busy pointer and prints its busy_ms.
busy_now() {
  local i
  for i in $(seq 40); do
    [ -n "$(e2e_state busy_ms)" ] && { e2e_state busy_ms; return 0; }
    sleep 0.05
  done
  return 1
}

started=$(date +%s%N)
e2e_menu FileMenu ScannerMenu SelectScanner
first=$(busy_now) || e2e_fail "no busy pointer while looking for scanners"
sleep 0.8
second=$(e2e_state busy_ms)
[ -n "$second" ] && [ "$second" -gt "$first" ] ||
  e2e_fail "the window stopped running its events while looking for scanners (busy_ms $first, then $second)"
e2e_window_of "Select Source" >/dev/null  # "No scanner was found"
waited=$((($(date +%s%N) - started) / 1000000))
[ "$waited" -ge 2500 ] || e2e_fail "the search took only $waited ms: was the slow backend used?"
# The report is rewritten on its own timer: give it a moment to drop the busy pointer.
for i in $(seq 40); do [ -z "$(e2e_state busy_ms)" ] && break; sleep 0.05; done
[ -z "$(e2e_state busy_ms)" ] || e2e_fail "the busy pointer stayed after the search"
e2e_key Return
e2e_window_closes "Select Source"
e2e_log "Select Source answered after $waited ms, the window running its events throughout"

# Acquire Image uses the search already made: "Scan has been aborted" at once.
started=$(date +%s%N)
e2e_menu FileMenu ScannerMenu Scan
for i in $(seq 60); do
  [ "$(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.05
done
waited=$((($(date +%s%N) - started) / 1000000))
[ "$waited" -lt 2000 ] || e2e_fail "Acquire Image looked for scanners again ($waited ms)"
e2e_key Return
e2e_expect_state panel2 "Untitled.BMP"

# Select Source looks again.
e2e_menu FileMenu ScannerMenu SelectScanner
busy_now >/dev/null || e2e_fail "Select Source did not look for scanners again"
e2e_window_of "Select Source" >/dev/null
e2e_key Return
e2e_window_closes "Select Source"
e2e_close_window
e2e_expect_exit 5

# No backend listed at all: the menu is greyed out.
rm -f "$E2E_DIR/state"
export SANE_CONFIG_DIR="$E2E_DIR/sane-none"
e2e_start_app
e2e_wait_window
e2e_expect_state menu.ScannerMenu disabled
e2e_close_window
e2e_expect_exit 5
e2e_pass
