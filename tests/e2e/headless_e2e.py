#!/usr/bin/python3
"""End to end: the headless controller with real settings in a temporary home, a schedule whose
reminder is due in the current minute, the real mail script host and a real SMTP server on the
loopback address. Usage: headless_e2e.py BIN_DIR"""
import datetime
import email
import email.policy
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from aiosmtpd.controller import Controller

BIN = sys.argv.pop(1) if len(sys.argv) > 1 else "build/bin"


class Inbox:
    def __init__(self):
        self.messages = []

    async def handle_DATA(self, server, session, envelope):
        self.messages.append((envelope.rcpt_tos, envelope.content))
        return "250 OK"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(condition, seconds):
    """Polls a condition of a real process until it holds or the deadline passes."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


class HeadlessEndToEnd(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.work = os.path.join(root, "work")
        os.makedirs(self.work)
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"),
                        XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
        self.inbox = Inbox()
        self.smtp = Controller(self.inbox, hostname="127.0.0.1", port=free_port())
        self.smtp.start()
        self.addCleanup(self.smtp.stop)
        self.processes = []
        self.addCleanup(self.kill_all)

        now = datetime.datetime.now().replace(second=0, microsecond=0)
        self.start = now
        self.schedule = os.path.join(root, "schedule.csv")
        with open(self.schedule, "w", encoding="cp932", newline="\r\n") as f:
            f.write("予定日付,開始時刻,終了時刻,件名,本文,予定日時,予定日,１日前,指定日数前,指定時間前,"
                    "前日数,前時間,予備１,予備２,オプション設定,To,Cc,Bcc,備考\n")
            f.write(f'{now:%Y/%m/%d},{now:%H:%M},,"結合テスト","本文一行目\n""二行目""",'
                    "1,0,0,0,0,0,0.00,,,00,,,,\n")
        settings = os.path.join(root, "config", "Orvanix")
        os.makedirs(settings)
        with open(os.path.join(settings, "yosmera.ini"), "w", encoding="utf-8") as f:
            f.write("[BaseSet]\n"
                    f"ScheduleFile={self.schedule}\nTempDir={self.work}\n"
                    "PastDataCancel=0\nDataAutoRead=1\nAutoStart=0\nTempFileDelete=1\n"
                    "[MailComSet]\n"
                    "FromAddress=yosmera@example.jp\nUseSmtpServer=1\nAttestation=0\n"
                    f"SmtpServer=127.0.0.1\nSmtpServerPort={self.smtp.port}\n"
                    "[NoticeMathod]\n"
                    "ToAddress=user@example.jp\nDayScheduleTime=0\n")

    def kill_all(self):
        for process, _ in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()

    def launch(self):
        out = open(os.path.join(self.tmp.name, f"out{len(self.processes)}.txt"), "w+", encoding="utf-8")
        process = subprocess.Popen([os.path.join(BIN, "yosmera-headless")], cwd=self.tmp.name,
                                   env=self.env, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append((process, out))
        return process, out

    @staticmethod
    def output(out):
        out.flush()
        with open(out.name, encoding="utf-8") as f:
            return f.read()

    def update(self, value):
        return subprocess.run([os.path.join(BIN, "yosmera-update"), value], env=self.env,
                              capture_output=True, text=True, timeout=20)

    def test_reminder_arrives_once_across_a_crash(self):
        first, out = self.launch()
        self.assertTrue(wait_for(lambda: self.inbox.messages, 40), self.output(out))
        rcpts, content = self.inbox.messages[0]
        message = email.message_from_bytes(content, policy=email.policy.default)
        self.assertEqual(rcpts, ["user@example.jp"])
        self.assertEqual(message["Subject"], f"[予定] {self.start:%m/%d %H:%M}-xx:xx 結合テスト")
        body = message.get_body(preferencelist=("plain",)).get_content()
        self.assertIn('本文一行目\r\n"二行目"', body.replace("\r\n", "\n").replace("\n", "\r\n"))
        self.assertIn("スケジュール通知を起動しました。", self.output(out))

        # A second copy ends silently while the first runs.
        second = subprocess.run([os.path.join(BIN, "yosmera-headless")], cwd=self.tmp.name,
                                env=self.env, capture_output=True, timeout=20)
        self.assertEqual((second.returncode, second.stdout), (0, b""))

        first.send_signal(signal.SIGKILL)
        first.wait()
        again, out = self.launch()
        self.assertTrue(wait_for(lambda: "日次処理" in self.output(out) or
                                 "スケジュール通知を開始しました" in self.output(out), 20), self.output(out))
        time.sleep(12)  # a few ten-second slots of the restarted copy
        self.assertEqual(len(self.inbox.messages), 1, self.output(out))
        log = self.output(out)
        self.assertNotIn("読み込みに失敗しました", log)

        result = self.update("0x1234")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(wait_for(lambda: "(00001234)" in self.output(out), 10), self.output(out))
        self.assertTrue(wait_for(lambda: f"スケジュールデータを読み込みました。({self.schedule})"
                                 in self.output(out), 10), self.output(out))
        time.sleep(3)
        self.assertEqual(len(self.inbox.messages), 1)

        again.send_signal(signal.SIGTERM)
        self.assertEqual(again.wait(timeout=20), 0)
        saved = open(os.path.join(self.work, "$$$_ScheduleSaveData.csv"), encoding="cp932").read()
        self.assertIn("結合テスト", saved)
        result = self.update("1")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Yosmera", result.stderr)


if __name__ == "__main__":
    unittest.main()
