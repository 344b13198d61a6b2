#!/usr/bin/env python3
"""vemlor-convert on streams: a run interrupted by any signal that ends a
program (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1 and 2,
SIGVTALRM, SIGPROF, SIGXFSZ, SIGXCPU, a real-time one) leaves the named file
as it was and no temporary file; a pipe gets
each route code before its input ends; messages and the CSV are safe to
print and valid UTF-8 whatever bytes the input holds; one line limit with LF
or CRLF; a 60 KB line of letters finishes.

Waits are generous and only guard against a hang: nothing here is timed.

Usage: check_streams.py VEMLOR_CONVERT
"""
import os
import resource
import select
import signal
import subprocess
import sys
import tempfile
import time

CONVERT = sys.argv[1]
PATIENCE = float(os.environ.get("VEMLOR_TEST_PATIENCE", 120))  # seconds before a wait counts as a hang
CLEANED_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE, signal.SIGQUIT, signal.SIGALRM,
                   signal.SIGUSR1, signal.SIGUSR2, signal.SIGVTALRM, signal.SIGPROF, signal.SIGXFSZ, signal.SIGXCPU,
                   signal.SIGRTMIN + 2)
failures = 0


def check(what, expected, got):
    global failures
    if expected == got:
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAILED: {what}\n  expected: {expected!r}\n  got:      {got!r}")


