#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file names its licence in its first lines:
#   // SPDX-License-Identifier: GPL-3.0-or-later      (C++)
#   # SPDX-License-Identifier: GPL-3.0-or-later       (shell, Python, CMake; after a #! line)
#
#   scripts/licence-lines.sh --check   lists the files without the line; exit 1 when there are any
#   scripts/licence-lines.sh --add     adds the line where it is missing (run it again after merging)
#
# Source files: *.cpp, *.h, *.sh, *.py, *.cmake, CMakeLists.txt and every
# file that starts with "#!", outside the build trees, .git and the test data
# (tests/data, fuzz/seeds), whose licence .reuse/dep5 names.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:---check}
line='SPDX-License-Identifier: GPL-3.0-or-later'

SourceFiles() {
  find . \( -path './build*' -o -path ./.git -o -path ./.cache -o -path ./tests/data -o -path ./fuzz/seeds \
    -o -name __pycache__ \) -prune -o -type f -print | sort | while IFS= read -r file; do
    case $file in
      *.cpp | *.h | *.sh | *.py | *.cmake | */CMakeLists.txt) echo "$file" ;;
      *) [ "$(head -c 2 "$file" | tr -d '\0')" = '#!' ] && echo "$file" ;;
    esac
  done
}

status=0
while IFS= read -r file; do
  head -n 2 "$file" | grep -qF "$line" && continue
  if [ "$mode" = --add ]; then
    case $file in *.cpp | *.h) comment="// $line" ;; *) comment="# $line" ;; esac
    if [ "$(head -c 2 "$file" | tr -d '\0')" = '#!' ]; then
      sed -i "1a $comment" "$file"
    else
      sed -i "1i $comment" "$file"
    fi
  else
    echo "no licence line: $file"
    status=1
  fi
done < <(SourceFiles)
exit $status
