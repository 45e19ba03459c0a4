# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests that need root share: getting root through sudo for a
normal user, as tools/deps.sh does, checking that root may make mount
namespaces, and ending a set-up that cannot go on with its cause and the way
around it."""

import os
import shutil
import subprocess
import sys

LEAVE_OUT = "leave the package tests out: ctest -LE package"


def set_up_failure(message):
    """Ends a test whose set-up cannot go on, saying why and what to do."""
    print(f"{os.path.basename(sys.argv[0])}: {message}", file=sys.stderr, flush=True)
    sys.exit(1)


def run_as_root(what, environment=None):
    """Returns in a process that is root: this one, or the same test run again
    through sudo, with the variables of environment set. sudo asks for the
    password on the terminal where it has to and there is one; with none, it
    must let the test in without asking. When it does not let it in, the test
    ends saying so and what to do instead. Python writes no compiled files of
    root's into the checkout."""
    if os.geteuid() == 0:
        return
    instead = f"run the tests as root, or {LEAVE_OUT}"
    if shutil.which("sudo") is None:
        set_up_failure(f"{what} needs root, which a normal user gets through sudo, and sudo is not installed: "
                       f"install it and give yourself its rights (adduser $USER sudo), or {instead}")
    allowed = subprocess.run(["sudo", "-n", "true"], capture_output=True, text=True)
    if allowed.returncode != 0 and has_terminal():
        # sudo has forgotten the password tools/deps.sh test let it ask for,
        # or was never asked: it asks on the terminal, as it does there.
        print(f"{os.path.basename(sys.argv[0])}: {what} needs root: sudo asks for your password", file=sys.stderr,
              flush=True)
        asked = subprocess.run(["sudo", "-v"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if asked.returncode != 0:
            set_up_failure(f"{what} needs root, and sudo did not let it in ({asked.stderr.strip()}): {instead}")
    elif allowed.returncode != 0:
        set_up_failure(f"{what} needs root, and sudo does not let it in without a password, with no terminal "
                       f"to ask on ({allowed.stderr.strip()}): run `sudo -v` just before the tests (the test "
                       f"command's `tools/deps.sh test` does) so that sudo asks you once, or {instead}")
    variables = [f"{name}={value}" for name, value in (environment or {}).items()]
    os.execvp("sudo", ["sudo", "-n", "env", *variables, "PYTHONDONTWRITEBYTECODE=1", sys.executable, "-B",
                       os.path.abspath(sys.argv[0]), *sys.argv[1:]])


def has_terminal():
    """Whether the process has a terminal that sudo could ask on."""
    try:
        os.close(os.open("/dev/tty", os.O_RDWR))
    except OSError:
        return False
    return True


def check_mount_namespaces():
    """The tests give the mounts they make a mount namespace of their own
    (unshare --mount), so that none of them reaches the system outside. Where
    root cannot make one, the test ends saying why and what to do."""
    result = subprocess.run(["unshare", "--mount", "true"], capture_output=True, text=True)
    if result.returncode == 0:
        return
    if "propagation" in result.stderr:
        set_up_failure(f"`unshare --mount` fails here ({result.stderr.strip()}): the root folder / is not a mount "
                       "point, as in a plain chroot, so the mounts the test makes could reach the system outside "
                       "it. Make the chroot's root a mount point, from outside it: `mount --rbind CHROOT CHROOT`, "
                       f"then enter it again and run the tests; or {LEAVE_OUT}")
    set_up_failure(f"`unshare --mount` fails here ({result.stderr.strip()}): the test needs root that may make "
                   "mount namespaces (a virtual machine, a full system, or a container with CAP_SYS_ADMIN); "
                   f"or {LEAVE_OUT}")
