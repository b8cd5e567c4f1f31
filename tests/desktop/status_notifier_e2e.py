#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End to end: the desktop program where the notification area speaks StatusNotifierItem (as on
KDE Plasma, or GNOME with the AppIndicator extension). A stand-in watcher on a private session bus
records the item the program registers; the test reads its properties, calls Activate (the quick
display opens) and ContextMenu, and ends the program through the item's exported menu.
Usage: tests/support/with_x_server.sh dbus-run-session -- status_notifier_e2e.py --program PATH --screenshots DIR"""
import argparse
import os
import select
import shutil
import subprocess
import sys
import tempfile
import unittest

from test_processes import Processes, wait_for

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--screenshots", required=True)
ARGS, rest = parser.parse_known_args()
sys.argv[1:] = rest

SKIPPED = 77  # ctest's SKIP_RETURN_CODE
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
HEADER = ("予定日付,開始時刻,終了時刻,件名,本文,予定日時,予定日,１日前,指定日数前,指定時間前,"
          "前日数,前時間,予備１,予備２,オプション設定,To,Cc,Bcc,備考\n")



def menu_labels(layout, found=None):
    """Every entry of a dbusmenu layout (id, properties, children) as label -> id."""
    found = {} if found is None else found
    entry_id, properties, children = layout
    if "label" in properties:
        found[str(properties["label"])] = int(entry_id)
    for child in children:
        menu_labels(child, found)
    return found


class StatusNotifierEndToEnd(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.processes = Processes()
        self.addCleanup(self.processes.end)
        os.makedirs(ARGS.screenshots, exist_ok=True)
        root = self.tmp.name
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        work = os.path.join(root, "work")
        os.makedirs(work)
        schedule = os.path.join(root, "schedule.csv")
        with open(schedule, "w", encoding="cp932", newline="\r\n") as f:
            f.write(HEADER)
        settings = os.path.join(root, "config", "Orvanix")
        os.makedirs(settings)
        with open(os.path.join(settings, "yosmera.ini"), "w", encoding="utf-8") as f:
            f.write(f"[BaseSet]\nScheduleFile={schedule}\nTempDir={work}\nAutoStart=2\n"
                    "[MailComSet]\nFromAddress=me@example.jp\n")
        self.env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"),
                        XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)

    def spawn(self, command, out):
        return self.processes.spawn(command, out, self.env, text=True)

    def read_line(self, process, seconds):
        """The next line the process prints, or '' when it prints none in time."""
        ready, _, _ = select.select([process.stdout], [], [], seconds)
        return process.stdout.readline().strip() if ready else ""

    def visible_window(self, title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=self.env,
                               capture_output=True, text=True, timeout=10)
        return found.stdout.split()

    def test_the_item_registers_opens_the_quick_display_and_its_menu_ends_the_program(self):
        watcher = self.spawn([sys.executable, os.path.join(os.path.dirname(__file__), "status_notifier_watcher.py")],
                             subprocess.PIPE)
        self.assertEqual(self.read_line(watcher, 10), "ready")
        app_out = open(os.path.join(self.tmp.name, "yosmera.txt"), "w+", encoding="utf-8")
        self.addCleanup(app_out.close)
        app = self.spawn([ARGS.program], app_out)

        service = self.read_line(watcher, 20)
        self.assertTrue(service, "the program registered no StatusNotifierItem")
        bus = dbus.SessionBus()
        name, _, path = service.partition("/")
        item = bus.get_object(name, "/" + path if path else "/StatusNotifierItem")
        properties = dbus.Interface(item, "org.freedesktop.DBus.Properties")
        self.assertEqual(str(properties.Get(ITEM, "Status")), "Active")
        self.assertIn("スケジュール通知", str(properties.Get(ITEM, "ToolTip")[2]))
        # The splash gives way to the item, as it gives way to an XEmbed icon.
        self.assertTrue(wait_for(lambda: not self.visible_window("Yosmera - スケジュール通知"), 15),
                        "the main window stayed after the splash")

        dbus.Interface(item, ITEM).Activate(0, 0)
        self.assertTrue(wait_for(lambda: self.visible_window("Yosmera - クイック表示"), 10),
                        "Activate did not open the quick display")
        subprocess.run(["import", "-window", "root", os.path.join(ARGS.screenshots, "activated.png")],
                       env=self.env, timeout=20)
        dbus.Interface(item, ITEM).ContextMenu(0, 0)

        menu = dbus.Interface(bus.get_object(name, properties.Get(ITEM, "Menu")), MENU)
        _, layout = menu.GetLayout(0, -1, [])
        labels = menu_labels(layout)
        exit_entry = next((entry for label, entry in labels.items() if label.startswith("終了")), None)
        self.assertIsNotNone(exit_entry, f"the menu has no 終了: {sorted(labels)}")
        self.assertTrue(any(label.startswith("ログ表示") for label in labels), sorted(labels))
        menu.Event(exit_entry, "clicked", dbus.String("", variant_level=1), dbus.UInt32(0))
        self.assertTrue(wait_for(lambda: app.poll() is not None, 15), "終了 in the item's menu did not end the program")
        app_out.seek(0)
        self.assertEqual(app.returncode, 0, app_out.read())


if __name__ == "__main__":
    try:
        import dbus
    except ImportError:
        print("skipped: the StatusNotifierItem test needs python3-dbus")
        sys.exit(SKIPPED)
    missing = [tool for tool in ("xdotool", "import") if not shutil.which(tool)]
    if missing:
        print("skipped: the StatusNotifierItem test needs " + " ".join(missing))
        sys.exit(SKIPPED)
    unittest.main()
