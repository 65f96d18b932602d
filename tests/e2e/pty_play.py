#!/usr/bin/python3
"""Runs a program on a pseudo-terminal as a player at a console would.

    pty_play.py [--keys HEX] [--hang-up] [--err FILE] [--screen FILE] -- PROGRAM [ARG...]

The terminal neither echoes the keys nor turns line feeds into CR LF, so the
screen holds exactly the bytes the program wrote. Once the program shows the
question's prompt ("> "), the keys (bytes in hex) are typed, all at once, or,
with --hang-up, the terminal goes away (its master side is closed) while the
program, which ignores SIGHUP, waits for the answer. Standard error goes to
FILE when given, else to the terminal. The screen is written to --screen.
Ends with the program's exit status (128 + N for signal N), or 124 when the
program has not ended within 30 seconds.
"""
import argparse
import os
import pty
import select
import signal
import sys
import termios
import time

WAIT_SECONDS = 30


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--keys", default="")
    parser.add_argument("--hang-up", action="store_true")
    parser.add_argument("--err")
    parser.add_argument("--screen", required=True)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    pid, master = pty.fork()
    if pid == 0:
        settings = termios.tcgetattr(0)
        settings[1] &= ~termios.ONLCR
        settings[3] &= ~termios.ECHO
        termios.tcsetattr(0, termios.TCSANOW, settings)
        if args.err:
            os.dup2(os.open(args.err, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644), 2)
        signal.signal(signal.SIGHUP, signal.SIG_IGN if args.hang_up else signal.SIG_DFL)
        os.execvp(args.command[0], args.command)

    screen = b""
    typed = False
    deadline = time.monotonic() + WAIT_SECONDS
    while master >= 0 and time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the program has ended and closed its side
                chunk = b""
            if not chunk:
                break
            screen += chunk
        if not typed and b"> " in screen:
            typed = True
            if args.hang_up:
                os.close(master)
                master = -1
            else:
                os.write(master, bytes.fromhex(args.keys))

    status = None
    while status is None and time.monotonic() < deadline:
        done, code = os.waitpid(pid, os.WNOHANG)
        if done:
            status = os.waitstatus_to_exitcode(code)
        else:
            time.sleep(0.05)
    if status is None:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        status = 124
    with open(args.screen, "wb") as f:
        f.write(screen)
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
