# SPDX-License-Identifier: GPL-3.0-or-later
"""What the two package tests share: reading a build folder, reading the menu
entry as a desktop reads it, and the checks every installed tree must pass,
whether `cmake --install` staged it or apt-get installed the package."""

import atexit
import configparser
import email.utils
import gzip
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
# The end-to-end tests' desktop (Xvfb, openbox, xdotool), wherever the tests
# keep their shared helpers.
for _helpers in ("support", "e2e"):
    if os.path.exists(os.path.join(os.path.dirname(HERE), _helpers, "desktop.py")):
        sys.path.insert(0, os.path.join(os.path.dirname(HERE), _helpers))
        break
import desktop as desktop_module  # noqa: E402,F401  (re-exported for the tests)
from root_access import check_mount_namespaces, run_as_root  # noqa: E402,F401  (re-exported for the tests)

APP_ID = "hu.lantorversei.Lantor"
DESKTOP_ENTRY = f"usr/share/applications/{APP_ID}.desktop"
METAINFO = f"usr/share/metainfo/{APP_ID}.metainfo.xml"
PROGRAM = "usr/bin/Lantor"
LAUNCHER = "usr/bin/lantor-launcher"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
MAN_PAGES = {"en": "usr/share/man/man1/Lantor.1.gz", "hu": "usr/share/man/hu/man1/Lantor.1.gz"}
LAUNCHER_MAN_PAGES = {"en": "usr/share/man/man1/lantor-launcher.1.gz", "hu": "usr/share/man/hu/man1/lantor-launcher.1.gz"}
CHANGELOG = "usr/share/doc/lantor/changelog.gz"
COPYRIGHT = "usr/share/doc/lantor/copyright"
LINTIAN_OVERRIDES = "usr/share/lintian/overrides/lantor"
DATABASE_NAME = "LR_ov.db"
COPYRIGHT_FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
PROJECT_LICENSE = "GPL-3.0-or-later AND LGPL-2.1-or-later AND GPL-3.0-only WITH Qt-GPL-exception-1.0"

# The works of others compiled into the program: the names the copyright file
# gives them, and the Debian package whose copyright file says whose they are.
COMPILED_IN = {
    "fonts/LantorTahoma.ttf fonts/LantorTahoma-Bold.ttf": "fonts-wine",
    "translations/qtbase_hu.qm": "qt6-translations-l10n",
}

# The one remark appstreamcli's pedantic check still makes: AppStream would
# like a lower-case id. The id is also the desktop entry's file name and the
# name the program tells the desktop it runs under, reverse-domain names as
# the desktop entry format has them, capitals allowed; renaming all three
# would only trade the remark for a broken match with installed systems.
APPSTREAM_PEDANTIC_ACCEPTED = {f"cid-contains-uppercase-letter {APP_ID}"}
WEEKDAYS = ("Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun")


def become_root(what):
    """Returns in a process that is root (see run_as_root), the user's cache of
    the Debian root handed along, so that it stays the user's."""
    run_as_root(what, {"LANTOR_PACKAGE_TEST_CACHE": package_test_cache()})


def package_test_cache():
    """Where the package test keeps the Debian root it makes: the user's
    cache, also when the test runs as root through sudo."""
    if os.environ.get("LANTOR_PACKAGE_TEST_CACHE"):
        return os.environ["LANTOR_PACKAGE_TEST_CACHE"]
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "lantor-package-test")


def owner_of(path):
    status = os.stat(path)
    return status.st_uid, status.st_gid


def make_folders_of_the_owner(path):
    """Makes path and the folders above it that are missing, each owned by
    whoever owns the folder it is made in: root making the cache in a user's
    home leaves nothing there that the user cannot remove."""
    missing = []
    while not os.path.isdir(path):
        missing.append(path)
        path = os.path.dirname(path)
    for folder in reversed(missing):
        owner = owner_of(os.path.dirname(folder))
        os.mkdir(folder)
        os.chown(folder, *owner)


def hand_back_at_exit(folder):
    """When root writes into a folder of another user's (a build folder, as
    the package tests do with cmake --install and cpack), the files it makes
    there go to that user when the test ends."""
    owner = owner_of(folder)
    if os.geteuid() != 0 or owner[0] == 0:
        return
    started = time.time()

    def hand_back():
        for top, folders, files in os.walk(folder):
            for name in folders + files:
                path = os.path.join(top, name)
                status = os.lstat(path)
                if status.st_uid == 0 and status.st_ctime >= started:
                    os.lchown(path, *owner)
    atexit.register(hand_back)


