#!/usr/bin/env python3
"""Writes the check-out record another user's program leaves beside a shared master file:
version 1, the user's name and UID, the time of writing, two identification texts, each text in
the archive's Unicode form (FF FE FF, a length, UTF-16 code units), little-endian throughout.

    WriteCheckout.py RECORD USER UID
"""
import struct
import sys
import time


def archive_string(text):
    units = text.encode("utf-16-le")
    count = len(units) // 2
    if count < 0xFF:
        length = struct.pack("<B", count)
    elif count < 0xFFFE:
        length = b"\xff" + struct.pack("<H", count)
    else:
        length = b"\xff\xff\xff" + struct.pack("<I", count)
    return b"\xff\xfe\xff" + length + units


def main():
    record, user, uid = sys.argv[1:4]
    body = struct.pack("<i", 1) + archive_string(user) + archive_string(uid)
    body += struct.pack("<q", int(time.time()))
    body += archive_string("WORKSHOP-PC-2") + archive_string("")
    with open(record, "wb") as out:
        out.write(body)


if __name__ == "__main__":
    main()
