# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an iCalendar file with python3-icalendar and prints each VEVENT on one line:
DTSTART|DTEND|SUMMARY|STATUS|ACTION:trigger seconds,...|ROLE:address,... (the alarms' attendees,
each once), with "-" for what is missing. Exits with an error when the file does not parse."""
import sys

from icalendar import Calendar


def main():
    with open(sys.argv[1], "rb") as source:
        calendar = Calendar.from_ical(source.read())
    for event in calendar.walk("VEVENT"):
        alarms = []
        attendees = []
        for alarm in event.walk("VALARM"):
            alarms.append("%s:%d" % (alarm["ACTION"], int(alarm["TRIGGER"].dt.total_seconds())))
            found = alarm.get("ATTENDEE", [])
            for attendee in found if isinstance(found, list) else [found]:
                entry = "%s:%s" % (attendee.params.get("ROLE", ""), str(attendee)[len("mailto:"):])
                if entry not in attendees:
                    attendees.append(entry)
        end = event.get("DTEND")
        print("|".join([event["DTSTART"].dt.isoformat(), end.dt.isoformat() if end else "-", str(event["SUMMARY"]),
                        str(event.get("STATUS", "-")), ",".join(alarms), ",".join(attendees)]))


if __name__ == "__main__":
    main()
