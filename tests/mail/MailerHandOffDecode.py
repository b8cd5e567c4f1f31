# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a mailto: URL with the standard library's URL parser, as a mail program would.

Prints each part as a NUL-terminated name and value: "to" for each address before the "?",
then each header field in order, with the addresses of cc and bcc one by one.
"""
import sys
from urllib.parse import parse_qsl, unquote, urlsplit


def main():
    parts = urlsplit(sys.argv[1])
    if parts.scheme != "mailto" or parts.fragment:
        sys.exit("not a plain mailto: URL: " + sys.argv[1])
    pairs = [("to", unquote(a, errors="strict")) for a in parts.path.split(",") if parts.path]
    for name, value in parse_qsl(parts.query, keep_blank_values=True, strict_parsing=True,
                                 errors="strict"):
        if name in ("cc", "bcc"):
            pairs += [(name, address) for address in value.split(",")]
        else:
            pairs.append((name, value))
    out = sys.stdout.buffer
    for name, value in pairs:
        out.write(name.encode() + b"\0" + value.encode() + b"\0")


main()
