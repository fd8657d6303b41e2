"""A display of the test's own in front of a real X server: every connection to it is forwarded
to the server unchanged, and what the client asked is recorded, so a test can tell which
requests a program made, in which order, and how many round trips they took.

A client's requests are kept with the read they arrived in: requests sent together without
waiting for a reply arrive in one read, a request sent after a reply came back in a later one.
"""

import os
import socket
import struct
import threading
import time
from dataclasses import dataclass, field

X_SOCKET_DIR = "/tmp/.X11-unix"

# Core request opcodes the tests look for.
INTERN_ATOM = 16
GRAB_KEY = 33
MAP_WINDOW = 8
QUERY_EXTENSION = 98
COPY_AREA = 62
POLY_FILL_RECTANGLE = 70


@dataclass
class Request:
    sequence: int
    opcode: int
    data: int  # the second byte: an extension's minor opcode, a core request's small argument
    body: bytes
    read: int  # the number of the client's read it arrived in, from 0
    time: float

    def name(self):
        """The name an InternAtom or QueryExtension request carries."""
        if self.opcode not in (INTERN_ATOM, QUERY_EXTENSION) or len(self.body) < 8:
            return None
        length = struct.unpack_from("<H", self.body, 4)[0]
        return self.body[8 : 8 + length].decode("latin-1")


@dataclass
class Connection:
    requests: list = field(default_factory=list)
    # Extensions by name: their major opcode, as the server's replies named them.
    extensions: dict = field(default_factory=dict)
    _pending_queries: dict = field(default_factory=dict)
    _reads: int = 0
    _sequence: int = 0
    _setup_done: bool = False
    _server_setup_done: bool = False
    _client_buffer: bytes = b""
    _server_buffer: bytes = b""

    def client_bytes(self, chunk):
        self._client_buffer += chunk
        buffer = self._client_buffer
        now = time.monotonic()
        if not self._setup_done:
            if len(buffer) < 12:
                return
            if buffer[0:1] != b"l":
                raise RuntimeError("the recorder reads little-endian clients only")
            name_length, data_length = struct.unpack_from("<HH", buffer, 6)
            size = 12 + pad4(name_length) + pad4(data_length)
            if len(buffer) < size:
                return
            buffer = buffer[size:]
            self._setup_done = True
        while len(buffer) >= 4:
            opcode, data, length = struct.unpack_from("<BBH", buffer, 0)
            size = length * 4
            if length == 0:  # BIG-REQUESTS: the length follows
                if len(buffer) < 8:
                    break
                size = struct.unpack_from("<I", buffer, 4)[0] * 4
            if len(buffer) < size:
                break
            self._sequence += 1
            request = Request(self._sequence, opcode, data, buffer[:size], self._reads, now)
            self.requests.append(request)
            if opcode == QUERY_EXTENSION:
                self._pending_queries[self._sequence & 0xFFFF] = request.name()
            buffer = buffer[size:]
        self._client_buffer = buffer
        self._reads += 1

    def server_bytes(self, chunk):
        self._server_buffer += chunk
        buffer = self._server_buffer
        if not self._server_setup_done:
            if len(buffer) < 8:
                return
            size = 8 + struct.unpack_from("<H", buffer, 6)[0] * 4
            if len(buffer) < size:
                return
            buffer = buffer[size:]
            self._server_setup_done = True
        while len(buffer) >= 32:
            kind = buffer[0] & 0x7F
            size = 32
            if kind == 1 or kind == 35:  # a reply, or a generic event: longer than 32 bytes
                size += struct.unpack_from("<I", buffer, 4)[0] * 4
            if len(buffer) < size:
                break
            if kind == 1:
                sequence = struct.unpack_from("<H", buffer, 2)[0]
                name = self._pending_queries.pop(sequence, None)
                if name is not None and buffer[8]:
                    self.extensions[name] = buffer[9]
            buffer = buffer[size:]
        self._server_buffer = buffer


def pad4(n):
    return (n + 3) & ~3


class XProxy:
    """A display (`display`, `env`) that forwards to the server that `server_env` reaches and
    records each of its connections in `connections`, in the order they were made."""

    def __init__(self, server_env):
        self.server_env = dict(server_env)
        self.upstream = os.path.join(X_SOCKET_DIR, "X" + server_env["DISPLAY"].lstrip(":"))
        self.connections = []
        self.lock = threading.Lock()
        self.listeners = []
        self.path = None
        self.display = None
        self.env = None
        self.closing = False

    def __enter__(self):
        for number in range(700, 900):
            path = os.path.join(X_SOCKET_DIR, f"X{number}")
            if os.path.exists(path) or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            # Xlib tries the abstract name first: the proxy holds it too, so no other server can.
            abstract = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                abstract.bind("\0" + path)
            except OSError:
                abstract.close()
                continue
            named = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                named.bind(path)
            except OSError:
                abstract.close()
                named.close()
                continue
            self.path = path
            self.listeners = [abstract, named]
            self.display = f":{number}"
            break
        if self.display is None:
            raise RuntimeError("no free display number for the recording proxy")
        self.env = dict(self.server_env)
        self.env["DISPLAY"] = self.display
        for listener in self.listeners:
            listener.listen(16)
            threading.Thread(target=self._accept, args=(listener,), daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.closing = True
        for listener in self.listeners:
            try:
                listener.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            listener.close()
        if self.path is not None and os.path.exists(self.path):
            os.unlink(self.path)
        return False

    def _accept(self, listener):
        while not self.closing:
            try:
                client, _ = listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.upstream)
            connection = Connection()
            with self.lock:
                self.connections.append(connection)
            threading.Thread(
                target=self._pump, args=(client, server, connection.client_bytes), daemon=True
            ).start()
            threading.Thread(
                target=self._pump, args=(server, client, connection.server_bytes), daemon=True
            ).start()

    def _pump(self, source, target, record):
        try:
            while True:
                chunk = source.recv(65536)
                if not chunk:
                    break
                with self.lock:
                    record(chunk)
                target.sendall(chunk)
        except OSError:
            pass
        for end in (source, target):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def recorded(self):
        """The connections so far, as they stand."""
        with self.lock:
            return list(self.connections)
