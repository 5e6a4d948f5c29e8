#!/usr/bin/env python3
"""Counts the rewrites of one file: each time a new file is renamed onto
its name (as every save of the program does) or the file is written in
place and closed. The count so far is kept in OUT, rewritten after each
one, until the process is ended.

usage: count_writes.py FILE OUT
"""
import ctypes
import os
import struct
import sys

IN_CLOSE_WRITE = 0x00000008
IN_MOVED_TO = 0x00000080


def main():
    path, out = sys.argv[1], sys.argv[2]
    folder, name = os.path.split(os.path.abspath(path))
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init()
    if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0:
        sys.exit("inotify: %s" % os.strerror(ctypes.get_errno()))
    count = 0

    def publish():
        with open(out + ".tmp", "w") as f:
            f.write("%d\n" % count)
        os.replace(out + ".tmp", out)

    publish()
    while True:
        data = os.read(fd, 65536)
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, at)
            event_name = data[at + 16:at + 16 + length].rstrip(b"\0").decode(errors="replace")
            at += 16 + length
            # A new file made under the name by the program counts once, at
            # its rename; a write in place once, at its close.
            if event_name == name and mask & (IN_MOVED_TO | IN_CLOSE_WRITE):
                count += 1
                publish()


if __name__ == "__main__":
    main()
