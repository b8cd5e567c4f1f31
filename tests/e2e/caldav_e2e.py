#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End to end with a calendar on a server: the distribution's Radicale on the loopback address
with a user and password, events put into its calendar with CalDAV, the headless controller
pointed at the collection with the password in the keyring, the real mail script host and the
SMTP test server. Run inside tests/ui/with_keyring.sh, which gives it a private keyring.

  caldav_e2e.py --smtp-server SERVER --bin BIN_DIR --radicale-server SCRIPT --radicale RADICALE
                --htpasswd HTPASSWD
"""
import argparse
import base64
import datetime
import http.client
import os
import re
import signal
import subprocess
import sys
import unittest
import zoneinfo

from icalendar import Alarm, Calendar, Event

import headless_e2e
from headless_e2e import HeadlessHome, wait_for

ARGS = None
USER = "alice"
PASSWORD = "pass wörd:1"
ZONE = zoneinfo.ZoneInfo("Asia/Tokyo")


def calendar_object(uid, subject, start):
    """One event of half an hour in UTC with an e-mail alarm at its start, as another calendar
    program writes it."""
    event = Event()
    event.add("uid", uid)
    event.add("dtstamp", datetime.datetime(2026, 1, 1, tzinfo=datetime.timezone.utc))
    event.add("dtstart", start.astimezone(datetime.timezone.utc))
    event.add("dtend", (start + datetime.timedelta(minutes=30)).astimezone(datetime.timezone.utc))
    event.add("summary", subject)
    alarm = Alarm()
    alarm.add("action", "DISPLAY")
    alarm.add("description", subject)
    alarm.add("trigger", datetime.timedelta(0))
    event.add_component(alarm)
    calendar = Calendar()
    calendar.add("prodid", "-//Yosmera tests//python3-icalendar//EN")
    calendar.add("version", "2.0")
    calendar.add_component(event)
    return calendar.to_ical()


def reminder_subject(subject, start):
    """The subject of the reminder mail of an event, in the local time of the program."""
    end = start + datetime.timedelta(minutes=30)
    return f"[予定] {start:%m/%d %H:%M}-{end:%H:%M} {subject}"


class Radicale:
    """radicale_server.py of the calendar tests: Radicale with the user, one calendar collection
    with the events of the files put into it, stopped when its input closes."""

    def __init__(self, folder, files):
        command = [sys.executable, ARGS.radicale_server, "--radicale", ARGS.radicale,
                   "--htpasswd", ARGS.htpasswd, "--folder", folder, "--user", USER, "--password", PASSWORD]
        for path in files:
            command += ["--put", path]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline().split()
        if not ready or ready[0] != "READY":
            self.stop()
            raise RuntimeError(f"Radicale did not start: {ready!r}")
        self.port = int(ready[1])
        self.collection = ready[2]

    def url(self):
        return f"http://127.0.0.1:{self.port}{self.collection}"

    def put(self, uid, body):
        """PUTs a calendar object into the collection, as a CalDAV client adds an event."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        auth = base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
        connection.request("PUT", f"{self.collection}{uid}.ics", body=body,
                           headers={"Authorization": "Basic " + auth,
                                    "Content-Type": "text/calendar; charset=utf-8"})
        status = connection.getresponse().status
        connection.close()
        return status

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(timeout=30)


class CalDavEndToEnd(HeadlessHome):
    def schedule_settings(self):
        self.env["TZ"] = "Asia/Tokyo"
        self.start = datetime.datetime.now(ZONE).replace(second=0, microsecond=0)
        self.first = reminder_subject("定例会議", self.start)
        events = os.path.join(self.tmp.name, "first.ics")
        with open(events, "wb") as f:
            f.write(calendar_object("first@tests", "定例会議", self.start))
        folder = os.path.join(self.tmp.name, "radicale")
        os.makedirs(folder)
        self.radicale = Radicale(folder, [events])
        self.addCleanup(self.radicale.stop)
        stored = subprocess.run(["secret-tool", "store", "--label=Yosmera CalendarPass", "user", "CalendarPass",
                                 "server", "yosmera", "type", "plaintext"],
                                input=PASSWORD, text=True, env=self.env, capture_output=True, timeout=20)
        if stored.returncode != 0:
            raise RuntimeError(f"secret-tool could not store the password: {stored.stderr}")
        return f"ScheduleFile={self.radicale.url()}\nCalendarUser={USER}\n"

    def make_daily_run_due(self):
        """The last daily run recorded as yesterday's, so that the next start runs it again."""
        yesterday = datetime.datetime.now(ZONE) - datetime.timedelta(days=1)
        with open(self.ini, encoding="utf-8") as f:
            text = f.read()
        text, count = re.subn(r"(?m)^BatchDateTime=.*$", f"BatchDateTime={yesterday:%Y/%m/%d %H:%M}", text)
        self.assertEqual(count, 1, text)
        with open(self.ini, "w", encoding="utf-8") as f:
            f.write(text)

    def saved_table(self):
        with open(os.path.join(self.work, "$$$_ScheduleSaveData.csv"), "rb") as f:
            data = f.read()
        return data[3:].decode("utf-8") if data.startswith(b"\xef\xbb\xbf") else data.decode("cp932")

    def test_reminders_from_a_caldav_calendar(self):
        address_for_log = f"http://127.0.0.1:{self.radicale.port}/…"
        program, out = self.launch(ARGS.bin)
        self.assertTrue(wait_for(lambda: self.smtp.messages(), 60), self.output(out))
        self.assertEqual(self.smtp.subjects(), [self.first], self.output(out))
        self.assertIn("カレンダーのパスワードはキーリングに保管します。", self.output(out))
        self.assertIn("日次処理　スケジュールファイル自動読み込み実行", self.output(out))
        program.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait(timeout=20), 0)

        # The next day's reading of the unchanged calendar: the appointment keeps its sent mark.
        # A reminder sent again would come in the tick of the daily run, before the sentinel's,
        # which is put into the calendar after it and read in on the update message.
        self.make_daily_run_due()
        program, out = self.launch(ARGS.bin)
        self.assertTrue(wait_for(lambda: "日次処理　スケジュールファイル自動読み込み実行" in self.output(out), 30),
                        self.output(out))
        sentinel_start = datetime.datetime.now(ZONE).replace(second=0, microsecond=0)
        self.assertEqual(self.radicale.put("sentinel", calendar_object("sentinel@tests", "確認用", sentinel_start)),
                         201)
        result = self.update("1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(wait_for(lambda: len(self.smtp.messages()) >= 2, 60), self.output(out))
        self.assertEqual(self.smtp.subjects(), [self.first, reminder_subject("確認用", sentinel_start)],
                         self.output(out))
        self.assertNotIn("読み込みに失敗しました", self.output(out))

        # The server gone: the update fails, the log says why, and the table stays.
        self.radicale.stop()
        result = self.update("1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(wait_for(lambda: f"スケジュールデータを読み込みに失敗しました。({address_for_log})"
                                 in self.output(out), 20), self.output(out))
        self.assertIn("カレンダーのサーバーに接続出来ません：", self.output(out))
        self.assertNotIn(PASSWORD, self.output(out))
        program.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait(timeout=20), 0)
        saved = self.saved_table()
        self.assertIn("定例会議", saved)
        self.assertIn("確認用", saved)
        self.assertEqual(len(self.smtp.messages()), 2)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--smtp-server", required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--radicale-server", required=True)
    parser.add_argument("--radicale", required=True)
    parser.add_argument("--htpasswd", required=True)
    ARGS, rest = parser.parse_known_args()
    headless_e2e.ARGS = ARGS
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
