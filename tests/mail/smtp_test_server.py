# SPDX-License-Identifier: GPL-3.0-or-later
"""An SMTP server on the loopback address for the mail tests.

Listens on a port the system picks and prints "READY <port>" once it does, stores every accepted
message decoded by the standard mail parser into its own numbered folder under --out (which
appears complete), and stops when its standard input closes. It can refuse a recipient, defer
messages, or go silent once a message has come.
"""
import argparse
import email
import email.policy
import logging
import os
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def addresses(header):
    return "".join(a.addr_spec + "\n" for a in header.addresses) if header else ""


class Store:
    def __init__(self, out, rejected, deferred, cut):
        self.out = out
        self.rejected = rejected
        self.deferred = deferred
        self.cut = cut
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address == self.rejected:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.deferred > 0:
            self.deferred -= 1
            return "451 4.3.0 Try again later"
        self.count += 1
        folder = os.path.join(self.out, "%d.part" % self.count)
        os.makedirs(folder)
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        sender = message["from"].addresses[0]
        write(folder, "raw", raw)
        write(folder, "envelope_from", envelope.mail_from)
        write(folder, "envelope_to", "".join(r + "\n" for r in envelope.rcpt_tos))
        write(folder, "header_names", "".join(k + "\n" for k in message.keys()))
        write(folder, "from_name", sender.display_name)
        write(folder, "from_address", sender.addr_spec)
        write(folder, "to", addresses(message["to"]))
        write(folder, "cc", addresses(message["cc"]))
        write(folder, "subject", str(message["subject"]))
        write(folder, "body", message.get_body(("plain",)).get_content())
        for index, part in enumerate(message.iter_attachments()):
            write(folder, "attachment%d_name" % index, part.get_filename())
            write(folder, "attachment%d_data" % index, part.get_content())
        os.rename(folder, os.path.join(self.out, str(self.count)))
        return "250 Message accepted"


class CuttingSMTP(SMTP):
    """Closes the connection after the first line of the data while the handler's count of
    messages to cut lasts: the message never reaches its end."""

    async def smtp_DATA(self, arg):
        store = self.event_handler
        if store.cut > 0 and self.envelope.rcpt_tos and not arg:
            store.cut -= 1
            await self.push("354 End data with <CR><LF>.<CR><LF>")
            await self._reader.readuntil(b"\r\n")
            self.transport.close()
            return
        await super().smtp_DATA(arg)


class SystemPortController(Controller):
    """A controller on port 0: the system picks a free port, which no other process can take
    between the choice and the bind. The first connection goes to the port actually bound."""

    def _trigger_server(self):
        self.port = self.server.sockets[0].getsockname()[1]
        super()._trigger_server()

    def factory(self):
        return CuttingSMTP(self.handler, **self.SMTP_kwargs)


def main():
    # aiosmtpd warns on every login about an attribute it sets itself.
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--reject", help="a recipient refused with 550")
    parser.add_argument("--defer", type=int, default=0,
                        help="how many messages are refused at their end with 451 first")
    parser.add_argument("--cut", type=int, default=0,
                        help="how many messages are cut off in the middle of their data first")
    args = parser.parse_args()

    options = {}
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        options.update(tls_context=context, require_starttls=True)
    if args.user:
        def authenticate(server, session, envelope, mechanism, auth_data):
            ok = (auth_data.login.decode() == args.user
                  and auth_data.password.decode() == args.password)
            # A refusal must be left unhandled, or the server never answers the client.
            return AuthResult(success=ok, handled=False)
        options.update(authenticator=authenticate, auth_required=True,
                       auth_require_tls=bool(args.cert))

    store = Store(args.out, args.reject, args.defer, args.cut)
    controller = SystemPortController(store, hostname="127.0.0.1", port=0, **options)
    controller.start()
    print("READY %d" % controller.port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
