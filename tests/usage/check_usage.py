#!/usr/bin/env python3
"""A program's options are told alike everywhere: the options its --help lists
are those its man page describes, with the same short letters and value
names, and the README's synopsis names them too; the program takes each of
them as the man page writes it.

Usage: check_usage.py PROGRAM MAN_PAGE [README]
"""
import os
import re
import subprocess
import sys

program, man_page = sys.argv[1], sys.argv[2]
readme = sys.argv[3] if len(sys.argv) > 3 else None
name = os.path.basename(man_page)[: -len(".1")]
failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAILED: ") + what + ("" if ok else "\n  " + detail))
    if not ok:
        failures.append(what)


def run(*args):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return subprocess.run([program, *args], capture_output=True, text=True, env=env, timeout=60)


# --help: "  -o, --output FILE  what it does" and "  --west  what it does".
help_text = run("--help").stdout
help_line = re.compile(r"^  (?:-(\w), )?(--[\w-]+)(?: (\S+))?(?:  |$)")
from_help = {}
for line in help_text.splitlines():
    m = help_line.match(line)
    if m:
        from_help[m.group(2)] = (m.group(1), m.group(3))


def plain(troff):
    """A man page line as it reads: fonts, quotes and escapes gone."""
    text = re.sub(r"\\f[BIRP]", "", troff)
    text = text.replace("\\-", "-").replace('"', "")
    text = re.sub(r"^\.(BI|BR|IR|RB|B|I)\s+", "", text)
    return re.sub(r"\s+", " ", text).strip()


# The man page: each option is a .TP paragraph whose first line names it.
from_man = {}
lines = open(man_page, encoding="utf-8").read().splitlines()
for i, line in enumerate(lines[:-1]):
    if line != ".TP":
        continue
    tag = plain(lines[i + 1]).replace(" , ", ", ").replace(" ,", ",")
    m = re.match(r"^(?:-(\w), )?(--[\w-]+)(?: (\S+))?$", tag)
    if m:
        from_man[m.group(2)] = (m.group(1), m.group(3))

check(f"--help lists options ({len(from_help)})", len(from_help) > 0, help_text)
check("the man page describes the options --help lists, with the same letters and values",
      from_man == from_help, f"--help: {sorted(from_help.items())}\n  man page: {sorted(from_man.items())}")

# The README's synopsis: `NAME [--format csv|tsv] [-o FILE] ... [FILE...]`.
if readme:
    synopsis = next((l.strip() for l in open(readme, encoding="utf-8") if l.strip().startswith(name + " [")), "")
    named = re.findall(r"\[(-{1,2}[\w-]+)(?: (\S+?))?\]", synopsis)
    in_readme = {}
    for option, value in named:
        for long, (short, arg) in from_help.items():
            if option in (long, f"-{short}"):
                in_readme[long] = (short, value or None)
    wanted = {k: v for k, v in from_help.items() if k not in ("--help", "--version")}
    check("the README's synopsis names every option with its value", in_readme == wanted,
          f"synopsis: {synopsis}\n  read: {sorted(in_readme.items())}\n  --help: {sorted(wanted.items())}")

# The program takes each option as the man page writes it.
for long, (short, value) in sorted(from_man.items()):
    if long in ("--help", "--version"):
        continue
    given = [] if value is None else [{"FILE": os.devnull, "N": "1"}.get(value, value.split("|")[0])]
    for spelling in [long] + ([f"-{short}"] if short else []):
        result = run(spelling, *given, "--version")
        check(f"{name} takes {spelling} {' '.join(given)}".rstrip(),
              result.returncode == 0 and result.stdout.startswith(name + " "),
              f"status {result.returncode}: {result.stderr.strip()}")

print(f"{name}: {'all' if not failures else len(failures)} {'told alike' if not failures else 'failed'}")
sys.exit(1 if failures else 0)