def cache_entry(build, name):
    """A value of the build folder's CMake cache."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            match = re.match(rf"^{re.escape(name)}:[A-Z]+=(.*)$", line.rstrip("\n"))
            if match:
                return match.group(1)
    raise LookupError(f"{name} is not in the cache of {build}")


def sanitized(build):
    return cache_entry(build, "LANTOR_SANITIZE").upper() in ("ON", "TRUE", "1", "YES")


def package_version(build):
    """The version the build's package carries."""
    with open(os.path.join(build, "CPackConfig.cmake"), encoding="utf-8") as config:
        match = re.search(r'^set\(CPACK_PACKAGE_VERSION "([^"]+)"\)$', config.read(), re.MULTILINE)
    if not match:
        raise LookupError(f"no package version in {build}/CPackConfig.cmake")
    return match.group(1)


def read_desktop_entry(path):
    """The [Desktop Entry] group, keys with their locale kept apart."""
    parser = configparser.ConfigParser(interpolation=None, strict=True, delimiters=("=",))
    parser.optionxform = str
    with open(path, encoding="utf-8") as file:
        parser.read_file(file)
    return dict(parser["Desktop Entry"])


def exec_argv(entry):
    """The command line a desktop builds from the entry's Exec key. The entry
    passes no file or URL, so a field code in it would be a fault."""
    argv = shlex.split(entry["Exec"])
    if any(re.fullmatch(r"%[fFuUdDnNickvm]", word) for word in argv):
        raise AssertionError(f"Exec has field codes the reader cannot take: {entry['Exec']!r}")
    return argv


def deb822_paragraphs(text):
    """The paragraphs of a file in Debian's control-file syntax, each a dict of
    its fields; a field's continuation lines are kept, without their leading
    space. Comment lines do not count."""
    paragraphs, fields, name = [], {}, None
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                paragraphs.append(fields)
            fields, name = {}, None
        elif line[0] in " \t":
            if name is None:
                raise AssertionError(f"a continuation line without a field: {line!r}")
            fields[name] += "\n" + line[1:]
        else:
            name, colon, value = line.partition(":")
            if not colon:
                raise AssertionError(f"neither a field nor a continuation line: {line!r}")
            fields[name] = value.strip()
    if fields:
        paragraphs.append(fields)
    return paragraphs


def copyright_holders(field):
    """The (years, holder) pairs of a copyright file's Copyright field."""
    holders = set()
    for line in field.splitlines():
        match = re.match(r"^\s*(?:Copyright\s*)?(?:\(c\)\s*)?(\d{4}(?:-\d{4})?),?\s+(.+?)\s*(?:\(.*\))?$", line,
                         re.IGNORECASE)
        if match:
            holders.add((match.group(1), match.group(2).rstrip(".")))
    return holders


def changelog_releases(path):
    """The releases of a Debian changelog, plain or compressed, as Debian's own
    parser (dpkg-parsechangelog) reads them, newest first: (version, the day in
    ISO form, its changes, each as one line of text). A date line that names
    the wrong day of the week is an error, as it is for lintian."""
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as file:
        text = file.read()
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".changelog") as plain:
        plain.write(text)
        plain.flush()
        parsed = run(["dpkg-parsechangelog", "-l", plain.name, "--all", "--format", "rfc822"])
    if parsed.returncode != 0 or parsed.stderr:
        raise AssertionError(f"dpkg-parsechangelog rejects {path}:\n{parsed.stderr}")
    releases = []
    for entry in deb822_paragraphs(parsed.stdout):
        date = email.utils.parsedate_to_datetime(entry["Date"])
        weekday = entry["Date"].split(",")[0]
        if weekday != WEEKDAYS[date.weekday()]:
            raise AssertionError(f"{entry['Date']} was a {WEEKDAYS[date.weekday()]}, not a {weekday}")
        changes = []
        # The field's first line is empty, its second the release's heading.
        heading, *lines = entry["Changes"].lstrip("\n").splitlines()
        if not heading.startswith(f"{entry['Source']} ({entry['Version']}) "):
            raise AssertionError(f"a release's heading that names another release: {heading!r}")
        for line in lines:
            if line.startswith("  * "):
                changes.append(line[4:].strip())
            elif line.startswith("    ") and changes:
                changes[-1] += " " + line.strip()
            elif line.strip() not in ("", "."):
                raise AssertionError(f"a changelog line that is no change: {line!r}")
        releases.append((entry["Version"], date.date().isoformat(), changes))
    return releases


