#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs each for SECONDS (default 30):
#   fuzz/run.sh [SECONDS]
# Each target starts from its seeds (fuzz/seeds/<target>, plus the BMP test
# suite and the pointer pictures for the picture loader) and keeps what it
# finds in build-fuzz/corpus/<target>. A crash leaves its input in
# build-fuzz/artifacts/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
root=$PWD
out=$root/build-fuzz

if [ ! -f "$out/build.ninja" ]; then
  CXX=clang++ cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$out" -j "$(nproc)"

mkdir -p "$out/artifacts"
status=0
for target in picture_file typed_number; do
  corpus=$out/corpus/$target
  mkdir -p "$corpus"
  seeds=("$root/fuzz/seeds/$target")
  if [ "$target" = picture_file ]; then
    seeds+=("$root/GRAPHICS")
    bmpsuite=$root/tests/data/bmpsuite
    for sub in g q b; do [ -d "$bmpsuite/$sub" ] && seeds+=("$bmpsuite/$sub"); done
  fi
  echo "== fuzz_$target for ${seconds}s"
  # The window's reader takes pictures of at most 2184 x 2184 (19 MB of
  # pixels; a decoder's 16-bit picture is twice that): no allocation comes
  # near 64 MB, and a bomb declaring 16384 x 16384 is refused from its header.
  # The resident limit leaves room for the sanitizers' own memory.
  if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 "$out/fuzz_$target" "$corpus" "${seeds[@]}" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=1024 -malloc_limit_mb=64 -max_len=65536 \
      -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 >"$out/$target.log" 2>&1; then
    status=1
    echo "fuzz_$target found a fault (input kept in $out/artifacts):"
    grep -A30 -m1 "ERROR\|broken:\|deadly signal\|timeout\|out-of-memory" "$out/$target.log" || tail -40 "$out/$target.log"
  else
    grep -E "^stat::(number_of_executed_units|new_units_added)" "$out/$target.log" || true
  fi
done
exit $status
