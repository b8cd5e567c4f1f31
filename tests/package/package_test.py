#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package as a user gets it: lintian's verdict, dependencies this Debian can satisfy,
the files where they belong, and the programs installed with dpkg into a folder of their own
(dpkg --root, under fakeroot) delivering a reminder through the installed mail script host and
reading a calendar through the installed calendar module.

  package_test.py --deb-dir DIR --source SOURCE_TREE [unittest options]

DIR holds what scripts/package.sh built; SOURCE_TREE is the tree it was built from."""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

ARGS = None
UNIT = "usr/lib/systemd/user/yosmera-headless.service"
METAINFO = "usr/share/metainfo/io.github.yosmera.Yosmera.metainfo.xml"


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **options)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        debs = glob.glob(os.path.join(ARGS.deb_dir, "yosmera_*_amd64.deb"))
        if len(debs) != 1:
            raise RuntimeError(f"expected one yosmera_<version>_amd64.deb in {ARGS.deb_dir}, found {debs}")
        cls.deb = debs[0]
        cls.version = run("dpkg-deb", "--field", cls.deb, "Version").stdout.strip()
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "root")
        admin = os.path.join(cls.root, "var", "lib", "dpkg")
        for folder in ("info", "updates"):
            os.makedirs(os.path.join(admin, folder))
        os.makedirs(os.path.join(cls.root, "var", "log"))
        open(os.path.join(admin, "status"), "w").close()
        # The tree holds no libraries and no shell, so dependencies are not checked here (see
        # test_dependencies_can_be_satisfied) and the maintainer scripts run outside it.
        install = run("fakeroot", "dpkg", f"--root={cls.root}", f"--log={cls.root}/var/log/dpkg.log",
                      "--force-depends", "--force-script-chrootless", "--install", cls.deb)
        if install.returncode != 0:
            raise RuntimeError(f"dpkg --install failed:\n{install.stdout}{install.stderr}")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def installed(self, path):
        return os.path.join(self.root, path)

    def test_lintian_reports_no_error_and_no_warning(self):
        result = run("lintian", "--fail-on", "error,warning", self.deb)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_dependencies_can_be_satisfied(self):
        result = run("apt-get", "install", "--simulate", "--no-install-recommends", os.path.abspath(self.deb))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_file_name_programs_and_the_user_unit(self):
        self.assertEqual(os.path.basename(self.deb), f"yosmera_{self.version}_amd64.deb")
        for program in ("usr/bin/yosmera", "usr/bin/yosmera-headless", "usr/bin/yosmera-simulate",
                        "usr/bin/yosmera-update", "usr/libexec/yosmera/yosmera-mailscript"):
            self.assertTrue(os.access(self.installed(program), os.X_OK), program)
        with open(self.installed(UNIT), encoding="utf-8") as f:
            unit = f.read().splitlines()
        self.assertIn("ExecStart=/usr/bin/yosmera-headless --start", unit)
        self.assertIn("Documentation=man:yosmera-headless(1) file:/usr/share/yosmera/yosmera.html", unit)
        for path in ("usr/share/yosmera/yosmera.html", "usr/share/applications/io.github.yosmera.Yosmera.desktop",
                     "usr/share/icons/hicolor/scalable/apps/yosmera.svg", "usr/share/man/man1/yosmera-headless.1.gz"):
            self.assertTrue(os.path.isfile(self.installed(path)), path)

    def test_programs_metainfo_and_manual_pages_agree_with_the_package(self):
        for program in ("yosmera", "yosmera-headless", "yosmera-simulate", "yosmera-update"):
            result = run(self.installed(f"usr/bin/{program}"), "--version")
            self.assertEqual((result.returncode, result.stdout), (0, f"{program} {self.version}\n"), result.stderr)
        metainfo = ElementTree.parse(self.installed(METAINFO)).getroot()
        self.assertEqual(metainfo.findall("releases/release")[0].get("version"), self.version)
        self.assertEqual(metainfo.find("url[@type='homepage']").text,
                         run("dpkg-deb", "--field", self.deb, "Homepage").stdout.strip())
        manual = run("zcat", self.installed("usr/share/man/man1/yosmera.1.gz")).stdout
        self.assertRegex(manual.splitlines()[0], rf'^\.TH YOSMERA 1 "[0-9-]+" "Yosmera {re.escape(self.version)}"')

    def test_metainfo_is_valid(self):
        result = run("cmake", "-DAPPSTREAMCLI=appstreamcli", f"-DMETAINFO={self.installed(METAINFO)}",
                     "-P", os.path.join(ARGS.source, "resources", "CheckMetainfo.cmake"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_installed_simulate_program_reads_a_calendar(self):
        modules = glob.glob(self.installed("usr/lib/*/yosmera/yosmera-calendar.so"))
        self.assertEqual(len(modules), 1, "the calendar module in the distribution's library folder")
        home = os.path.join(self.tmp.name, "home")
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                           XDG_CONFIG_DIRS=os.path.join(home, "none"), TZ="Asia/Tokyo", LC_ALL="C.UTF-8")
        calendar = os.path.join(ARGS.source, "tests", "fixtures", "calendar", "reminder_week.ics")
        result = run(self.installed("usr/bin/yosmera-simulate"), "--schedule", calendar,
                     "--from", "2024/03/04", "--to", "2024/03/04", env=environment)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"2024/03/04 10:00 .*週次定例")

    def test_installed_headless_program_delivers_a_reminder(self):
        result = run(sys.executable, os.path.join(ARGS.source, "tests", "e2e", "headless_e2e.py"),
                     "--smtp-server", os.path.join(ARGS.source, "tests", "mail", "smtp_test_server.py"),
                     "--root", self.root, "--bindir", "/usr/bin", "--libexecdir", "/usr/libexec/yosmera",
                     "--mandir", "/usr/share/man")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--deb-dir", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
