#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another program holds the X clipboard and never answers (a hung program):
# the window goes on answering within a second, before and after Ctrl+V;
# Paste stays disabled, and the toolbox's Paste says the clipboard could not
# be read and changes nothing. Once that owner is gone, a picture put on the
# clipboard pastes again.
. "$(dirname "$0")/harness.sh"

owner=${E2E_DEAF_CLIPBOARD_OWNER:-}
[ -x "$owner" ] || e2e_fail "E2E_DEAF_CLIPBOARD_OWNER does not name the deaf clipboard owner"
command -v xclip >/dev/null || e2e_fail "xclip is missing (scripts/install-deps.sh)"
owner_pid=
trap '[ -z "$owner_pid" ] || kill "$owner_pid" 2>/dev/null || true; e2e_cleanup' EXIT

answers_for() {  # answers_for SECONDS WHEN: the window answers every ping within a second
  local longest
  longest=$("$owner" ping "$E2E_WINDOW" "$1") || e2e_fail "$2 the window did not answer for $longest ms"
  e2e_log "$2 the longest answer took $longest ms"
}

e2e_start
"$owner" own >"$E2E_DIR/owner.out" &
owner_pid=$!
for i in $(seq 50); do grep -qx owned "$E2E_DIR/owner.out" 2>/dev/null && break; sleep 0.1; done
grep -qx owned "$E2E_DIR/owner.out" || e2e_fail "the deaf owner did not take the clipboard"

answers_for 3 "with a deaf owner:"
e2e_expect_state menu.Paste disabled
tool=$(e2e_state panel8)
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
e2e_key ctrl+v
answers_for 2 "after Ctrl+V:"

# The toolbox's Paste asks once, briefly, and says why nothing came.
e2e_click_control "button.paste"
e2e_window_of "Error" >/dev/null
answers_for 1 "with the message shown:"
e2e_key Return
e2e_window_closes "Error"
e2e_expect_state panel8 "$tool"

# The owner gone, the clipboard answers again.
kill "$owner_pid"
wait "$owner_pid" 2>/dev/null || true
owner_pid=
convert -size 20x10 xc:'#FF0000' "PNG24:$E2E_DIR/red.png"
xclip -selection clipboard -t image/png -i "$E2E_DIR/red.png"
e2e_expect_state menu.Paste enabled
e2e_click_control "button.paste"
e2e_expect_state panel8 "Paste"

e2e_close_window
e2e_expect_exit 5
e2e_pass
