#!/usr/bin/env python3
"""Two PCs of one shop, each the real program in a process and a home folder of its own, share one
master of the raw-materials database. A checks out and edits; B's edit is refused with the
checked-out message; A exits and its edit is in the master; B gets the latest revision and sees it.
Then A is killed at moments of its exit's check-in: the master is always whole, the old file or the
new one, and a restarted A still holds its check-out and checks the edit in. The master's bytes are
checked after every step."""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
CHECKED_OUT_BY_OTHER = ("The shared materials file cannot be checked out for editing because|"
                        "it is already checked out by another user.")
failures = []


def check(what, condition):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Pc:
    running = []

    def __init__(self, root, name):
        self.name = name
        self.home = os.path.join(root, name)
        self.data = os.path.join(self.home, ".local", "share", "Plankora")
        os.makedirs(os.path.join(self.home, "runtime"), mode=0o700, exist_ok=True)
        self.process = None
        Pc.running.append(self)

    def env(self):
        env = dict(os.environ)
        env.update(HOME=self.home, XDG_RUNTIME_DIR=os.path.join(self.home, "runtime"))
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME"):
            env.pop(name, None)
        return env

    def start(self):
        self.process = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=open(self.errors(), "w"), env=self.env(), text=True, bufsize=1)
        line = self.process.stdout.readline().strip()
        if line != "ready":
            raise SystemExit(f"{self.name} did not start: {line!r}")

    def errors(self):
        return os.path.join(self.home, "errors.log")

    def said(self):
        with open(self.errors(), errors="replace") as f:
            return f.read()[-3000:]

    def step(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise SystemExit(f"{self.name} ended during {command!r}: {lines}\n{self.said()}")
            line = line.rstrip("\n")
            if line == "done":
                return lines
            lines.append(line)

    def exit(self):
        self.process.stdin.write("exit\n")
        self.process.stdin.flush()
        code = self.process.wait(timeout=120)
        self.process = None
        return code

    def share_with(self, network, user):
        with open(os.path.join(self.data, "SharedMats.ini"), "w") as f:
            f.write("[Setup]\nSharing Enabled=1\n"
                    f"Network Folder={network}/\nUsername={user}\nUserid={{uid-{user}}}\n"
                    "[Prefs]\nEnable Auto Checkout=1\n[Status]\nState=1\n")

    def local(self):
        return os.path.join(self.data, "Matls.pkm")


def main():
    root = tempfile.mkdtemp(prefix="plankora-two-pcs-")
    try:
        run(root)
    finally:
        for pc in Pc.running:
            if pc.process is not None:
                pc.process.kill()
                pc.process.wait()
        if not os.environ.get("PK_KEEP"):
            shutil.rmtree(root, ignore_errors=True)
        else:
            print(root)
    if failures:
        print(f"{len(failures)} failed", file=sys.stderr)
        return 1
    print("passed")
    return 0


def run(root):
    network = os.path.join(root, "network")
    os.makedirs(network)
    master = os.path.join(network, "master.pkm")
    record = os.path.join(network, "master.cko")
    a, b = Pc(root, "a"), Pc(root, "b")
    # A first start of each makes its database; A's is made the master, B takes a copy of it.
    for pc in (a, b):
        pc.start()
        check(f"{pc.name} ends cleanly after its first start", pc.exit() == 0)
    shutil.copy2(a.local(), master)
    shutil.copy2(master, b.local())
    a.share_with(network, "Ash")
    b.share_with(network, "Birch")
    original = read(master)

    a.start()
    b.start()
    check("A's edit is allowed by its automatic check-out", a.step("edit Cedar Mill") == ["edited"])
    check("A holds the check-out", os.path.exists(record))
    check("the master is unchanged while A edits", read(master) == original)
    held = read(record)

    answer = b.step("edit Oak House")
    check("B's edit is refused", answer[-1:] == ["refused"])
    check("B is told the file is checked out by another user", "asked: " + CHECKED_OUT_BY_OTHER in answer)
    check("B has no Oak House", b.step("has Oak House") == ["no"])
    check("the master is unchanged after B's refusal", read(master) == original)
    check("A's check-out record is untouched", read(record) == held)

    check("A ends cleanly", a.exit() == 0)
    checked_in = read(master)
    check("A's exit checked its edit in", checked_in != original and checked_in == read(a.local()))
    check("A's exit released the check-out", not os.path.exists(record))

    check("B's watch sees the master changed", b.step("wait-state 2") == ["state 2"])
    b.step("latest")
    check("B sees A's edit after Get Latest Revisions", b.step("has Cedar Mill") == ["yes"])
    check("B's local copy is the master", read(b.local()) == checked_in)
    check("the master is unchanged by B's get-latest", read(master) == checked_in)
    check("B ends cleanly", b.exit() == 0)
    check("the master is unchanged by B's exit", read(master) == checked_in)

    killed_during_exit(a, master, record)


def killed_during_exit(a, master, record):
    """A killed at a moment of its exit: the master is the old file or the new one."""
    rng = random.Random(4711)
    for round_number in range(6):
        a.start()
        old = read(master)
        name = f"Vendor {round_number}"
        check(f"round {round_number}: A edits", a.step("edit " + name) == ["edited"])
        a.process.stdin.write("exit\n")
        a.process.stdin.flush()
        time.sleep(rng.uniform(0.0, 0.05))
        a.process.send_signal(signal.SIGKILL)
        a.process.wait(timeout=60)
        a.process = None
        now = read(master)
        local = read(a.local())
        check(f"round {round_number}: the master is whole, old or new", now in (old, local))
        if os.path.exists(record):
            # Killed before the check-in ended: the master may already be the new one (it is put in
            # place before the check-out is released); a restart still holds the check-out and
            # checks in.
            a.start()
            check(f"round {round_number}: the restarted A holds the check-out", a.step("state") == ["state 3"])
            check(f"round {round_number}: the restarted A ends cleanly", a.exit() == 0)
            check(f"round {round_number}: the restarted A checked in", not os.path.exists(record))
            check(f"round {round_number}: the master has the edit", read(master) == read(a.local()))


if __name__ == "__main__":
    sys.exit(main())
