# SPDX-License-Identifier: GPL-3.0-or-later
"""A Radicale CalDAV server on the loopback address for the calendar tests.

Runs the distribution's radicale in --folder with one user (htpasswd, apr1), makes the calendar
collections /<user>/calendar/ and /<user>/empty/ with MKCALENDAR and puts each event of the --put
files into the first with PUT, one resource per UID as a CalDAV client does. Then prints
"READY <port> <calendar path> <empty calendar path>", and stops Radicale when its standard input
closes.
"""
import argparse
import base64
import http.client
import os
import re
import subprocess
import sys

from icalendar import Calendar

MKCALENDAR = """<?xml version="1.0" encoding="utf-8"?>
<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
 <D:set><D:prop><D:displayname>Yosmera tests</D:displayname></D:prop></D:set>
</C:mkcalendar>
"""


def resources(path):
    """The calendar of `path` as one calendar object per UID, each with the file's time zones."""
    with open(path, "rb") as source:
        calendar = Calendar.from_ical(source.read())
    zones = [c for c in calendar.subcomponents if c.name == "VTIMEZONE"]
    by_uid = {}
    for component in calendar.subcomponents:
        if component.name == "VEVENT":
            by_uid.setdefault(str(component["UID"]), []).append(component)
    for uid, events in by_uid.items():
        resource = Calendar()
        resource.add("prodid", "-//Yosmera tests//python3-icalendar//EN")
        resource.add("version", "2.0")
        for component in zones + events:
            resource.add_component(component)
        yield re.sub(r"[^A-Za-z0-9]", "_", uid) + ".ics", resource.to_ical()


def request(port, auth, method, path, body, content_type):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    connection.request(method, path, body=body,
                       headers={"Authorization": auth, "Content-Type": content_type})
    response = connection.getresponse()
    response.read()
    connection.close()
    if response.status >= 300:
        sys.exit("%s %s: %d %s" % (method, path, response.status, response.reason))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--radicale", required=True)
    parser.add_argument("--htpasswd", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--put", action="append", default=[])
    args = parser.parse_args()

    users = os.path.join(args.folder, "users")
    subprocess.run([args.htpasswd, "-i", "-c", "-m", users, args.user], input=args.password.encode(),
                   check=True, stderr=subprocess.DEVNULL)
    config = os.path.join(args.folder, "config")
    with open(config, "w") as out:
        out.write("[server]\nhosts = 127.0.0.1:0\n"
                  "[auth]\ntype = htpasswd\nhtpasswd_filename = %s\nhtpasswd_encryption = md5\ndelay = 0\n"
                  "[storage]\nfilesystem_folder = %s\n"
                  "[rights]\ntype = owner_only\n"
                  "[logging]\nlevel = info\n" % (users, os.path.join(args.folder, "collections")))
    radicale = subprocess.Popen([args.radicale, "--config", config], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    port = None
    for line in radicale.stderr:
        found = re.search(r"Listening on '\[?127\.0\.0\.1\]?:(\d+)'", line)
        if found:
            port = int(found.group(1))
        if "Radicale server ready" in line:
            break
    if port is None:
        radicale.kill()
        sys.exit("radicale did not start")
    # Radicale's log is not read from here on; it must not fill the pipe.
    radicale.stderr.close()

    auth = "Basic " + base64.b64encode(("%s:%s" % (args.user, args.password)).encode()).decode()
    collection = "/%s/calendar/" % args.user
    empty = "/%s/empty/" % args.user
    for path in (collection, empty):
        request(port, auth, "MKCALENDAR", path, MKCALENDAR, "application/xml; charset=utf-8")
    for path in args.put:
        for name, body in resources(path):
            request(port, auth, "PUT", collection + name, body, "text/calendar; charset=utf-8")

    print("READY %d %s %s" % (port, collection, empty), flush=True)
    sys.stdin.read()
    radicale.terminate()
    radicale.wait()


if __name__ == "__main__":
    main()
