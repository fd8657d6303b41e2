"""KELVANTO.STP images for the end-to-end tests, built byte by byte from the record layout.

The file is the menu table (20 slots of 90 bytes), the settings block (1324 bytes) and then
nItems item records of 344 bytes. Everything is little-endian; strings are NUL-terminated in
fixed-width fields.
"""

import struct

MENU_SLOTS = 20
STARTUP_LINES = 10
GAUGE_SLOTS = 10

MENU_RECORD = struct.Struct("<81sBBBHhh")  # szName bIndex bInUse pad hMenu xLeft xRight
ITEM_RECORD = struct.Struct("<81s129s129sBBBBB")  # names, bShow bMenu bSeq bInUse spare
GAUGE_SLOT = struct.Struct("<H8shH20s")  # hwnd spare nType nLast spare

MENU_TABLE_SIZE = MENU_SLOTS * MENU_RECORD.size
SETTINGS_OFFSET = MENU_TABLE_SIZE
SETTINGS_SIZE = 1324
ITEMS_OFFSET = SETTINGS_OFFSET + SETTINGS_SIZE

# File offsets of the settings words that the tests read back.
STARTUP_OFFSET = SETTINGS_OFFSET + 81
STARTUP_SHOW_OFFSET = SETTINGS_OFFSET + 892
FLAG_OFFSETS = {
    "fOnTop": SETTINGS_OFFSET + 916,
    "fAtBottom": SETTINGS_OFFSET + 918,
    "fInfoBar": SETTINGS_OFFSET + 920,
    "fSort": SETTINGS_OFFSET + 924,
    "nItems": SETTINGS_OFFSET + 926,
}
SLOTS_OFFSET = SETTINGS_OFFSET + 934

assert MENU_RECORD.size == 90 and ITEM_RECORD.size == 344 and GAUGE_SLOT.size == 34
assert ITEMS_OFFSET == 3124

SW_SHOW = 5


def text_field(text, width):
    # The store's texts are UTF-8.
    raw = text.encode("utf-8")
    if len(raw) > width - 1:
        raise ValueError(f"{text!r} does not fit a field of {width} bytes")
    return raw


class StoreImage:
    """Menus, items, startup lines and the bar flags of one store file."""

    def __init__(self):
        self.menus = []  # names, slot order
        self.items = []  # (name, command, workdir, menu slot, show)
        self.startup = []  # (command line, show word)
        self.on_top = 0
        self.at_bottom = 0
        self.info_bar = 0

    def add_menu(self, name):
        self.menus.append(name)
        return len(self.menus) - 1

    def add_item(self, menu, name, command, workdir="", show=0):
        self.items.append((name, command, workdir, menu, show))

    def add_startup(self, command, show=SW_SHOW):
        self.startup.append((command, show))

    def _menu_table(self):
        table = b""
        for slot in range(MENU_SLOTS):
            if slot < len(self.menus):
                table += MENU_RECORD.pack(text_field(self.menus[slot], 81), slot, 1, 0, 0, 0, 0)
            else:
                table += MENU_RECORD.pack(b"", 0, 0, 0, 0, 0, 0)
        return table

    def _settings(self):
        lines = [b""] * STARTUP_LINES
        shows = [0] * STARTUP_LINES
        for k, (command, show) in enumerate(self.startup):
            lines[k] = text_field(command, 81)
            shows[k] = show
        block = struct.pack("<81s", b"")
        block += b"".join(struct.pack("<81s", line) for line in lines)
        block += struct.pack("<B10H", 0, *shows)
        block += struct.pack(
            "<HHHHHHHhhHH",
            0,  # reserved 912
            0,  # reserved 914
            self.on_top,
            self.at_bottom,
            self.info_bar,
            0,  # spare 922
            0,  # fSort
            len(self.items),
            0,  # nWarning
            1,  # fPercent
            0,  # fBlue
        )
        gauge_types = [0, 0, 0, 1, 2, 3, 4, 5, -1, -1]
        block += b"".join(GAUGE_SLOT.pack(0, b"", t, 0, b"") for t in gauge_types)
        block += bytes(50)
        assert len(block) == SETTINGS_SIZE
        return block

    def _item_records(self):
        records = b""
        for seq, (name, command, workdir, menu, show) in enumerate(self.items, start=1):
            records += ITEM_RECORD.pack(
                text_field(name, 81),
                text_field(command, 129),
                text_field(workdir, 129),
                show,
                menu,
                seq,
                1,
                0,
            )
        return records

    def to_bytes(self):
        return self._menu_table() + self._settings() + self._item_records()

    def write(self, path):
        with open(path, "wb") as out:
            out.write(self.to_bytes())


def read_word(path, offset):
    with open(path, "rb") as stored:
        stored.seek(offset)
        raw = stored.read(2)
    if len(raw) != 2:
        return None
    return struct.unpack("<H", raw)[0]


def read_flag(path, name):
    return read_word(path, FLAG_OFFSETS[name])


def dos_path(host_path):
    """The DOS name of a host path under the default drive map, where C: is the root."""
    return "C:" + host_path.replace("/", "\\")
