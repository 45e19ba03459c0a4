#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The package tests where a user keeps the checkout rather than where CI
keeps its own: a copy of the checkout in the home of a normal user who has
sudo, closed to everyone else (mode 0700, as Debian 12 makes homes); there the
user builds the program and runs the package tests, which need root and get
it through sudo. Nothing of root's may stay behind in the user's home.

The user exists only for this test: its account (passwd, group and shadow
lines, a sudoers rule) is laid over the system's files in a mount namespace
of the test's own, so nothing of it outlives the test, not even a killed one.

    test_checkout.py SOURCE_FOLDER

Needs root; a normal user's run goes through sudo. Builds the program in its
copy (a few minutes) and uses the Debian root the package test made.
"""

import grp
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from package_support import become_root, check_mount_namespaces, package_test_cache  # noqa: E402

SOURCE = None
USER_NAME = "lantor-checkout"
IN_NAMESPACE = "LANTOR_CHECKOUT_TEST_NAMESPACE"
SYSTEM_PATH = "/usr/local/bin:/usr/bin:/bin"


def log(message):
    print(f"[checkout] {message}", file=sys.stderr, flush=True)


def free_id(taken, first=20000):
    """The first id from first on that no account or group uses."""
    number = first
    while number in taken:
        number += 1
    return number


def copy_checkout(source, target):
    """The checkout's files as a fresh clone has them: without its build
    folders (a folder of the top with a CMakeCache.txt), git's own data and
    Python's compiled files."""
    def ignored(folder, names):
        skipped = {name for name in names if name in (".git", "__pycache__")}
        if os.path.samefile(folder, source):
            skipped |= {name for name in names if os.path.isfile(os.path.join(folder, name, "CMakeCache.txt"))}
        return skipped
    shutil.copytree(source, target, symlinks=True, ignore=ignored)


def chown_tree(top, uid, gid):
    os.lchown(top, uid, gid)
    for folder, folders, files in os.walk(top):
        for name in folders + files:
            os.lchown(os.path.join(folder, name), uid, gid)


def foreign_entries(top, uid):
    """What under top does not belong to the user uid."""
    found = []
    for folder, folders, files in os.walk(top):
        for name in folders + files:
            path = os.path.join(folder, name)
            if os.lstat(path).st_uid != uid:
                found.append(os.path.relpath(path, top))
    return found


def run_logged(command, what, **options):
    """Runs a command with its output in the test's log; returns its exit
    status and the output's end, for the failure message."""
    started = time.monotonic()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **options)
    log(f"{what}: exit {result.returncode} after {time.monotonic() - started:.0f} s")
    return result.returncode, result.stdout[-8000:]


class Account:
    """A user who has sudo, laid over the system's account files: copies of
    them with the user added, bound over the originals in this process's
    mount namespace."""

    def __init__(self, area, home):
        self.name = USER_NAME
        self.uid = free_id({entry.pw_uid for entry in pwd.getpwall()} | {entry.gr_gid for entry in grp.getgrall()})
        self.gid = self.uid
        self.home = home
        lines = {
            "passwd": f"{self.name}:x:{self.uid}:{self.gid}::{home}:/bin/sh",
            "group": f"{self.name}:x:{self.gid}:",
            "shadow": f"{self.name}:!:20000:0:99999:7:::",
            "sudoers": f"{self.name} ALL=(ALL:ALL) NOPASSWD: ALL",
        }
        self.overlays = []
        for name, line in lines.items():
            original = f"/etc/{name}"
            copy = os.path.join(area, name)
            shutil.copy2(original, copy)  # with its mode: sudo reads only a sudoers of 0440
            with open(copy, "a", encoding="utf-8") as file:
                file.write(f"\n{line}\n")
            subprocess.run(["mount", "--bind", copy, original], check=True)
            self.overlays.append(original)

    def remove(self):
        for original in reversed(self.overlays):
            subprocess.run(["umount", original], check=False)


class UserCheckoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.area = tempfile.mkdtemp(prefix="lantor-checkout-")
        os.chmod(cls.area, 0o755)
        cls.account = None
        try:
            cls.user_home = os.path.join(cls.area, "home")
            cls.account = Account(cls.area, cls.user_home)
            os.mkdir(cls.user_home, 0o700)
            copy_checkout(SOURCE, os.path.join(cls.user_home, "lantor"))
            # The Debian root the package test made as root serves the user's
            # run too, as if that user had made it before.
            tarballs = os.path.join(cls.user_home, ".cache", "lantor-package-test")
            os.makedirs(tarballs)
            made = package_test_cache()
            for name in os.listdir(made) if os.path.isdir(made) else []:
                if name.endswith(".tar"):
                    os.symlink(os.path.join(made, name), os.path.join(tarballs, name))
            chown_tree(cls.user_home, cls.account.uid, cls.account.gid)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.account:
            cls.account.remove()
        shutil.rmtree(cls.area, ignore_errors=True)

    def test_a_user_with_sudo_runs_the_package_tests_from_a_closed_home(self):
        checkout = os.path.join(self.user_home, "lantor")
        account = self.account
        environment = {"HOME": account.home, "USER": account.name, "LOGNAME": account.name, "PATH": SYSTEM_PATH,
                       "LANG": "C.UTF-8"}
        code, output = run_logged(
            ["setpriv", f"--reuid={account.uid}", f"--regid={account.gid}", "--init-groups",
             "sh", "-c", "cmake --preset build && cmake --build --preset build && "
                         "python3 tests/package/test_launcher.py build && python3 tests/package/test_install.py build"],
            "the user: the plain build and the package tests", cwd=checkout, env=environment)
        self.assertEqual(code, 0, output)
        self.assertEqual(foreign_entries(account.home, account.uid), [],
                         "the tests left files in the user's home that the user cannot remove")


def main():
    global SOURCE
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    become_root("the checkout test, which makes a user of its own,")
    if not os.environ.get(IN_NAMESPACE):
        # The account lives in a mount namespace of this test's own.
        check_mount_namespaces()
        os.environ[IN_NAMESPACE] = "1"
        os.execvp("unshare", ["unshare", "--mount", sys.executable, "-B", os.path.abspath(sys.argv[0]),
                              *sys.argv[1:]])
    SOURCE = os.path.abspath(sys.argv.pop(1))
    return 0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
