"""Reads the entries of an LHA archive (header levels 0, 1 and 2) far enough to
cut out each entry's packed stream; used to turn archives made by other tools
into decoder fixtures. Not a full reader: names and time stamps are ignored."""
import struct


class Entry:
    def __init__(self, method, packed, original_size, crc, name):
        self.method, self.packed, self.original_size, self.crc, self.name = method, packed, original_size, crc, name


def entries(data):
    pos = 0
    while pos < len(data) and data[pos] != 0:
        level = data[pos + 20]
        method = data[pos + 2:pos + 7].decode("ascii")
        packed_size, original_size = struct.unpack_from("<II", data, pos + 7)
        if level == 0:
            header_end = pos + data[pos] + 2
            name_len = data[pos + 21]
            name = data[pos + 22:pos + 22 + name_len]
            crc = struct.unpack_from("<H", data, pos + 22 + name_len)[0]
        elif level == 1:
            name_len = data[pos + 21]
            name = data[pos + 22:pos + 22 + name_len]
            crc = struct.unpack_from("<H", data, pos + 22 + name_len)[0]
            header_end = pos + data[pos] + 2
            next_size = struct.unpack_from("<H", data, header_end - 2)[0]
            while next_size:  # extended headers count into the packed size
                packed_size -= next_size
                header_end += next_size
                next_size = struct.unpack_from("<H", data, header_end - 2)[0]
        elif level == 2:
            header_end = pos + struct.unpack_from("<H", data, pos)[0]
            crc = struct.unpack_from("<H", data, pos + 21)[0]
            name = b""
        else:
            raise ValueError("header level %d" % level)
        yield Entry(method, data[header_end:header_end + packed_size], original_size, crc, name)
        pos = header_end + packed_size
