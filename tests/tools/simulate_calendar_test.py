#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""yosmera-simulate over a week of an iCalendar file prints the reminders that an independent
reading of the mapping expects: the calendar is read here with python3-icalendar, its recurrences
expanded with dateutil, its times converted with pytz, and each alarm taken to a reminder kind by
the mapping of the README, with the moment the due search of the program gives that kind.

  simulate_calendar_test.py --simulate PROGRAM --calendar FILE.ics
"""
import argparse
import datetime
import os
import re
import subprocess
import sys
import tempfile
import unittest

import pytz
from dateutil import rrule
from icalendar import Calendar

ARGS = None
TOKYO = pytz.timezone("Asia/Tokyo")
DAILY_TIME = datetime.time(8, 0)  # DayScheduleTime=480
LOOK_AHEAD_DAYS = 62
FIRST_DAY = datetime.date(2024, 3, 10)  # a Sunday
LAST_DAY = datetime.date(2024, 3, 16)


def local(value):
    """A DTSTART or DTEND value as local wall-clock time: a zone converted, floating taken as it
    stands, a date at 00:00."""
    if not isinstance(value, datetime.datetime):
        return datetime.datetime.combine(value, datetime.time())
    if value.tzinfo is None:
        return value
    return value.astimezone(TOKYO).replace(tzinfo=None)


def expand(event, end):
    """The starts of the event up to about `end`, each in the event's own terms: the rule followed
    in the wall-clock time of the start's zone, RDATEs added and EXDATEs taken away."""
    start = event["DTSTART"].dt
    zone = getattr(start, "tzinfo", None)
    naive = start.replace(tzinfo=None) if zone is not None else start
    if not isinstance(naive, datetime.datetime):
        naive = datetime.datetime.combine(naive, datetime.time())
    starts = {naive}
    if "RRULE" in event:
        # A day beyond the end covers any zone's difference from local time.
        for moment in rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=naive, ignoretz=True):
            if moment > end + datetime.timedelta(days=1):
                break
            starts.add(moment)
    for name, add in (("RDATE", True), ("EXDATE", False)):
        values = event.get(name, [])
        for value in values if isinstance(values, list) else [values]:
            for entry in value.dts:
                moment = entry.dt
                moment = moment.replace(tzinfo=None) if getattr(moment, "tzinfo", None) is not None else moment
                (starts.add if add else starts.discard)(moment)
    return [zone.localize(s) if zone is not None and hasattr(zone, "localize") else s for s in sorted(starts)]


def reminders_of(event, start):
    """(due moment, tag) of each alarm of an occurrence starting at local `start`; alarms that no
    reminder kind holds are left out."""
    day_at = lambda days: datetime.datetime.combine(start.date() - datetime.timedelta(days=days), DAILY_TIME)
    found = []
    for alarm in event.walk("VALARM"):
        trigger = alarm["TRIGGER"]
        if trigger.params.get("RELATED", "START") != "START" or not isinstance(trigger.dt, datetime.timedelta):
            continue
        text = trigger.to_ical().decode()
        before = -trigger.dt
        if before < datetime.timedelta():
            continue
        if before == datetime.timedelta():
            found.append((start, "[予定日時＿]"))
        elif "T" not in text:
            days = before.days
            found.append((day_at(1), "[１日前＿＿]") if days == 1 else (day_at(days), "[日数前　% 2d]" % days))
        else:
            minutes = -(-int(before.total_seconds()) // 60)
            found.append((start - datetime.timedelta(minutes=minutes), "[時間前% 4d]" % minutes))
    return found


def expected_reminders(path):
    """(due, tag, appointment) of every reminder the week's appointments give, due up to the last
    day; a reminder due before the first day comes at its start."""
    with open(path, "rb") as source:
        calendar = Calendar.from_ical(source.read())
    first = datetime.datetime.combine(FIRST_DAY, datetime.time())
    end = datetime.datetime.combine(LAST_DAY + datetime.timedelta(days=LOOK_AHEAD_DAYS + 1), datetime.time())
    last = datetime.datetime.combine(LAST_DAY + datetime.timedelta(days=1), datetime.time())
    events = list(calendar.walk("VEVENT"))
    overridden = {(str(e["UID"]), local(e["RECURRENCE-ID"].dt)) for e in events if "RECURRENCE-ID" in e}
    found = []
    for event in events:
        if "RECURRENCE-ID" in event:
            starts = [event["DTSTART"].dt]
        else:
            starts = [s for s in expand(event, end) if (str(event["UID"]), local(s)) not in overridden]
        duration = event["DTEND"].dt - event["DTSTART"].dt if "DTEND" in event else None
        whole_day = not isinstance(event["DTSTART"].dt, datetime.datetime)
        for start in starts:
            begin = local(start)
            if not first <= begin < end or str(event.get("STATUS", "")) == "CANCELLED":
                continue
            end_text = "xx:xx" if whole_day or duration is None else local(start + duration).strftime("%H:%M")
            appointment = "%s-%s %s" % (begin.strftime("%Y/%m/%d %H:%M"), end_text, event["SUMMARY"])
            for due, tag in reminders_of(event, begin):
                if due < last:
                    found.append((max(due, first), tag, appointment))
    return sorted(found)


NOTICE = re.compile(r"^\d{4} (\d{4}/\d\d/\d\d \d\d:\d\d) (\[.*?\]) (.*)$")


class SimulateCalendarWeek(unittest.TestCase):
    def test_the_week_brings_the_reminders_the_calendar_holds(self):
        with tempfile.TemporaryDirectory() as home:
            settings = os.path.join(home, "config", "Orvanix")
            os.makedirs(settings)
            with open(os.path.join(settings, "yosmera.ini"), "w", encoding="utf-8") as f:
                f.write("[BaseSet]\nTempDir=%s\n[NoticeMathod]\nDayScheduleTime=480\n" % home)
            env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_CONFIG_DIRS=os.path.join(home, "none"), TZ="Asia/Tokyo", LC_ALL="C.UTF-8")
            result = subprocess.run([ARGS.simulate, "--from", FIRST_DAY.strftime("%Y/%m/%d"),
                                     "--to", LAST_DAY.strftime("%Y/%m/%d"), "--schedule", ARGS.calendar],
                                    env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        # The alarm relative to the end is the one the program cannot map; it says so.
        self.assertEqual(result.stderr, "通知に出来ないアラームを省きました 2024/03/16 10:00 After the end\n")

        sent = []
        for line in result.stdout.splitlines():
            match = NOTICE.match(line)
            if match:
                moment = datetime.datetime.strptime(match.group(1), "%Y/%m/%d %H:%M")
                sent.append((moment, match.group(2), match.group(3)))
        expected = expected_reminders(ARGS.calendar)
        self.assertGreaterEqual(len(expected), 8)
        # One reminder a minute at most: those due in the same minute come one after another.
        self.assertEqual(sorted((tag, appointment) for _, tag, appointment in sent),
                         sorted((tag, appointment) for _, tag, appointment in expected), result.stdout)
        for due, tag, appointment in expected:
            at = [moment for moment, t, a in sent if (t, a) == (tag, appointment)]
            self.assertTrue(any(due <= moment < due + datetime.timedelta(minutes=10) for moment in at),
                            "%s %s %s sent at %s" % (due, tag, appointment, at))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--simulate", required=True)
    parser.add_argument("--calendar", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
