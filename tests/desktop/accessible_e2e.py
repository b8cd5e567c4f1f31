#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End to end through the accessibility bus, as a screen reader meets the program: the desktop
program on X (Xvfb) or on Wayland (weston's headless backend), with no notification area. AT-SPI
finds its windows and checks that each window, text view and status label has a name and a role;
it presses the panel's buttons to open every dialog and closes each with its own button (whose
Japanese names show that Qt's own texts are translated), and ends the program with the panel's
終了 button. Screenshots of each window are kept. Runs inside a private session bus.
Usage: dbus-run-session -- accessible_e2e.py --program PATH --platform xcb|wayland --screenshots DIR
On xcb the display comes from DISPLAY (tests/support/with_x_server.sh); on wayland the test starts weston itself."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from test_processes import Processes, wait_for

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--platform", choices=("xcb", "wayland"), required=True)
parser.add_argument("--screenshots", required=True)
ARGS, rest = parser.parse_known_args()
sys.argv[1:] = rest

SKIPPED = 77  # ctest's SKIP_RETURN_CODE
MAIN_TITLE = "Yosmera - スケジュール通知"
# Each top button of the panel and the slots under it that open a window of their own.
DIALOGS = [
    ("ファイル(F)", "新規ファイルを開く(X)"),
    ("ファイル(F)", "メール送信(M)"),
    ("表示(V)", "スケジュール表示(D)"),
    ("ツール(T)", "基本設定(B)"),
    ("ツール(T)", "通信設定(C)"),
    ("ツール(T)", "予定通知方法設定(A)"),
    ("ツール(T)", "スケジュールテスト(K)"),
    ("ヘルプ(H)", "バージョン情報(A)"),
]
# The buttons that close a dialog without changing anything, in the order they are tried.
CLOSERS = ("キャンセル", "閉じる", "OK")



def walk(accessible, depth=0):
    """The accessible and everything under it; menus and lists are not expanded beyond 12 levels."""
    if accessible is None or depth > 12:
        return
    yield accessible
    for i in range(accessible.childCount):
        yield from walk(accessible.getChildAtIndex(i), depth + 1)


class AccessibleEndToEnd(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.processes = Processes()
        self.addCleanup(self.processes.end)
        self.shots = os.path.join(ARGS.screenshots, ARGS.platform)
        os.makedirs(self.shots, exist_ok=True)
        root = self.tmp.name
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        work = os.path.join(root, "work")
        os.makedirs(work)
        self.env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"),
                        XDG_RUNTIME_DIR=runtime, LANG="ja_JP.UTF-8", LC_ALL="C.UTF-8",
                        QT_QPA_PLATFORM=ARGS.platform, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.env.pop("NO_AT_BRIDGE", None)
        settings = os.path.join(root, "config", "Orvanix")
        os.makedirs(settings)
        with open(os.path.join(settings, "yosmera.ini"), "w", encoding="utf-8") as f:
            f.write(f"[BaseSet]\nScheduleFile={os.path.join(root, 'none.csv')}\nTempDir={work}\nAutoStart=2\n"
                    "[MailComSet]\nFromAddress=me@example.jp\n")
        if ARGS.platform == "wayland":
            self.start_weston(runtime)
        else:
            self.env.pop("WAYLAND_DISPLAY", None)

    def start_weston(self, runtime):
        socket = "yosmera-test"
        log = open(os.path.join(self.tmp.name, "weston.txt"), "w")
        # --debug lets weston-screenshooter take pictures; pixman draws without a GPU.
        self.spawn(["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
                    "--idle-time=0", "--width=1024", "--height=768", "--debug"], log)
        self.assertTrue(wait_for(lambda: os.path.exists(os.path.join(runtime, socket)), 15),
                        "weston did not open its socket")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env.pop("DISPLAY", None)

    def spawn(self, command, out):
        return self.processes.spawn(command, out, self.env)

    def screenshot(self, name):
        time.sleep(0.5)  # let the toolkit finish painting what it just mapped
        target = os.path.join(self.shots, f"{name}.png")
        if ARGS.platform == "xcb":
            subprocess.run(["import", "-window", "root", target], env=self.env, timeout=20)
            return
        before = set(os.listdir(self.tmp.name))
        subprocess.run(["weston-screenshooter"], cwd=self.tmp.name, env=self.env, timeout=20,
                       capture_output=True)
        taken = [n for n in set(os.listdir(self.tmp.name)) - before if n.endswith(".png")]
        if taken:
            shutil.move(os.path.join(self.tmp.name, taken[0]), target)

    def output(self):
        self.app_out.flush()
        with open(self.app_out.name, encoding="utf-8", errors="replace") as f:
            return f.read()

    def expect(self, condition, seconds, what):
        found = wait_for(condition, seconds)
        if not found:
            self.screenshot("failure")
            self.fail(f"{what}\n--- program output ---\n{self.output()}")
        return found

    # The program's accessible tree

    def application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "yosmera":
                return app
        return None

    def windows(self):
        app = self.application()
        return [app.getChildAtIndex(i) for i in range(app.childCount)] if app else []

    def window(self, title):
        for window in self.windows():
            if window is not None and window.name == title and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        return None

    def named(self, root, name, role=None):
        for accessible in walk(root):
            if accessible.name == name and (role is None or accessible.getRole() == role) \
                    and accessible.getState().contains(pyatspi.STATE_SHOWING):
                return accessible
        return None

    def press(self, accessible):
        action = accessible.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Press":
                action.doAction(i)
                return
        self.fail(f"{accessible.name} cannot be pressed")

    def assert_named_texts(self, window, names):
        texts = {a.name for a in walk(window) if a.getRole() == pyatspi.ROLE_TEXT}
        for name in names:
            self.assertIn(name, texts, f"{window.name}: no text view named {name}")

    # The session

    def test_every_window_is_named_and_every_dialog_opens_and_closes(self):
        self.app_out = open(os.path.join(self.tmp.name, "yosmera.txt"), "w+", encoding="utf-8")
        self.app = self.spawn([ARGS.program], self.app_out)
        main = self.expect(lambda: self.window(MAIN_TITLE), 20, "the main window did not appear on the bus")
        self.assertEqual(main.getRole(), pyatspi.ROLE_FRAME)
        self.screenshot("1-splash")
        self.expect(lambda: self.named(main, "ファイル(F)", pyatspi.ROLE_PUSH_BUTTON), 15,
                    "the splash did not give way to the panel")
        for label in ("動作状態", "メール送信状態", "予定データ状態"):
            status = self.named(main, label)
            self.assertIsNotNone(status, f"no status label named {label}")
            self.assertEqual(status.getRole(), pyatspi.ROLE_LABEL, label)
        self.assertIsNotNone(self.named(main, "スケジュールファイルを選ぶ(1)"), "the first steps are not shown")
        self.screenshot("2-panel-first-steps")

        for number, (top, slot) in enumerate(DIALOGS, start=3):
            self.open_and_close(main, top, slot, f"{number}-{slot.split('(')[0]}")

        self.press(self.named(main, "クイック表示(Q)"))
        quick = self.expect(lambda: self.window("Yosmera - クイック表示"), 10, "no quick display")
        self.assert_named_texts(quick, ("予定一覧", "最新のログ"))
        self.press(self.named(main, "ログ表示"))
        log = self.expect(lambda: self.window("Yosmera - ログ表示"), 10, "no log window")
        self.assert_named_texts(log, ("ログ",))
        self.screenshot("11-log")

        self.press(self.named(main, "終了"))
        self.expect(lambda: self.app.poll() is not None, 15, "終了 did not end the program")
        self.assertEqual(self.app.returncode, 0, self.output())

    def open_and_close(self, main, top, slot, shot):
        before = {w.name for w in self.windows() if w is not None}
        self.press(self.named(main, top, pyatspi.ROLE_PUSH_BUTTON))
        button = self.expect(lambda: self.named(main, slot, pyatspi.ROLE_PUSH_BUTTON), 10, f"{top}: no {slot}")
        self.press(button)

        def opened():
            for window in self.windows():
                if window is not None and window.name not in before and window.name \
                        and window.getState().contains(pyatspi.STATE_SHOWING):
                    return window
            return None

        dialog = self.expect(opened, 15, f"{slot} opened no window")
        self.assertIn(dialog.getRole(), (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME), dialog.name)
        self.screenshot(shot)
        buttons = {a.name for a in walk(dialog) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        if slot.startswith("新規ファイルを開く"):
            self.assertTrue(any(name.startswith("開く") for name in buttons),
                            f"the file chooser's buttons are not Japanese: {sorted(buttons)}")
        if slot.startswith("スケジュール表示"):
            self.assert_named_texts(dialog, ("スケジュールデータ",))
        closer = next((name for name in CLOSERS if name in buttons), None)
        self.assertIsNotNone(closer, f"{dialog.name}: no button closes it: {sorted(buttons)}")
        self.press(self.named(dialog, closer, pyatspi.ROLE_PUSH_BUTTON))
        self.expect(lambda: dialog.name not in {w.name for w in self.windows() if w is not None
                                                and w.getState().contains(pyatspi.STATE_SHOWING)},
                    10, f"{closer} did not close {dialog.name}")


if __name__ == "__main__":
    try:
        import pyatspi
    except ImportError:
        print("skipped: the accessibility test needs python3-pyatspi")
        sys.exit(SKIPPED)
    tools = {"xcb": ("import",), "wayland": ("weston", "weston-screenshooter")}[ARGS.platform]
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print("skipped: the accessibility test needs " + " ".join(missing))
        sys.exit(SKIPPED)
    unittest.main()
