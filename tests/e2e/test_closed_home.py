#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The start-up fault tests (e2e_faults) run as root from a checkout in a
home closed to everyone else (mode 0700, as Debian's /root is), through the
test preset as the test command runs them. Root's run starts the program as
another user (nobody) in one case, and what that user's program reads must
be within its reach although the checkout is not.

    test_closed_home.py SOURCE_FOLDER BUILD_FOLDER

The checkout and its build are not copied: in a mount namespace of the
test's own, the checkout is bound into a closed home, and the build's test
records (Testing/) onto a folder of the test's, so the run leaves nothing in
the real build. BUILD_FOLDER must be the checkout's build-asan, the preset's.
Only root meets the case: a normal user's run is skipped.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from root_access import check_mount_namespaces  # noqa: E402

SOURCE = None
PRESET = "build-asan"
SKIPPED = 77  # CTest's SKIP_RETURN_CODE for this test
IN_NAMESPACE = "LANTOR_CLOSED_HOME_TEST_NAMESPACE"


class ClosedHomeTest(unittest.TestCase):
    def setUp(self):
        self.area = tempfile.mkdtemp(prefix="lantor-closed-home-")
        self.mounts = []
        home = os.path.join(self.area, "root")
        os.mkdir(home, 0o700)
        os.chmod(self.area, 0o755)
        self.checkout = os.path.join(home, "lantor")
        self.bind(SOURCE, self.checkout)
        self.bind(os.path.join(self.area, "Testing"), os.path.join(self.checkout, PRESET, "Testing"))

    def bind(self, source, target):
        os.makedirs(source, exist_ok=True)
        os.makedirs(target, exist_ok=True)
        subprocess.run(["mount", "--bind", source, target], check=True)
        self.mounts.append(target)

    def tearDown(self):
        for target in reversed(self.mounts):
            subprocess.run(["umount", target], check=True)
        shutil.rmtree(self.area)

    def test_the_fault_tests_pass_from_a_closed_home(self):
        started = time.monotonic()
        result = subprocess.run(["ctest", "--preset", PRESET, "-R", "^e2e_faults$", "--no-tests=error"],
                                cwd=self.checkout,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        print(f"\n  e2e_faults from {self.checkout}: exit {result.returncode} after "
              f"{time.monotonic() - started:.0f} s", file=sys.stderr)
        self.assertEqual(result.returncode, 0, result.stdout[-8000:])
        self.assertIn("100% tests passed, 0 tests failed out of 1", result.stdout)


def main():
    global SOURCE
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    if os.geteuid() != 0:
        print("skipped: only root's run starts the program as another user", file=sys.stderr)
        return SKIPPED
    source, build = (os.path.realpath(path) for path in sys.argv[1:3])
    if build != os.path.join(source, PRESET):
        print(f"skipped: {build} is not the {PRESET} preset's build folder of {source}", file=sys.stderr)
        return SKIPPED
    if not os.environ.get(IN_NAMESPACE):
        check_mount_namespaces()
        os.environ[IN_NAMESPACE] = "1"
        os.execvp("unshare", ["unshare", "--mount", sys.executable, "-B", os.path.abspath(sys.argv[0]),
                              *sys.argv[1:]])
    SOURCE = source
    del sys.argv[1:3]
    return 0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
