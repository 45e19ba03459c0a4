#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The list of releases written out as the package's changelog and as the
metainfo's <releases>, by the build's own writer (cmake/Releases.cmake run as
a script) on lists made here: what Debian's changelog parser and an XML
parser read back must be the releases of the list, the same in both; a list
that is wrong in any way stops the build at the line at fault.

    test_releases.py CMAKE SOURCE_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from package_support import changelog_releases, metainfo_releases  # noqa: E402

CMAKE = None
SOURCE = None
WRITER = None
MAINTAINER = "Dorvan <dorvan@example.com>"

# Three releases: characters XML must escape and a semicolon, which CMake
# lists would split at; accented letters; a leap day; dates in January and
# February, which count with the year before when the weekday is worked out.
RELEASES = textwrap.dedent("""\
    # a comment, and blank lines, which do not count

    2.0 2028-02-29
    - Searches for "<b>" & co.; finds them.
    - A change that goes on
      over two lines,
      and three.

    1.1 2027-01-01
    - Árvíztűrő tükörfúrógép.

    1.0 2026-12-10
    - First release.
    """)
EXPECTED = [
    ("2.0", "2028-02-29", ['Searches for "<b>" & co.; finds them.', "A change that goes on over two lines, and three."]),
    ("1.1", "2027-01-01", ["Árvíztűrő tükörfúrógép."]),
    ("1.0", "2026-12-10", ["First release."]),
]

# what is wrong with a list, the list, and the line the complaint names
FAULTY = [
    ("a line that fits no rule", "1.0 2026-12-10\n- First.\n* Second.\n", 3),
    ("an indented line that continues no change", "1.0 2026-12-10\n  First.\n", 2),
    ("a change before any release", "- First.\n1.0 2026-12-10\n", 1),
    ("a day a month does not have", "1.0 2026-02-29\n- First.\n", 1),
    ("a thirteenth month", "1.0 2026-13-01\n- First.\n", 1),
    ("a release without changes", "1.1 2026-12-11\n1.0 2026-12-10\n- First.\n", 2),
    ("the older release first", "1.0 2026-12-10\n- First.\n\n1.1 2026-12-11\n- Second.\n", 4),
    ("a newer version on an older day", "1.1 2026-12-09\n- Second.\n\n1.0 2026-12-10\n- First.\n", 4),
    ("one version twice", "1.0 2026-12-10\n- Second.\n\n1.0 2026-12-10\n- First.\n", 4),
]


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    return path


def run_writer(releases, output):
    return subprocess.run([CMAKE, f"-DRELEASES={releases}", "-DPACKAGE=lantor", f"-DMAINTAINER={MAINTAINER}",
                           f"-DOUTPUT={output}", "-P", WRITER], capture_output=True, text=True)


class ReleasesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="lantor-releases-")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def written(self, text):
        """The changelog and the metainfo the writer makes of a list."""
        releases = write(self.folder, "releases", text)
        output = os.path.join(self.folder, "out")
        result = run_writer(releases, output)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(output, "releases.xml"), encoding="utf-8") as file:
            metainfo = write(self.folder, "metainfo.xml", f"<component>\n{file.read()}</component>\n")
        return os.path.join(output, "changelog"), metainfo

    def test_both_files_hold_the_releases_of_the_list(self):
        changelog, metainfo = self.written(RELEASES)
        self.assertEqual(changelog_releases(changelog), EXPECTED)
        self.assertEqual(metainfo_releases(metainfo), EXPECTED)

    def test_the_changelog_keeps_the_lines_of_the_list(self):
        changelog, _ = self.written(RELEASES)
        with open(changelog, encoding="utf-8") as file:
            lines = file.read().splitlines()
        self.assertEqual(lines[:6], ["lantor (2.0) unstable; urgency=medium", "",
                                     '  * Searches for "<b>" & co.; finds them.', "  * A change that goes on",
                                     "    over two lines,", "    and three."])
        self.assertIn(f" -- {MAINTAINER}  Tue, 29 Feb 2028 12:00:00 +0000", lines)
        self.assertIn(f" -- {MAINTAINER}  Fri, 01 Jan 2027 12:00:00 +0000", lines)

    def test_the_projects_own_list(self):
        with open(os.path.join(SOURCE, "packaging", "releases"), encoding="utf-8") as file:
            changelog, metainfo = self.written(file.read())
        releases = changelog_releases(changelog)
        self.assertTrue(releases)
        self.assertEqual(releases, metainfo_releases(metainfo))
        with open(changelog, encoding="utf-8") as file:
            too_long = [line for line in file.read().splitlines() if len(line) > 80]
        self.assertEqual(too_long, [], "lintian wants changelog lines of at most 80 characters")

    def test_a_faulty_list_stops_at_its_line(self):
        for fault, text, line in FAULTY:
            with self.subTest(fault):
                releases = write(self.folder, "releases", text)
                output = os.path.join(self.folder, "faulty")
                result = run_writer(releases, output)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn(f"{releases}:{line}:", result.stderr)
                self.assertFalse(os.path.exists(output), "a faulty list left files behind")

    def test_an_empty_list(self):
        releases = write(self.folder, "releases", "# nothing yet\n")
        result = run_writer(releases, os.path.join(self.folder, "out"))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("names no release", result.stderr)


def main():
    global CMAKE, WRITER, SOURCE
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    CMAKE = sys.argv.pop(1)
    SOURCE = os.path.abspath(sys.argv.pop(1))
    WRITER = os.path.join(SOURCE, "cmake", "Releases.cmake")
    return 0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
