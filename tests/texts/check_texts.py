#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text in Japanese that the windows show is marked with UiText(...), so that a translation
can later be added without touching the code around it. The check reads C++ sources and names
every string literal holding Japanese characters that is not the whole argument of UiText(...).
Adjacent literals ("a" "b") count as one text, as the compiler and xgettext join them.

check_texts.py SRC         checks every .h and .cpp of the windows' folders below SRC, naming
                           file and line
check_texts.py --self-test FIXTURE
                           checks a small tree and expects exactly its lines that end in the
                           comment "// unmarked" to be named
"""
import pathlib
import re
import sys

# Japanese in a literal: CJK punctuation, kana, kanji, full-width forms, and the circled and Roman
# numerals the data display uses.
# The folders of the windows, below src/.
FOLDERS = ["ui", "views"]

JAPANESE = re.compile("[\u2160-\u217f\u2460-\u24ff\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")

# Literals that are not texts of the windows, as (path below src/, text): lines written only to
# the log, which keeps its texts whatever the language of the windows.
ALLOWED = {
    ("views/settings/BaseSettingsModel.h", "基本設定完了"),
    ("views/settings/BaseSettingsModel.h", "ログイン時の起動を設定出来ませんでした。"),
    ("views/settings/MailSettingsModel.h", "通信設定完了"),
    ("views/settings/NoticeSettingsModel.h", "予定通知方法設定完了"),
}

# A string literal with its optional prefix (u8, L, u, U, R for raw).
LITERAL_START = re.compile(r'(?:u8|[LuU])?R?"')
MARKER_BEFORE = re.compile(r"(?<![A-Za-z0-9_])UiText\s*\(\s*$")


def literal_groups(source: str) -> list[list[tuple[int, int, str]]]:
    """The runs of adjacent string literals in `source`, each a list of its pieces as (start, end,
    text); comments and character literals are skipped."""
    groups: list[list[tuple[int, int, str]]] = []
    i = 0
    follows_literal = False  # only blanks and comments since the end of the last literal
    while i < len(source):
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = len(source) if i < 0 else i
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            i = len(source) if end < 0 else end + 2
            continue
        if c.isspace():
            i += 1
            continue
        start_match = LITERAL_START.match(source, i)
        if start_match and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            if start_match.group(0).endswith('R"'):
                delimiter_end = source.index("(", start_match.end())
                closing = ")" + source[start_match.end():delimiter_end] + '"'
                end = source.index(closing, delimiter_end) + len(closing)
                text = source[delimiter_end + 1:end - len(closing)]
            else:
                j = start_match.end()
                while source[j] != '"':
                    j += 2 if source[j] == "\\" else 1
                end = j + 1
                text = source[start_match.end():j]
            if follows_literal:
                groups[-1].append((i, end, text))
            else:
                groups.append([(i, end, text)])
            follows_literal = True
            i = end
            continue
        if c == "'" and not (i > 0 and source[i - 1].isalnum()):  # a character, not a digit separator
            j = i + 1
            while source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
        follows_literal = False
    return groups


def unmarked(source: str) -> list[tuple[int, str]]:
    """(line, text) of every Japanese literal in `source` that is not the argument of UiText; the
    line is that of its first piece in Japanese."""
    found = []
    for pieces in literal_groups(source):
        japanese = [piece for piece in pieces if JAPANESE.search(piece[2])]
        if not japanese:
            continue
        start, end = pieces[0][0], pieces[-1][1]
        marked = MARKER_BEFORE.search(source, 0, start) and source[end:].lstrip().startswith(")")
        if not marked:
            found.append((source.count("\n", 0, japanese[0][0]) + 1, "".join(piece[2] for piece in pieces)))
    return found


def problems(src: pathlib.Path) -> list[str]:
    found = []
    for path in sorted(path for folder in FOLDERS for path in (src / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        for line, text in unmarked(path.read_text(encoding="utf-8")):
            if (relative, text) not in ALLOWED:
                found.append(f"{path}:{line}: \"{text}\" is shown to the user but not marked with UiText(...)")
    return found


def self_test(fixture: pathlib.Path) -> int:
    expected = set()
    for path in sorted(path for path in fixture.rglob("*") if path.suffix in (".h", ".cpp")):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if line.rstrip().endswith("// unmarked"):
                expected.add(f"{path}:{number}")
    found = {problem.split(": ")[0] for problem in problems(fixture)}
    if not expected:
        print(f"self-test: {fixture} marks no unmarked line")
        return 1
    if found != expected:
        print("self-test: not named:", sorted(expected - found))
        print("self-test: named wrongly:", sorted(found - expected))
        return 1
    return 0


def main() -> int:
    if len(sys.argv) == 3 and sys.argv[1] == "--self-test":
        return self_test(pathlib.Path(sys.argv[2]))
    found = problems(pathlib.Path(sys.argv[1]))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
