# SPDX-License-Identifier: GPL-3.0-or-later
"""Waiting on real processes in the end-to-end tests."""
import time


def wait_for(condition, seconds):
    """Polls a condition of a real process until it holds or the deadline passes; returns what
    the condition last gave."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return condition()
