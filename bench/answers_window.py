"""How long the answers file stands, from the creation of its name to its removal:

    python3 bench/answers_window.py [--runs 20] [--emulator wine] PROGRAM

Natively the runs go side by side, each in a folder of its own, under `strace -ttt`, from
the creating openat to the unlink (tracing overhead included). Under Wine the file is
created by the Wine server, so the name is watched from outside through inotify, one run
after another on drive C of WINEPREFIX (events read late make a window look longer, never
shorter). Prints the shortest, median and longest window in milliseconds and the load.
"""

import argparse
import ctypes
import os
import pathlib
import shutil
import statistics
import struct
import subprocess
import tempfile
import time

IN_CREATE, IN_DELETE, IN_MOVED_FROM = 0x100, 0x200, 0x40
INPUT = b"3\n1\n2\n5\n4\n\n"
libc = ctypes.CDLL(None, use_errno=True)


def watch(folders):
    fd = libc.inotify_init1(0)
    watches = {libc.inotify_add_watch(fd, str(f).encode(), IN_CREATE | IN_DELETE | IN_MOVED_FROM): f
               for f in folders}
    return fd, watches


def events(fd, watches, wanted):
    """Yields (folder, event mask, name, monotonic time) until `wanted` deletions are seen."""
    deleted = 0
    while deleted < wanted:
        data = os.read(fd, 65536)
        now = time.monotonic()
        offset = 0
        while offset < len(data):
            wd, mask, _, length = struct.unpack_from("iIII", data, offset)
            name = data[offset + 16:offset + 16 + length].rstrip(b"\0").decode()
            offset += 16 + length
            if name.lower() == "umfrage.txt" or name == "C:\\Umfrage.txt":
                if mask & IN_DELETE:
                    deleted += 1
                yield watches[wd], mask, now


def traced_windows(program, top, count):
    runs = []
    for i in range(count):
        folder = top / f"run{i}"
        folder.mkdir()
        runs.append((folder, subprocess.Popen(
            ["strace", "-ttt", "-o", "trace", "-P", "C:\\Umfrage.txt", "-e",
             "trace=openat,unlink", program], cwd=folder, stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL)))
    for _, run in runs:
        run.stdin.write(INPUT)
        run.stdin.close()
    windows = []
    for folder, run in runs:
        run.wait()
        calls = (folder / "trace").read_text().splitlines()
        made = next(float(c.split()[0]) for c in calls if "O_CREAT" in c)
        gone = next(float(c.split()[0]) for c in calls if " unlink(" in c or c.split()[1].startswith("unlink("))
        windows.append((gone - made) * 1000)
    return windows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--emulator")
    options = parser.parse_args()
    top = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-window-"))
    windows = []
    try:
        if options.emulator:
            drive_c = pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c"
            batches = [[drive_c]] * options.runs
        else:
            windows = traced_windows(options.program, top, options.runs)
            batches = []
        for batch in batches:
            fd, watches = watch(batch)
            command = ([options.emulator] if options.emulator else []) + [options.program]
            runs = [subprocess.Popen(command, cwd=folder, stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL) for folder in batch]
            for run in runs:
                run.stdin.write(INPUT)
                run.stdin.close()
            created = {}
            for folder, mask, now in events(fd, watches, len(batch)):
                if mask & IN_CREATE:
                    created[folder] = now
                elif folder in created:
                    windows.append((now - created.pop(folder)) * 1000)
            for run in runs:
                run.wait()
            os.close(fd)
    finally:
        shutil.rmtree(top)
    load = os.getloadavg()[0]
    print(f"{len(windows)} runs: {min(windows):.2f} to {max(windows):.2f} ms, "
          f"median {statistics.median(windows):.2f} ms; load average {load:.1f} "
          f"on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
