#!/bin/sh
# The project's lint: clang-tidy (.clang-tidy) over the project's own C++
# sources with the compile commands of a build, clang-format (.clang-format)
# over every tracked C++ file, a check that window-system and private Qt
# headers stay behind the seam in app/platform/, and the licence line of every
# tracked file that can hold one. Exits non-zero on any finding.
#
#   tools/lint.sh [BUILD]     BUILD: a build folder, build-test by default
#
# The build folder is configured (with the build-test preset) when it has no
# compile commands yet, and built first: the tests include the meta-object
# files that moc writes there. tools/deps.sh test installs clang-tidy and
# clang-format.
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-test}
jobs=2

if [ ! -f "$build/compile_commands.json" ]; then
  if [ "$build" != build-test ]; then
    echo "$0: $build has no compile_commands.json; configure it with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
    exit 2
  fi
  cmake --preset build-test
fi
cmake --build "$build" --parallel "$jobs"

# A configuration clang-tidy cannot read would leave it on its defaults.
if clang-tidy --list-checks -p "$build" app/main.cpp 2>&1 >/dev/null | grep -q .; then
  clang-tidy --list-checks -p "$build" app/main.cpp >/dev/null
  echo "$0: clang-tidy cannot read .clang-tidy" >&2
  exit 2
fi

status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "== clang-tidy"
# Every tracked source file that the build compiles.
git ls-files '*.cpp' | while read -r file; do
  if grep -q "\"file\": \"$(pwd)/$file\"" "$build/compile_commands.json"; then
    echo "$file"
  fi
done | xargs -r -P "$jobs" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' >"$log" 2>&1 || status=1
# Without the count of the warnings it suppressed in Qt's headers.
grep -v -E '^[0-9]+ warnings? generated\.$' "$log" || true

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror || status=1

echo "== window-system headers"
# Only the seam to the window system, app/platform/, includes X11, xcb,
# Wayland or Qt's private headers (private/, qpa/, *_p.h); its library alone
# links them. Outside the program two kinds of files do as well: the
# benchmarks in bench/x11/, which watch an X server from outside the
# program, and tests/ui/test_viewer_zoom.cpp, which hands the viewer wheel
# turns through Qt's window-system interface (qpa/) as a window system does.
# The system's X11 and xcb headers are on every include path, so the build
# alone cannot keep them out.
window_system_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*/)?(xcb/|X11/|wayland-|QtWaylandClient/|qpa/|private/|[^>"]*_p\.h[>"])'
if git ls-files '*.cpp' '*.h' | grep -v -e '^app/platform/' -e '^bench/x11/' -e '^tests/ui/test_viewer_zoom\.cpp$' |
  xargs -r grep -n -E "$window_system_include"; then
  echo "$0: a window-system or private Qt header outside app/platform/" >&2
  status=1
fi

echo "== licence lines"
# Every tracked file whose format has comments names its licence in its
# opening comment; pictures, the database and the formats without comments
# do not, nor does the copyright file, whose own fields name the licence of
# every file (README.md's Licence section lists them).
missing=$(git ls-files | grep -v -E '\.(png|bmp|db|json|md)$|^LICENSE$|^assets/cursor_sqlwait\.hotspot$|^tests/app/not_a_database\.txt$|^packaging/copyright$' |
  while read -r file; do
    head -n 40 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$file"
  done)
if [ -n "$missing" ]; then
  echo "$missing" | sed 's/$/: no SPDX-License-Identifier line in its opening comment/'
  status=1
fi

if [ "$status" -ne 0 ]; then
  echo "$0: findings above" >&2
fi
exit "$status"
