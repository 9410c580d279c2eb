#!/usr/bin/env python3
# Runs one terminal program on a pseudo-terminal of a fixed size, as a person would see it:
# time from the command to its first full screen, time to answer each key, resident memory.
# Prints one line of key=value figures; used by bench/term/run.sh. A figure it cannot take (no
# first screen, a key that draws nothing, the program gone) ends it with 1 and says which.
import os, pty, sys, time, select, fcntl, termios, struct, signal, argparse

ap = argparse.ArgumentParser()
ap.add_argument("--dir", required=True)
ap.add_argument("--marker", required=True, help="text the first full screen contains")
ap.add_argument("--keys", default="", help="escape-coded keys to time, comma separated")
ap.add_argument("--setup", default="", help="keys sent first, not timed")
ap.add_argument("--between", default="", help="keys sent after each timed key, not timed")
ap.add_argument("--after", default="", help="keys sent after each round of the timed keys, not timed")
ap.add_argument("--settle", type=float, default=0,
                help="seconds to go on reading after the setup keys, before the timed ones")
ap.add_argument("--cpus", default="", help="the processors the program runs on (taskset -c's list)")
ap.add_argument("--rounds", type=int, default=5)
ap.add_argument("--quit", default="")
ap.add_argument("--cols", type=int, default=120)
ap.add_argument("--rows", type=int, default=40)
ap.add_argument("--limit", type=float, default=30, help="seconds to wait for the first screen")
ap.add_argument("cmd", nargs=argparse.REMAINDER)
a = ap.parse_args()

QUIET = 0.03      # a screen is complete when no byte follows for this long
KEYLIMIT = 5      # seconds a key may take to draw

def decode(s):
    return s.encode().decode("unicode_escape").encode("latin-1")

def rss(pid):
    got = {}
    try:
        for line in open(f"/proc/{pid}/status"):
            k, _, v = line.partition(":")
            if k in ("VmRSS", "VmHWM"):
                got[k] = int(v.split()[0])
    except OSError:
        pass
    return got

def cpulist(s):
    """The numbers of a list such as 0,1 or 0-3,8."""
    for part in s.split(","):
        lo, _, hi = part.partition("-")
        yield from range(int(lo), int(hi or lo) + 1)

t0 = time.perf_counter()
pid, fd = pty.fork()
if pid == 0:
    if a.cpus:
        os.sched_setaffinity(0, {int(c) for c in cpulist(a.cpus)})
    os.chdir(a.dir)
    os.environ["PWD"] = os.getcwd()
    os.execvp(a.cmd[0], a.cmd)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", a.rows, a.cols, 0, 0))

def readburst(limit, need=None):
    """Reads until QUIET passes with no output after need (if given) was seen; returns the
    time of the last byte and what was read."""
    buf = b""
    last = None
    end = time.perf_counter() + limit
    while True:
        now = time.perf_counter()
        if now > end:
            return last, buf
        seen = need is None or need in buf
        wait = QUIET if (seen and last is not None) else end - now
        r, _, _ = select.select([fd], [], [], wait)
        if not r:
            if seen and last is not None:
                return last, buf
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return last, buf
        if not chunk:
            return last, buf
        buf += chunk
        last = time.perf_counter()

def stop():
    try:
        os.kill(pid, signal.SIGTERM)
    except OSError:
        pass
    for _ in range(100):
        if os.waitpid(pid, os.WNOHANG)[0]:
            return
        time.sleep(0.02)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)

def failed(why):
    stop()
    print(f"ptyrun: {a.cmd[0]}: {why}", file=sys.stderr)
    sys.exit(1)

def memory(what):
    got = rss(pid)
    if what not in got:
        failed(f"no {what} in /proc/{pid}/status: the program is gone")
    return got[what]

marker = a.marker.encode()
last, buf = readburst(a.limit, marker)
out = {}
if last is None or marker not in buf:
    failed(f"no first screen with {a.marker} within {a.limit:g} s")
out["first_ms"] = "%.1f" % ((last - t0) * 1000)
out["rss_kb"] = memory("VmRSS")
out["hwm0_kb"] = memory("VmHWM")
for k in [decode(k) for k in a.setup.split(",") if k]:
    os.write(fd, k)
    readburst(5)
end = time.perf_counter() + a.settle
while time.perf_counter() < end:
    readburst(end - time.perf_counter())
keys = [decode(k) for k in a.keys.split(",") if k]
between = [decode(k) for k in a.between.split(",") if k]
after = [decode(k) for k in a.after.split(",") if k]
lat = []
for i in range(a.rounds):
    for k in keys:
        t = time.perf_counter()
        os.write(fd, k)
        last, _ = readburst(KEYLIMIT)
        if last is None:
            failed(f"key {k!r} (time {i + 1}) drew nothing within {KEYLIMIT} s")
        lat.append((last - t) * 1000)
        for b in between:
            os.write(fd, b)
            readburst(KEYLIMIT)
    for b in after:
        os.write(fd, b)
        readburst(KEYLIMIT)
if lat:
    out["key_first_ms"] = "%.1f" % lat[0]
    lat.sort()
    out["key_median_ms"] = "%.1f" % lat[len(lat) // 2]
    out["key_max_ms"] = "%.1f" % lat[-1]
    out["keys"] = len(lat)
out["hwm_kb"] = memory("VmHWM")
if a.quit:
    os.write(fd, decode(a.quit))
    readburst(2)
stop()
print(" ".join(f"{k}={v}" for k, v in out.items()))
