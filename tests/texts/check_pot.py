#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs scripts/extract-texts.sh into OUT and checks the template it writes: texts of the windows
are in it, log lines are not.

check_pot.py SCRIPT OUT
"""
import pathlib
import re
import subprocess
import sys

SHOWN = [
    "スケジュール通知を開始しますか？",  # a question of the panel's start command
    "送信ポート番号(&T)",  # a label of the mail settings dialog
    "終了(&X)",  # an entry of the tray menu
    "%s は既に有ります。\\n\\n置き換えますか？",  # a question built with a format
    "通知方法　①：予定日時　②：予定日　③：１日前　④：指定日数前　⑤：指定時間前　個：通知方法個別\\n"
    "　　　　　　　　　　　　　　　　　　　　　　　　日：前日数　　　分：前時間（分）",  # joined pieces
]
LOGGED = [
    "スケジュール通知を開始しました",
    "基本設定完了",
    "スケジュールデータを上書き保存しました。。(%s)",
]

ENTRY = re.compile(r'^msgid ((?:"[^\n]*"\n)+)', re.MULTILINE)


def msgids(pot: str) -> set[str]:
    return {"".join(re.findall(r'^"(.*)"$', block, re.MULTILINE)) for block in ENTRY.findall(pot)}


def main() -> int:
    script, out = sys.argv[1:3]
    subprocess.run([script, out], check=True)
    found = msgids(pathlib.Path(out).read_text(encoding="utf-8"))
    problems = [f"missing from {out}: {text}" for text in SHOWN if text not in found]
    problems += [f"a log line in {out}: {text}" for text in LOGGED if text in found]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
