#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End to end: the headless controller with real settings in a temporary home, a schedule whose
reminder is due in the current minute, the real mail script host and the SMTP test server of the
mail tests on the loopback address.

  headless_e2e.py --smtp-server SERVER --bin BIN_DIR
      runs the programs of the build tree;
  headless_e2e.py --smtp-server SERVER --install BUILD_DIR --cmake CMAKE --bindir DIR
                  --libexecdir DIR --mandir DIR
      installs the build with DESTDIR into a temporary folder (the directories are the configured
      absolute ones) and runs the installed programs;
  headless_e2e.py --smtp-server SERVER --root ROOT --bindir DIR --libexecdir DIR --mandir DIR
      runs the programs already installed under ROOT, as the package test installs them.
"""
import argparse
import datetime
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None


def wait_for(condition, seconds):
    """Polls a condition of a real process until it holds or the deadline passes."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


class SmtpServer:
    """The SMTP test server in its own process: it binds a port the system picks and names it."""

    def __init__(self, folder):
        self.folder = folder
        self.process = subprocess.Popen([sys.executable, ARGS.smtp_server, "--out", folder],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        announcement = self.process.stdout.readline()
        if not announcement.startswith("READY "):
            self.stop()
            raise RuntimeError(f"the SMTP test server did not start: {announcement!r}")
        self.port = int(announcement.split()[1])

    def stop(self):
        self.process.stdin.close()  # the server stops at the end of its input
        self.process.wait(timeout=20)

    def messages(self):
        """(recipients, subject, body) of each message received so far, in order of arrival."""
        received = []
        while os.path.isdir(os.path.join(self.folder, str(len(received) + 1))):
            folder = os.path.join(self.folder, str(len(received) + 1))
            parts = {}
            for name in ("envelope_to", "subject", "body"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    parts[name] = f.read()
            received.append((parts["envelope_to"].split(), parts["subject"], parts["body"]))
        return received

    def subjects(self):
        return [subject for _, subject, _ in self.messages()]


class HeadlessHome(unittest.TestCase):
    """A home with the settings, a schedule with one appointment due now, and the SMTP server."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        root = self.tmp.name
        self.work = os.path.join(root, "work")
        os.makedirs(self.work)
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"),
                        XDG_DATA_HOME=os.path.join(root, "data"), XDG_RUNTIME_DIR=runtime,
                        LC_ALL="C.UTF-8")
        inbox = os.path.join(root, "inbox")
        os.makedirs(inbox)
        self.smtp = SmtpServer(inbox)
        self.addCleanup(self.smtp.stop)
        self.processes = []
        self.addCleanup(self.kill_all)

        settings = os.path.join(root, "config", "Orvanix")
        os.makedirs(settings)
        self.ini = os.path.join(settings, "yosmera.ini")
        with open(self.ini, "w", encoding="utf-8") as f:
            f.write("[BaseSet]\n"
                    f"{self.schedule_settings()}TempDir={self.work}\n"
                    "PastDataCancel=0\nDataAutoRead=1\nAutoStart=0\nTempFileDelete=1\n"
                    "[MailComSet]\n"
                    "FromAddress=yosmera@example.jp\nUseSmtpServer=1\nAttestation=0\n"
                    f"SmtpServer=127.0.0.1\nSmtpServerPort={self.smtp.port}\n"
                    "[NoticeMathod]\n"
                    "ToAddress=user@example.jp\nDayScheduleTime=0\n")

    def schedule_settings(self):
        """The base settings' lines that name the schedule: here a schedule file with one
        appointment due now."""
        self.schedule = os.path.join(self.tmp.name, "schedule.csv")
        with open(self.schedule, "w", encoding="cp932", newline="\r\n") as f:
            f.write("予定日付,開始時刻,終了時刻,件名,本文,予定日時,予定日,１日前,指定日数前,指定時間前,"
                    "前日数,前時間,予備１,予備２,オプション設定,To,Cc,Bcc,備考\n")
        self.first = self.add_appointment("結合テスト", '"本文一行目\n""二行目"""')
        return f"ScheduleFile={self.schedule}\n"

    def add_appointment(self, subject, body):
        """Appends an appointment that starts in the current minute, with its reminder at the
        start; returns the subject its reminder mail carries."""
        now = datetime.datetime.now()
        with open(self.schedule, "a", encoding="cp932", newline="\r\n") as f:
            f.write(f'{now:%Y/%m/%d},{now:%H:%M},,"{subject}",{body},1,0,0,0,0,0,0.00,,,00,,,,\n')
        return f"[予定] {now:%m/%d %H:%M}-xx:xx {subject}"

    def kill_all(self):
        for process, out in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
            out.close()

    def launch(self, bin_dir):
        out = open(os.path.join(self.tmp.name, f"out{len(self.processes)}.txt"), "w+", encoding="utf-8")
        process = subprocess.Popen([os.path.join(bin_dir, "yosmera-headless")], cwd=self.tmp.name,
                                   env=self.env, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append((process, out))
        return process, out

    def update(self, value):
        return subprocess.run([os.path.join(ARGS.bin, "yosmera-update"), value], env=self.env,
                              capture_output=True, text=True, timeout=20)

    @staticmethod
    def output(out):
        out.flush()
        with open(out.name, encoding="utf-8") as f:
            return f.read()


class HeadlessEndToEnd(HeadlessHome):
    def test_reminder_arrives_once_across_a_crash(self):
        first, out = self.launch(ARGS.bin)
        self.assertTrue(wait_for(lambda: self.smtp.messages(), 40), self.output(out))
        recipients, subject, body = self.smtp.messages()[0]
        self.assertEqual(recipients, ["user@example.jp"])
        self.assertEqual(subject, self.first)
        self.assertIn('本文一行目\n"二行目"', body.replace("\r\n", "\n"))
        self.assertIn("スケジュール通知を起動しました。", self.output(out))

        # A second copy ends silently while the first runs.
        second = subprocess.run([os.path.join(ARGS.bin, "yosmera-headless")], cwd=self.tmp.name,
                                env=self.env, capture_output=True, timeout=20)
        self.assertEqual((second.returncode, second.stdout), (0, b""))

        first.send_signal(signal.SIGKILL)
        first.wait()
        again, out = self.launch(ARGS.bin)
        self.assertTrue(wait_for(lambda: "日次処理" in self.output(out) or
                                 "スケジュール通知を開始しました" in self.output(out), 20), self.output(out))

        # The sentinel: an appointment added after the restart and read in on the update message.
        # The restarted copy searches from the first appointment on, so a reminder sent again
        # would arrive before the sentinel's.
        sentinel = self.add_appointment("再起動後の予定", "")
        result = self.update("0x1234")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(wait_for(lambda: "(00001234)" in self.output(out), 10), self.output(out))
        self.assertTrue(wait_for(lambda: f"スケジュールデータを読み込みました。({self.schedule})"
                                 in self.output(out), 10), self.output(out))
        self.assertTrue(wait_for(lambda: len(self.smtp.messages()) >= 2, 40), self.output(out))
        self.assertEqual(self.smtp.subjects(), [self.first, sentinel], self.output(out))
        self.assertNotIn("読み込みに失敗しました", self.output(out))

        again.send_signal(signal.SIGTERM)
        self.assertEqual(again.wait(timeout=20), 0)
        with open(os.path.join(self.work, "$$$_ScheduleSaveData.csv"), encoding="cp932") as f:
            saved = f.read()
        self.assertIn("結合テスト", saved)
        self.assertIn("再起動後の予定", saved)
        result = self.update("1")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Yosmera", result.stderr)


class InstalledTree(HeadlessHome):
    def install(self):
        """Installs the build into a temporary folder, unless it is installed already; returns the
        folder the installed directories are under."""
        if ARGS.root:
            return ARGS.root
        destdir = os.path.join(self.tmp.name, "destdir")
        result = subprocess.run([ARGS.cmake, "--install", ARGS.install], capture_output=True, text=True,
                                env=dict(os.environ, DESTDIR=destdir), timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return destdir

    def test_installed_programs_deliver_through_the_installed_host(self):
        destdir = self.install()
        bin_dir = destdir + ARGS.bindir
        for program in ("yosmera-headless", "yosmera-simulate", "yosmera-update"):
            self.assertTrue(os.access(os.path.join(bin_dir, program), os.X_OK), program)
        for page in ("yosmera-headless.1", "yosmera-simulate.1", "yosmera-update.1"):
            path = os.path.join(destdir + ARGS.mandir, "man1", page)
            # A package holds them compressed.
            self.assertTrue(os.path.isfile(path) or os.path.isfile(path + ".gz"), page)
        self.assertTrue(os.access(os.path.join(destdir + ARGS.libexecdir, "yosmera-mailscript"), os.X_OK))
        # With no host beside the programs, only the installed one can deliver.
        self.assertFalse(os.path.exists(os.path.join(bin_dir, "yosmera-mailscript")))

        process, out = self.launch(bin_dir)
        self.assertTrue(wait_for(lambda: self.smtp.messages(), 40), self.output(out))
        self.assertEqual(self.smtp.subjects(), [self.first])
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(timeout=20), 0)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--smtp-server", required=True)
    parser.add_argument("--bin")
    parser.add_argument("--install")
    parser.add_argument("--root")
    parser.add_argument("--cmake")
    parser.add_argument("--bindir")
    parser.add_argument("--libexecdir")
    parser.add_argument("--mandir")
    ARGS, rest = parser.parse_known_args()
    suite = "InstalledTree" if ARGS.install or ARGS.root else "HeadlessEndToEnd"
    unittest.main(argv=[sys.argv[0], suite] + rest)


if __name__ == "__main__":
    main()
