# SPDX-License-Identifier: GPL-3.0-or-later
"""The real processes an end-to-end test starts: waiting on them, and ending them with the test."""
import subprocess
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


class Processes:
    """The processes a test started, ended (and their output files closed) when it ends."""

    def __init__(self):
        self.started = []

    def spawn(self, command, out, env, **options):
        """Starts `command` with both its output streams into `out` (a file, or subprocess.PIPE)."""
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=env, **options)
        self.started.append((process, out))
        return process

    def end(self):
        for process, out in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            if hasattr(out, "close"):
                out.close()
