# SPDX-License-Identifier: GPL-3.0-or-later
"""An HTTP server on the loopback address for the calendar feed tests.

Listens on a port the system picks and prints "READY <port>" once it does; stops when its standard
input closes. Paths:
  /feed.ics         the --feed file, read at each request, with an ETag of its contents;
                    "If-None-Match" with that ETag gets 304
  /private.ics      the same behind Basic authentication with --user and --password
  /redirect/<n>     a redirect to /redirect/<n-1>, and /redirect/0 to /feed.ics
  /to-http/<port>   a redirect to http://127.0.0.1:<port>/feed.ics
  /large            kMaxCalendarBytes + 1 bytes, sent without a length
  /large-announced  the same with its length announced
Other paths get 404; methods other than GET get 501, as from a plain web server.
"""
import argparse
import base64
import hashlib
import http.server
import ssl
import sys
import threading

TOO_LARGE = 10 * 1024 * 1024 + 1


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_feed(self):
        with open(self.server.feed, "rb") as feed:
            body = feed.read()
        etag = '"%s"' % hashlib.sha1(body).hexdigest()
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_body(200, body, [("Content-Type", "text/calendar; charset=utf-8"), ("ETag", etag)])

    def authorized(self):
        expected = base64.b64encode(("%s:%s" % (self.server.user, self.server.password)).encode()).decode()
        return self.headers.get("Authorization") == "Basic " + expected

    def do_GET(self):
        if self.path == "/feed.ics":
            self.send_feed()
        elif self.path == "/private.ics":
            if self.authorized():
                self.send_feed()
            else:
                self.send_body(401, b"", [("WWW-Authenticate", 'Basic realm="calendar"')])
        elif self.path.startswith("/redirect/"):
            left = int(self.path[len("/redirect/"):])
            target = "/feed.ics" if left == 0 else "/redirect/%d" % (left - 1)
            self.send_body(302, b"", [("Location", target)])
        elif self.path.startswith("/to-http/"):
            target = "http://127.0.0.1:%d/feed.ics" % int(self.path[len("/to-http/"):])
            self.send_body(302, b"", [("Location", target)])
        elif self.path == "/large":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b"X" * 65536
            left = TOO_LARGE
            try:
                while left > 0:
                    piece = chunk[:min(left, len(chunk))]
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                    left -= len(piece)
                self.wfile.write(b"0\r\n\r\n")
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif self.path == "/large-announced":
            self.send_response(200)
            self.send_header("Content-Length", str(TOO_LARGE))
            self.end_headers()
            try:
                self.wfile.write(b"X" * TOO_LARGE)
            except (BrokenPipeError, ConnectionResetError):
                pass
        else:
            self.send_body(404, b"")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--feed", required=True)
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.feed = args.feed
    server.user = args.user
    server.password = args.password
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("READY %d" % server.server_address[1], flush=True)
    sys.stdin.read()  # the serving threads end with the process


if __name__ == "__main__":
    main()
