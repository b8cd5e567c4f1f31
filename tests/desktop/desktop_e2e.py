#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End to end: the desktop program under Xvfb with trayer as the notification area (Qt's XEmbed
icon). xdotool clicks the icon and chooses from its menu and the main window's buttons; each
window's text comes back through the clipboard. A reminder whose SMTP port is closed reaches dunst,
a real notification daemon on a private session bus, with and without the tray. Screenshots of
the windows are kept for a look by eye. Usage: tests/support/with_x_server.sh desktop_e2e.py
--program PATH --screenshots DIR [unittest options]; the X server is the one DISPLAY names."""
import argparse
import datetime
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from test_processes import Processes, wait_for
from collections import namedtuple

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--screenshots", required=True)
ARGS, rest = parser.parse_known_args()
sys.argv[1:] = rest

# Each tool, and the Debian package it comes from.
TOOLS = {"trayer": "trayer", "xdotool": "xdotool", "import": "imagemagick",
         "xwininfo": "x11-utils", "xprop": "x11-utils", "xclip": "xclip", "dbus-daemon": "dbus",
         "dunst": "dunst", "dunstctl": "dunst", "gdbus": "libglib2.0-bin"}
SKIPPED = 77  # ctest's SKIP_RETURN_CODE

HEADER = ("予定日付,開始時刻,終了時刻,件名,本文,予定日時,予定日,１日前,指定日数前,指定時間前,"
          "前日数,前時間,予備１,予備２,オプション設定,To,Cc,Bcc,備考\n")
WEEKDAYS = "月火水木金土日"  # date.weekday() counts from Monday
SAVED_COPY = "$$$_ScheduleSaveData.csv"
SAVED_FLAGS = SAVED_COPY + ".usSndFlag"
MAIN_TITLE = "Yosmera - スケジュール通知"
FAILING_SUBJECT = "閉じたポートの会議"
# A session bus of the test's own: no service is started on demand, so neither the user's keyring
# nor a notification daemon other than the test's own answers.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

Appointment = namedtuple("Appointment", "day start end subject")
# What xwininfo and xprop tell of a window; a window that is gone is unmapped and of size 0.
Window = namedtuple("Window", "viewable width height override_redirect tooltip")



def week_of(day):
    sunday = day - datetime.timedelta(days=(day.weekday() + 1) % 7)
    return sunday, sunday + datetime.timedelta(days=6)


class DesktopEndToEnd(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.processes = Processes()
        self.addCleanup(self.processes.end)
        self.shots = ARGS.screenshots
        os.makedirs(self.shots, exist_ok=True)
        if os.path.exists(os.path.join(self.shots, "failure.png")):
            os.remove(os.path.join(self.shots, "failure.png"))
        root = self.tmp.name
        # No session bus: Qt then embeds its icon into the XEmbed tray.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY")}

        self.work = os.path.join(root, "work")
        os.makedirs(self.work)
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        self.env.update(HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_RUNTIME_DIR=runtime,
                        LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
        self.write_schedule(root)
        settings = os.path.join(root, "config", "Orvanix")
        os.makedirs(settings)
        with open(os.path.join(settings, "yosmera.ini"), "w", encoding="utf-8") as f:
            f.write("[BaseSet]\n"
                    f"ScheduleFile={os.path.join(root, 'schedule.csv')}\nTempDir={self.work}\n"
                    "PastDataCancel=0\nDataAutoRead=0\nAutoStart=2\nTempFileDelete=1\nQuickDispSchedule=0\n"
                    "[MailComSet]\nFromAddress=me@example.jp\n")

    def start_tray(self):
        """Starts trayer and waits for its panel. A trayer that ends or shows nothing (it happened
        once in a full run) is started once more; its output is in the failure message."""
        log_path = os.path.join(self.tmp.name, "trayer.txt")
        for attempt in range(2):
            log = open(log_path, "w")
            tray = self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                               "--height", "24", "--SetDockType", "false"], log,
                              env=dict(self.env, NO_AT_BRIDGE="1"))
            if wait_for(lambda: self.search("--onlyvisible", "--class", "trayer") or tray.poll() is not None, 15) \
                    and tray.poll() is None:
                return
            if tray.poll() is None:
                tray.terminate()
                tray.wait(timeout=5)
        with open(log_path, encoding="utf-8", errors="replace") as output:
            self.fail(f"trayer did not show its panel (exit status {tray.poll()}): {output.read()}")

    def write_schedule(self, root):
        today = datetime.date.today()
        # Another day of this week, so the week's report lists more than the quick display.
        other = today + datetime.timedelta(days=1 if today.weekday() != 5 else -1)
        self.appointments = sorted([
            Appointment(today, "09:30", "10:00", "朝会 資料確認"),
            Appointment(today, "23:30", "23:45", "夜の点検"),
            Appointment(other, "14:00", "15:30", "週内の打合せ"),
        ])
        self.today = today
        # The reminder at the time of one appointment went out before (the settings' method, kind 1);
        # the restart shows that mark and the exit saves it again.
        self.sent = {"夜の点検": "0001"}
        lines = [f'{a.day:%Y/%m/%d},{a.start},{a.end},"{a.subject}","本文",0,0,0,0,0,0,0.00,,,00,,,,\n'
                 for a in self.appointments]
        for path in (os.path.join(root, "schedule.csv"), os.path.join(self.work, SAVED_COPY)):
            with open(path, "w", encoding="cp932", newline="\r\n") as f:
                f.write(HEADER + "".join(lines))
        with open(os.path.join(self.work, SAVED_FLAGS), "w", encoding="ascii", newline="\r\n") as f:
            f.write("".join(self.sent.get(a.subject, "0000") + "\n" for a in self.appointments))
        an_hour_ago = time.time() - 3600
        for name in (SAVED_COPY, SAVED_FLAGS):
            os.utime(os.path.join(self.work, name), (an_hour_ago, an_hour_ago))

    # Processes and X tools

    def spawn(self, command, out, **options):
        return self.processes.spawn(command, out, options.pop("env", self.env), **options)

    def tool(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=10)

    def search(self, *criteria):
        return self.tool("xdotool", "search", *criteria).stdout.split()

    def window(self, wid):
        info = {}
        for line in self.tool("xwininfo", "-id", wid).stdout.splitlines():
            key, separator, value = line.strip().partition(": ")
            if separator:
                info[key] = value.strip()
        kind = self.tool("xprop", "-id", wid, "_NET_WM_WINDOW_TYPE").stdout
        return Window(viewable=info.get("Map State") == "IsViewable",
                      width=int(info.get("Width", 0)), height=int(info.get("Height", 0)),
                      override_redirect=info.get("Override Redirect State") == "yes",
                      tooltip="TOOLTIP" in kind)

    def viewable(self, wid):
        return self.window(wid).viewable

    def titled(self, title):
        """The program's viewable window of exactly this title, or None."""
        for wid in self.search("--onlyvisible", "--name", f"^{title}$"):
            return wid
        return None

    def tray_icon(self):
        """The icon embedded in the tray: small, and no tooltip."""
        for wid in self.search("--onlyvisible", "--classname", "yosmera"):
            w = self.window(wid)
            if w.viewable and 0 < w.width <= 64 and 0 < w.height <= 64 and not w.tooltip:
                return wid
        return None

    def popup_menus(self):
        """The open menus: windows the toolkit places itself, larger than the icon, no tooltips."""
        menus = []
        for wid in self.search("--onlyvisible", "--classname", "yosmera"):
            w = self.window(wid)
            if w.viewable and w.override_redirect and w.width > 64 and not w.tooltip:
                menus.append(wid)
        return menus

    def expect(self, condition, seconds, what):
        """Waits for a condition; else fails with `what` (a text, or a function that gives it)."""
        if not wait_for(condition, seconds):
            self.screenshot("failure")
            self.fail(f"{what() if callable(what) else what}\n--- program output ---\n{self.output()}")

    def output(self):
        self.app_out.flush()
        with open(self.app_out.name, encoding="utf-8", errors="replace") as f:
            text = f.read()
        status = self.app.poll()
        return text + ("(still running)" if status is None else f"(ended with status {status})")

    def screenshot(self, name, wid="root"):
        time.sleep(0.3)  # let the toolkit finish painting what it just mapped
        self.tool("import", "-window", wid, os.path.join(self.shots, f"{name}.png"))

    def window_text(self, wid, first_line):
        """The whole text of the window's text area, copied to the clipboard with the keyboard."""
        text = ""

        def copied():
            nonlocal text
            self.tool("xdotool", "windowfocus", "--sync", wid)
            self.tool("xdotool", "key", "ctrl+a", "ctrl+c")
            text = self.tool("xclip", "-o", "-selection", "clipboard").stdout
            return text.startswith(first_line)

        self.expect(copied, 5, lambda: f"the window's text does not start with {first_line!r}: {text!r}")
        return text.splitlines()

    def tray_menu(self, *keys):
        """Opens the icon's menu and walks it with the entries' accelerator keys."""
        self.tool("xdotool", "mousemove", "--window", self.tray_icon(), "11", "11", "click", "3")
        for depth, key in enumerate(keys, start=1):
            self.expect(lambda: len(self.popup_menus()) == depth, 5, f"menu level {depth} did not open")
            self.tool("xdotool", "key", key)

    # The session

    def test_tray_icon_windows_second_start_and_exit(self):
        self.start_tray()
        main = self.start_program("yosmera")
        app = self.app
        self.screenshot("1-splash", main)
        self.expect(lambda: self.tray_icon() and not self.viewable(main), 15,
                    "the splash did not give way to the notification-area icon")
        self.screenshot("tray-stopped", self.tray_icon())

        self.check_quick_display()
        self.check_week_report()
        self.check_second_start_shows_main_window(main)
        self.check_file_panel_and_data_display(main)
        self.check_notice_settings(main)

        saved = {name: os.stat(os.path.join(self.work, name)).st_mtime_ns
                 for name in (SAVED_COPY, SAVED_FLAGS)}
        self.tray_menu("x")
        self.expect(lambda: app.poll() is not None, 10, "the program did not end after 終了(&X)")
        self.assertEqual(app.returncode, 0, self.output())
        for name, before in saved.items():
            self.assertGreater(os.stat(os.path.join(self.work, name)).st_mtime_ns, before, name)
        with open(os.path.join(self.work, SAVED_COPY), encoding="cp932") as f:
            copy = f.read()
        for a in self.appointments:
            self.assertIn(f'{a.day:%Y/%m/%d},{a.start},{a.end},"{a.subject}"', copy)
        with open(os.path.join(self.work, SAVED_FLAGS), "rb") as f:
            lines = f.read().split(b"\r\n")
        # One flag line per appointment, then the stamp line that ties the flags to their copy.
        self.assertEqual(lines[:-2], [self.sent.get(a.subject, "0000").encode() for a in self.appointments])
        self.assertRegex(lines[-2], rb"^#[0-9a-f]{16} %d$" % len(self.appointments))
        self.assertEqual(lines[-1], b"")

    def check_quick_display(self):
        self.tool("xdotool", "mousemove", "--window", self.tray_icon(), "11", "11", "click", "1")
        self.expect(lambda: self.titled("Yosmera - クイック表示"), 5, "a click on the icon showed no quick display")
        quick = self.titled("Yosmera - クイック表示")
        self.screenshot("2-quick-display", quick)
        title = f"今日の予定({self.today:%Y/%m/%d})"
        self.assertEqual(self.window_text(quick, title),
                         [title, "-" * 41] + [f"{a.start}-{a.end} {a.subject}"
                                              for a in self.appointments if a.day == self.today])

    def check_week_report(self):
        self.tray_menu("s")
        self.expect(lambda: len(self.popup_menus()) == 2, 5, "予定表示(&S) opened no sub-menu")
        self.screenshot("3-tray-menu")
        self.tool("xdotool", "key", "w")
        self.expect(lambda: self.titled("Yosmera - 予定表示"), 5, "今週の予定(&W) showed no report")
        report = self.titled("Yosmera - 予定表示")
        self.screenshot("4-report", report)
        sunday, saturday = week_of(self.today)
        title = f"今週の予定({sunday:%Y/%m/%d}-{saturday:%Y/%m/%d})"
        text = self.window_text(report, title)
        self.assertEqual(text[:4], [title] + [
            f"　{n:04d} {a.day:%Y/%m/%d}({WEEKDAYS[a.day.weekday()]}) {a.start}-{a.end} {a.subject}"
            for n, a in enumerate(self.appointments, start=1)])
        self.assertEqual(text.count("○件名"), len(self.appointments))
        self.tool("xdotool", "key", "Escape")
        self.expect(lambda: not self.titled("Yosmera - 予定表示"), 5, "Escape did not close the report")

    def check_second_start_shows_main_window(self, main):
        second = subprocess.run([ARGS.program], env=self.env, capture_output=True, text=True, timeout=20)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.expect(lambda: self.viewable(main), 5, "a second start did not show the main window")

    def check_file_panel_and_data_display(self, main):
        self.tool("xdotool", "windowfocus", "--sync", main)
        self.tool("xdotool", "key", "alt+f")
        self.screenshot("5-panel-file", main)
        self.tool("xdotool", "key", "alt+v")

        def opened():
            # The View panel fills the slots only after the button's click animation; until then Alt+D
            # matches no button.
            self.tool("xdotool", "key", "alt+d")
            return wait_for(lambda: self.titled("スケジュールデータ表示"), 0.5)

        self.expect(opened, 5, "表示(&V), slot 1 showed no data display")
        data = self.titled("スケジュールデータ表示")
        self.screenshot("6-data-display", data)
        lines = self.window_text(data, "0001 ")
        self.assertEqual(len(lines), len(self.appointments), lines)
        for n, (line, a) in enumerate(zip(lines, self.appointments), start=1):
            methods = "Ⅰ－－－－－" if a.subject in self.sent else "－－－－－－"
            self.assertTrue(line.startswith(f"{n:04d} {a.day:%Y/%m/%d} {a.start}-{a.end} {methods} 00 000 "
                                            f"{a.subject} "), line)
        self.tool("xdotool", "key", "Escape")
        self.expect(lambda: not self.titled("スケジュールデータ表示"), 5, "Escape did not close the data display")


    def check_notice_settings(self, main):
        self.tool("xdotool", "windowfocus", "--sync", main)
        self.tool("xdotool", "key", "alt+t")

        def opened():
            # As on the View panel, the Tools slots are filled only after the button's click animation.
            self.tool("xdotool", "key", "alt+a")
            return wait_for(lambda: self.titled("通知方法設定"), 0.5)

        self.expect(opened, 5, "ツール(&T), slot 3 showed no notice settings")
        self.screenshot("7-notice-settings", self.titled("通知方法設定"))
        self.tool("xdotool", "key", "Escape")
        self.expect(lambda: not self.titled("通知方法設定"), 5, "Escape did not close the notice settings")

    # A reminder that cannot be delivered

    def start_session_bus_with_notifications(self):
        config = os.path.join(self.tmp.name, "session.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(BUS_CONFIG)
        bus = subprocess.Popen(["dbus-daemon", "--config-file", config, "--nofork", "--print-address"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=self.env)
        self.processes.started.append((bus, bus.stdout))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.spawn(["dunst", "-config", "/dev/null"], open(os.path.join(self.tmp.name, "dunst.txt"), "w"))
        waited = self.tool("gdbus", "wait", "--session", "--timeout", "8", "org.freedesktop.Notifications")
        self.assertEqual(waited.returncode, 0, "dunst did not take the notification service's name")

    def prepare_failing_reminder(self):
        """An appointment whose reminder is due now, an SMTP port that refuses connections, and the
        program set to ask whether to start."""
        closed = socket.socket()
        closed.bind(("127.0.0.1", 0))  # bound and never listening: every connection is refused
        self.addCleanup(closed.close)
        now = datetime.datetime.now().replace(second=0, microsecond=0)
        line = f'{now:%Y/%m/%d},{now:%H:%M},{now:%H:%M},"{FAILING_SUBJECT}","本文",1,0,0,0,0,0,0.00,,,00,,,,\n'
        with open(os.path.join(self.work, SAVED_COPY), "w", encoding="cp932", newline="\r\n") as f:
            f.write(HEADER + line)
        with open(os.path.join(self.work, SAVED_FLAGS), "w", encoding="ascii", newline="\r\n") as f:
            f.write("0000\n")
        with open(os.path.join(self.tmp.name, "config", "Orvanix", "yosmera.ini"), "w", encoding="utf-8") as f:
            f.write(f"[BaseSet]\nTempDir={self.work}\nPastDataCancel=0\nDataAutoRead=0\nAutoStart=0\n"
                    "TempFileDelete=1\n"
                    "[MailComSet]\nFromAddress=me@example.jp\nUseSmtpServer=1\nSmtpServer=127.0.0.1\n"
                    f"SmtpServerPort={closed.getsockname()[1]}\n"
                    "[NoticeMathod]\nToAddress=me@example.jp\n"
                    f"[ScheduleControl]\nBatchDateTime={now:%Y/%m/%d %H:%M}\n")
        return now

    def answer_start_question(self):
        self.expect(lambda: self.titled("Yosmera"), 15, "the start question did not come")
        box = self.titled("Yosmera")
        self.tool("xdotool", "windowfocus", "--sync", box)
        self.tool("xdotool", "key", "Return")

    def shown_notices(self):
        """The notices dunst shows, closed so that its history lists them: (summary, body) pairs."""
        self.tool("dunstctl", "close-all")
        history = json.loads(self.tool("dunstctl", "history").stdout)["data"][0]
        return [(n["summary"]["data"], n["body"]["data"]) for n in history]

    def expect_failure_notice(self, when, shot):
        self.expect(lambda: self.tool("dunstctl", "count", "displayed").stdout.strip() != "0", 30,
                    "no desktop notification came for the failed reminder")
        self.screenshot(shot)
        notices = self.shown_notices()
        self.assertEqual(len(notices), 1, notices)
        summary, body = notices[0]
        self.assertEqual(summary, "スケジュールの送信に失敗しました")
        self.assertTrue(body.startswith(f"{when:%m/%d %H:%M} {FAILING_SUBJECT}\n"), body)
        self.assertIn("再送信します", body)

    def test_failed_reminder_without_tray_reaches_the_notification_service(self):
        self.start_session_bus_with_notifications()
        when = self.prepare_failing_reminder()
        self.start_program("failing")
        self.answer_start_question()
        self.expect_failure_notice(when, "10-failure-notice-without-tray")

    def test_failed_reminder_with_tray_marks_the_icon(self):
        self.start_tray()
        self.start_session_bus_with_notifications()
        when = self.prepare_failing_reminder()
        self.start_program("failing")
        self.answer_start_question()
        self.expect(lambda: self.tray_icon(), 15, "no notification-area icon")
        self.screenshot("tray-running", self.tray_icon())
        self.expect_failure_notice(when, "11-failure-notice-with-tray")
        icon = self.tray_icon()
        self.screenshot("tray-failed", icon)
        self.tool("xdotool", "mousemove", "--window", icon, "11", "11")
        self.expect(lambda: any(self.window(w).tooltip for w in self.search("--onlyvisible", "--classname", "yosmera")),
                    10, "hovering over the icon showed no tooltip")
        self.screenshot("12-tray-tooltip")
        self.tool("xdotool", "click", "1")  # seen: the quick display opens, the mark goes
        self.expect(lambda: self.titled("Yosmera - クイック表示"), 5, "a click on the icon showed no quick display")
        self.screenshot("tray-seen", self.tray_icon())
        self.check_test_mail_box()

    def check_test_mail_box(self):
        """The test mail against the same closed port ends in a box that says why."""
        self.tool("xdotool", "mousemove", "--window", self.tray_icon(), "11", "11", "click", "3")
        self.expect(lambda: len(self.popup_menus()) == 1, 5, "the icon's menu did not open")
        self.tool("xdotool", "key", "o")
        self.expect(lambda: self.titled(MAIN_TITLE), 5, "スケジュール通知を開く(&O) showed no main window")
        main = self.titled(MAIN_TITLE)
        # While notification runs, 停止(&T) shares Alt+T with ツール(&T): the button is clicked.
        self.tool("xdotool", "mousemove", "--window", main, "309", "21", "click", "1")

        def opened():
            self.tool("xdotool", "windowfocus", "--sync", main)
            self.tool("xdotool", "key", "alt+c")
            return wait_for(lambda: self.titled("通信設定"), 0.5)

        self.expect(opened, 5, "ツール(&T), 通信設定(&C) showed no mail settings")
        settings = self.titled("通信設定")
        # メールテスト has no access key: it is the first button of the bottom row, at the left.
        height = self.window(settings).height
        self.tool("xdotool", "mousemove", "--window", settings, "40", str(height - 22), "click", "1")
        self.expect(lambda: self.titled("Yosmera"), 5, "the test mail asked nothing")
        question = self.titled("Yosmera")
        self.tool("xdotool", "windowfocus", "--sync", question)
        self.tool("xdotool", "key", "Return")
        self.expect(lambda: self.titled("Yosmera") not in (None, question), 20, "the test mail's end showed no box")
        self.screenshot("13-test-mail-refused", self.titled("Yosmera"))

    # Desktop conventions

    def set_start_option(self, value):
        """Rewrites the settings' start option (0 asks at start, 2 waits for the user)."""
        path = os.path.join(self.env["XDG_CONFIG_HOME"], "Orvanix", "yosmera.ini")
        with open(path, encoding="utf-8") as f:
            lines = [f"AutoStart={value}" if line.startswith("AutoStart=") else line for line in f.read().split("\n")]
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))

    def start_program(self, name):
        self.app_out = open(os.path.join(self.tmp.name, f"{name}.txt"), "w+", encoding="utf-8")
        self.app = self.spawn([ARGS.program], self.app_out)
        self.expect(lambda: self.titled(MAIN_TITLE), 10, "the splash did not show")
        return self.titled(MAIN_TITLE)

    def geometry(self, wid):
        info = self.tool("xdotool", "getwindowgeometry", wid).stdout
        position = info.split("Position: ")[1].split(" ")[0]
        size = info.split("Geometry: ")[1].split()[0]
        return tuple(map(int, position.split(","))), tuple(map(int, size.split("x")))

    def test_places_keys_translations_and_the_tray_beside_a_dialog(self):
        self.start_tray()
        # The help opens through the desktop's URL handler; a stand-in records what it was given.
        bin_dir = os.path.join(self.tmp.name, "bin")
        os.makedirs(bin_dir)
        opened = os.path.join(self.tmp.name, "opened.txt")
        with open(os.path.join(bin_dir, "xdg-open"), "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{opened}"\n')
        os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
        self.env["PATH"] = bin_dir + os.pathsep + self.env["PATH"]

        # The start question is a dialog of the main window: the tray menu still opens and ends
        # the program.
        self.set_start_option(0)
        self.start_program("asked")
        self.expect(lambda: self.titled("Yosmera"), 15, "the start question did not show")
        with open(f"/proc/{self.app.pid}/maps", encoding="utf-8") as f:
            self.assertIn("qtbase_ja.qm", f.read(), "Qt's own texts are not in Japanese")
        self.expect(lambda: self.tray_icon(), 15, "no notification-area icon beside the start question")
        self.screenshot("8-start-question")
        self.tray_menu("x")
        self.expect(lambda: self.app.poll() is not None, 10, "終了(&X) did not end the program beside a dialog")
        self.assertEqual(self.app.returncode, 0, self.output())

        # A panel moved and resized comes back there after Ctrl+Q; F1 opens the help.
        self.set_start_option(2)
        main = self.start_program("moved")
        self.expect(lambda: not self.viewable(main), 15, "the splash did not end")
        self.tool("xdotool", "mousemove", "--window", self.tray_icon(), "11", "11", "click", "3")
        self.expect(lambda: len(self.popup_menus()) == 1, 5, "the tray menu did not open")
        self.tool("xdotool", "key", "o")
        self.expect(lambda: self.viewable(main), 5, "スケジュール通知を開く(&O) did not show the panel")
        self.tool("xdotool", "windowmove", "--sync", main, "210", "160")
        self.tool("xdotool", "windowsize", "--sync", main, "720", "460")
        self.tool("xdotool", "windowfocus", "--sync", main)
        self.tool("xdotool", "key", "F1")
        self.expect(lambda: os.path.exists(opened), 5, "F1 did not open the help")
        with open(opened, encoding="utf-8") as f:
            self.assertTrue(f.read().strip().endswith("yosmera.html"))
        self.tool("xdotool", "windowfocus", "--sync", main)
        self.tool("xdotool", "key", "ctrl+q")
        self.expect(lambda: self.app.poll() is not None, 10, "Ctrl+Q did not end the program")
        self.assertEqual(self.app.returncode, 0, self.output())

        main = self.start_program("restored")
        self.assertEqual(self.geometry(main), ((210, 160), (720, 460)))
        self.screenshot("9-restored-panel")

if __name__ == "__main__":
    missing = sorted({package for tool, package in TOOLS.items() if not shutil.which(tool)})
    if missing:
        print("skipped: the desktop test needs the packages " + " ".join(missing))
        sys.exit(SKIPPED)
    unittest.main()
