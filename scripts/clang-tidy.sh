#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over the program's sources
# (not tests/, bench/ or fuzz/), one process per core, from the compile
# commands of a configured build:
#
#   scripts/clang-tidy.sh BUILD_DIR
#
# Exit status 1 when any check warns.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-build}")
tidy=$(command -v clang-tidy || command -v clang-tidy-14)
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure first" >&2; exit 2; }
files=$(python3 - "$build/compile_commands.json" "$root" <<'PY' | sort -u
import json, sys
root = sys.argv[2] + "/"
skip = tuple(root + d for d in ("build", "tests/", "bench/", "fuzz/"))
for entry in json.load(open(sys.argv[1])):
    f = entry["file"]
    if f.startswith(root) and not f.startswith(skip):
        print(f)
PY
)
out=$(printf '%s\n' "$files" | xargs -P "$(nproc)" -n 1 "$tidy" -p "$build" --quiet 2>/dev/null || true)
printf '%s\n' "$out"
if grep -q "error:\|warning:" <<<"$out"; then exit 1; fi