def default_signals():
    # Whoever started the test may ignore some of them (nohup); the program
    # keeps a signal ignored that it was started with ignored. Those that
    # dump core leave none in the test's folder.
    for number in CLEANED_SIGNALS:
        signal.signal(number, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def wait_until(condition, what):
    deadline = time.monotonic() + PATIENCE
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(f"gave up waiting for {what}")
        time.sleep(0.02)


def read_line_from(pipe):
    """One line from a pipe, giving up only after PATIENCE seconds."""
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([pipe], [], [], PATIENCE)
        if not ready:
            raise RuntimeError("no output from the pipe")
        byte = os.read(pipe.fileno(), 1)
        if not byte:
            break
        line += byte
    return line


def run(arguments, data):
    result = subprocess.run([CONVERT, "-q", *arguments], input=data, capture_output=True, timeout=PATIENCE)
    return result.returncode, result.stdout, result.stderr


def interrupted_run(work, number, existing):
    """Stops a run midway, its input a FIFO held open, with the signal: a new
    name has its temporary file beside it meanwhile, an existing file none
    (its rows wait in a file without a name)."""
    folder = tempfile.mkdtemp(dir=work)
    fifo = os.path.join(folder, "in.fifo")
    output = os.path.join(folder, "out.csv")
    os.mkfifo(fifo)
    if existing:
        with open(output, "w") as old:
            old.write("old\n")
    program = subprocess.Popen([CONVERT, "-q", "-o", output, fifo], stderr=subprocess.DEVNULL,
                               preexec_fn=default_signals)
    writer = None
    name = signal.Signals(number).name if number in signal.Signals.__members__.values() else f"signal {number}"
    name += ", an existing file" if existing else ", a new name"

    def opened():
        nonlocal writer
        if program.poll() is not None:
            raise RuntimeError(f"vemlor-convert ended early with {program.returncode}")
        try:
            writer = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            return False  # no reader yet
        return True

    try:
        wait_until(opened, "vemlor-convert to open its input")
        os.write(writer, b"45.5, -122.25\n")
        # Midway: the input is open, so the output is set up, and the program
        # waits for more input.
        check(f"{name}: a temporary file beside it while the program runs", not existing,
              any(entry.startswith(".vemlor-") for entry in os.listdir(folder)))
        program.send_signal(number)
        program.wait(timeout=PATIENCE)
    finally:
        if writer is not None:
            os.close(writer)
        if program.poll() is None:
            program.kill()
            program.wait()
    check(f"{name}: the program ends as the signal would", -number, program.returncode)
    kept = open(output).read() if existing else None
    check(f"{name}: the named file as it was, nothing left beside it",
          (["in.fifo", "out.csv"] if existing else ["in.fifo"], "old\n" if existing else None),
          (sorted(os.listdir(folder)), kept))


def first_code_before_the_end():
    program = subprocess.Popen([CONVERT, "--route-only"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        program.stdin.write(b"45.5, -122.25\n")
        program.stdin.flush()
        check("a pipe: the first route code while the input is still open", b"N45 30 W122 15\n",
              read_line_from(program.stdout))
        program.stdin.write(b"N46 30 W123 15\r\n")
        program.stdin.flush()
        check("a pipe: the second one", b"N46 30 W123 15\n", read_line_from(program.stdout))
        program.stdin.close()
        check("a pipe: the end", (b"", 0), (program.stdout.read(), program.wait(timeout=PATIENCE)))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def is_utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def controls_in(data):
    """The control characters in a text, line ends aside."""
    return sorted({c for c in data.decode("utf-8", "replace") if (ord(c) < 0x20 or 0x7F <= ord(c) < 0xA0)
                   and c not in "\r\n"})


def safe_text():
    lines = [
        b"45.5\x1b[31m, -122.25",  # an escape sequence
        b"45.5\xff, -122.25",  # not UTF-8
        b"45.5\x00, -122.25",  # a NUL byte
        b"x" * 5000 + b"\x1b]0;title\x07",  # a long word, then a terminal command
        b"45.5, -122.25",
    ]
    status, csv, errors = run([], b"\n".join(lines) + b"\n")
    check("unsafe bytes: status 1", 1, status)
    check("standard error is UTF-8 without control characters", (True, []), (is_utf8(errors), controls_in(errors)))
    shown = errors.decode("utf-8", "replace").splitlines()
    check("messages: each byte named, none of them printed", [
        "-:1: U+001B is not part of a position. (at character 5)",
        "-:2: The byte 0xFF (no UTF-8 text) is not part of a position. (at character 5)",
        "-:3: U+0000 is not part of a position. (at character 5)",
    ], shown[:3])
    check("a long quoted text is cut short, with an ellipsis", (True, True),
          (len(shown[3]) < 200, "..." in shown[3]))
    rows = csv.split(b"\r\n")
    check("the CSV is UTF-8 and its error column has no control characters", (True, []),
          (is_utf8(csv), controls_in(b"".join(row.rsplit(b",", 1)[-1] for row in rows))))
    check("the error column holds the messages",
          "U+001B is not part of a position. (at character 5)".encode(), rows[1].rsplit(b",", 1)[1])
    check("the input column: a byte that is not UTF-8 written as U+FFFD", '2,"45.5\ufffd, -122.25"'.encode(),
          rows[2].split(b",,", 1)[0])
    rows = csv.decode("utf-8", "replace").split("\r\n")
    check("the last line converts", "5,\"45.5, -122.25\"", rows[5].split(",45,")[0])
    _, tsv, _ = run(["--format", "tsv"], lines[0] + b"\n")
    check("TSV: the error column as well", "U+001B is not part of a position. (at character 5)",
          tsv.decode("utf-8").splitlines()[1].split("\t")[-1])


def line_limits():
    position = b"45.5, -122.25"
    longest = position + b" " * (65536 - len(position))
    status, codes, errors = run(["--route-only"], longest + b"\n" + longest + b"\r\n" + longest + b" \n" +
                                longest + b" \r\n" + b"46.5, -122.25")
    check("65,536 bytes with LF or CRLF read, one more refused with either",
          (1, b"N45 30 W122 15\nN45 30 W122 15\n\n\nN46 30 W122 15\n",
           b"-:3: The line is longer than 65536 bytes.\n-:4: The line is longer than 65536 bytes.\n"),
          (status, codes, errors))
    status, codes, errors = run(["--route-only"], b"a" * 61440 + b"\n45.5, -122.25\n")
    check("a line of 60 KB of letters finishes, refused with its reason",
          (1, b"\nN45 30 W122 15\n", True), (status, codes, b"is not part of a position" in errors))


def progress_on_terminals():
    """The bar is drawn on a terminal of its own, and never on the one the
    rows go to; messages and rows sent to one pipe keep the input's order."""
    def run_on(terminal_for_rows):
        leader, follower = os.openpty()
        program = subprocess.Popen([CONVERT, "--route-only"], stdin=subprocess.PIPE,
                                   stdout=follower if terminal_for_rows else subprocess.DEVNULL, stderr=follower)
        os.close(follower)
        shown = b""
        try:
            def drawn():
                nonlocal shown
                program.stdin.write(b"45.5, -122.25\n")
                program.stdin.flush()
                time.sleep(0.05)
                while select.select([leader], [], [], 0)[0]:
                    shown += os.read(leader, 4096)
                return b"positions" in shown or shown.count(b"N45 30 W122 15") >= 40
            wait_until(drawn, "a progress bar or forty rows")
            program.stdin.close()
            program.wait(timeout=PATIENCE)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
            os.close(leader)
        return shown
    check("standard error a terminal of its own: the bar is drawn", True, b"positions" in run_on(False))
    shown = run_on(True)
    check("the rows' own terminal: no bar among them", (False, True),
          (b"positions" in shown, b"N45 30 W122 15" in shown))
    lines = b"".join(b"45.5, -122.25\nnot a position %d\n" % n for n in range(3000))
    orders = set()
    for jobs in ("1", "3"):
        feeder = subprocess.Popen(["cat"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        program = subprocess.Popen([CONVERT, "-q", "--route-only", "-j", jobs], stdin=feeder.stdout,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        feeder.stdout.close()
        for start in range(0, len(lines), 5000):  # in pieces, so that blocks end where the pipe is empty
            feeder.stdin.write(lines[start:start + 5000])
            feeder.stdin.flush()
        feeder.stdin.close()
        out, _ = program.communicate(timeout=PATIENCE)
        feeder.wait()
        orders.add(out)
    expected = b"".join(b"N45 30 W122 15\n-:%d: \xe2\x80\x9cnot\xe2\x80\x9d is not part of a position. (at character 1)\n\n"
                        % (2 * n + 2) for n in range(3000))
    check("2>&1 from a pipe: each message just before its line's row, for every number of jobs",
          ({expected}, 1), (orders, len(orders)))


def guarded(section, *arguments):
    """Runs one group of checks; a wait that gives up fails it, not the rest."""
    global failures
    try:
        section(*arguments)
    except (RuntimeError, subprocess.TimeoutExpired) as hang:
        failures += 1
        print(f"FAILED: {section.__name__}{arguments[1:]}: {hang}")


def main():
    with tempfile.TemporaryDirectory() as work:
        for number in CLEANED_SIGNALS:
            guarded(interrupted_run, work, number, False)
        guarded(interrupted_run, work, signal.SIGINT, True)
    guarded(first_code_before_the_end)
    guarded(safe_text)
    guarded(line_limits)
    guarded(progress_on_terminals)
    if failures == 0:
        print("vemlor-convert streams: all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