def metainfo_releases(path):
    """The metainfo's releases in the same form: (version, date, changes)."""
    component = ElementTree.parse(path).getroot()
    return [(release.get("version"), release.get("date"),
             [" ".join("".join(item.itertext()).split()) for item in release.findall("description/ul/li")])
            for release in component.findall("releases/release")]


def appstream_remarks(path):
    """What appstreamcli's pedantic check says of a metainfo file, besides
    what it is accepted to say: its tag lines (E:, W:, I:, P:)."""
    result = run(["appstreamcli", "validate", "--pedantic", "--no-net", path])
    remarks = [line for line in result.stdout.splitlines() if re.match(r"^[EWIP]: ", line)]
    return [line for line in remarks if line.split(": ", 2)[-1] not in APPSTREAM_PEDANTIC_ACCEPTED]


def unjustified_overrides(path):
    """The lintian overrides of a file that give no reason: lintian takes the
    comment right above an override, or above the overrides of its block, as
    the override's reason."""
    bare = []
    commented = False
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line.startswith("#"):
                commented = True
            elif not line:
                commented = False
            elif not commented:
                bare.append(line)
    return bare


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise AssertionError(f"{path} is no PNG picture")
    return struct.unpack(">II", header[16:24])


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def check_installed_tree(test, root, version):
    """Every file a desktop and its software centre read, under root as /."""
    def at(relative):
        return os.path.join(root, relative)

    with test.subTest(check="the program is stripped"):
        description = run(["file", "-b", at(PROGRAM)]).stdout
        test.assertRegex(description, r"\bELF\b.*, stripped\b", description)
        test.assertTrue(os.access(at(PROGRAM), os.X_OK))

    with test.subTest(check="the launcher is a portable shell script"):
        test.assertTrue(os.access(at(LAUNCHER), os.X_OK))
        with open(at(LAUNCHER), encoding="utf-8") as file:
            test.assertEqual(file.readline().rstrip("\n"), "#!/bin/sh")
        if shutil.which("shellcheck"):
            result = run(["shellcheck", "--shell=sh", at(LAUNCHER)])
            test.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        else:
            test.fail("shellcheck is missing (tools/deps.sh test installs it)")

    with test.subTest(check="the desktop entry"):
        result = run(["desktop-file-validate", at(DESKTOP_ENTRY)])
        test.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        entry = read_desktop_entry(at(DESKTOP_ENTRY))
        test.assertEqual(entry.get("StartupWMClass"), "Lantor")
        # One window per program: the key Debian 12's desktops read.
        test.assertEqual(entry.get("X-GNOME-SingleWindow"), "true")
        test.assertEqual(entry.get("Icon"), APP_ID)
        test.assertTrue(entry.get("Comment[hu]"))
        test.assertNotEqual(entry.get("Comment[hu]"), entry.get("Comment"))
        command = exec_argv(entry)[0]
        test.assertTrue(os.access(at(os.path.join("usr/bin", command)), os.X_OK),
                        f"Exec names {command!r}, which is not installed in usr/bin")

    with test.subTest(check="the metainfo"):
        result = run(["appstreamcli", "validate", "--pedantic", "--no-net", at(METAINFO)])
        test.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        test.assertEqual(appstream_remarks(at(METAINFO)), [])
        component = ElementTree.parse(at(METAINFO)).getroot()
        test.assertEqual(component.findtext("id"), APP_ID)
        test.assertEqual(component.findtext("launchable[@type='desktop-id']"), os.path.basename(DESKTOP_ENTRY))
        test.assertEqual(component.findtext("project_license"), PROJECT_LICENSE)
        test.assertIsNotNone(component.find("content_rating[@type='oars-1.1']"))
        releases = [release.get("version") for release in component.findall("releases/release")]
        test.assertTrue(releases, "the metainfo names no release")
        test.assertEqual(releases[0], version, "the newest release in the metainfo is not the package's version")

    with test.subTest(check="the changelog and the metainfo's releases agree"):
        with open(at(CHANGELOG), "rb") as file:
            header = file.read(10)
        # gzip -n: no file name (flag bit 3) and no time, so the same text
        # packs to the same bytes
        test.assertEqual((header[:2], header[3] & 0x08, header[4:8]), (b"\x1f\x8b", 0, b"\0\0\0\0"))
        changelog = changelog_releases(at(CHANGELOG))
        test.assertEqual(changelog[0][0], version, "the newest release in the changelog is not the package's version")
        test.assertTrue(all(changes for _, _, changes in changelog), changelog)
        test.assertEqual(changelog, metainfo_releases(at(METAINFO)))

    with test.subTest(check="the copyright file"):
        with open(at(COPYRIGHT), encoding="utf-8") as file:
            paragraphs = deb822_paragraphs(file.read())
        test.assertEqual(paragraphs[0].get("Format"), COPYRIGHT_FORMAT)
        files = {paragraph["Files"]: paragraph for paragraph in paragraphs if "Files" in paragraph}
        test.assertEqual(files["*"]["License"], "GPL-3+")
        licences = {paragraph["License"].split("\n")[0] for paragraph in files.values()}
        texts = {paragraph["License"] for paragraph in paragraphs if "Files" not in paragraph and "License" in paragraph}
        test.assertEqual({text.split("\n")[0] for text in texts}, licences, "a licence without its text, or the reverse")
        for names, package in COMPILED_IN.items():
            # Each work says whose it is and under which licence as the copyright
            # file of the Debian package the build took it from does.
            with test.subTest(work=names):
                test.assertIn(names, files)
                with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as file:
                    upstream = next(paragraph for paragraph in deb822_paragraphs(file.read())
                                    if paragraph.get("Files") == "*")
                test.assertEqual(files[names]["License"].split("\n")[0], upstream["License"].split("\n")[0])
                test.assertLessEqual(copyright_holders(upstream["Copyright"]), copyright_holders(files[names]["Copyright"]))
                test.assertIn(package, files[names].get("Comment", ""))

    with test.subTest(check="every lintian override gives its reason"):
        test.assertEqual(unjustified_overrides(at(LINTIAN_OVERRIDES)), [])

    with test.subTest(check="the icons"):
        for size in ICON_SIZES:
            path = at(f"usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
            test.assertEqual(png_size(path), (size, size), path)
        svg = ElementTree.parse(at(f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg")).getroot()
        test.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")

    for language, relative in MAN_PAGES.items():
        with test.subTest(check="the manual page", language=language):
            with gzip.open(at(relative), "rt", encoding="utf-8") as file:
                page = file.read()
            # The first line that is not a comment is the page's title line.
            first = next(line for line in page.splitlines() if not line.startswith('.\\"'))
            test.assertTrue(first.startswith(".TH LANTOR 1 "), page[:120])
            test.assertIn(f'"Lantor {version}"', first, "the page's title line names another version")
            # The launcher's page is this one, which names both commands.
            launcher_page = at(LAUNCHER_MAN_PAGES[language])
            test.assertTrue(os.path.islink(launcher_page), launcher_page)
            test.assertEqual(os.path.realpath(launcher_page), os.path.realpath(at(relative)))
            name_line = page.split(".SH ", 2)[1].splitlines()[1]
            test.assertTrue(name_line.startswith("Lantor, lantor\\-launcher \\- "), name_line)
            for needed in (DATABASE_NAME, "lantor\\-launcher", "XDG_RUNTIME_DIR", "0700"):
                test.assertIn(needed, page)
            test.assertIn({"en": ".SH NAME", "hu": ".SH NÉV"}[language], page)
            test.assertIn({"en": ".SH OPTIONS", "hu": ".SH KAPCSOLÓK"}[language], page)
            rendered = subprocess.run(["groff", "-K", "utf8", "-man", "-Tutf8", "-ww", "-z"], input=page.encode(),
                                      capture_output=True)
            test.assertEqual((rendered.returncode, rendered.stderr.decode()), (0, ""))
