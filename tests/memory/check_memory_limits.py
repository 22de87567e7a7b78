#!/usr/bin/env python3
"""Runs a scenario under a series of address-space limits and accepts only two outcomes for
each of its steps: the step does what it does without a limit, or it shows the box
"Out of memory." and leaves the window as it was. The runner must end normally every time;
a crash or a hang (no end within the timeout) fails. The script's steps end with `show brief`;
after a step has failed, the later steps of the big run may show what follows from it. The
last step, a small run after clearing, must give its own transcript from one step above what
the small twin needs; below that it may fail for want of memory too, but never crash.

The limits follow from what the run needs on the machine it runs on (the libraries, the fonts
fontconfig finds and the threads differ from machine to machine), each found by bisection: the
lowest limit from which the window shows (its first step alone, passing there and at every
megabyte of a few above it, as a start a little short of room crashes inside Qt at some limits
and not at others), the lowest at which a small twin of the script (the same steps for a small
item; for another session, the twin of the chart's, where its small run must work from the
same limit) passes, and the lowest at which the whole script does what it does without a
limit. The sweep runs from the first to twice the third, then on to --top-mb in steps of
--top-step-mb.

Prints what it measured and a table: one row a limit, one column a step (ok, OOM, or what went
wrong)."""

import argparse
import os
import resource
import signal
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

OUT_OF_MEMORY = "Out of memory."
# What a step may print once an earlier one failed: the calculation is locked, or there is no
# walk to chart.
CONSEQUENCES = {"refused: StartCalculation is disabled", "chart: no calculation",
                "refused: ApplySchedule is disabled",
                "refused: the grid's menu has no smiths' window",
                "refused: the grid's menu has no chart"}
# How many megabytes above the window's need must start too.
STABLE_START_MB = 8
# How many times each of them must.
STABLE_START_RUNS = 3


def segments(transcript):
    """The transcript cut into steps: (lines the step printed, the lines of its `show brief`)."""
    steps, lines = [], transcript.splitlines()
    start = 0
    for i, line in enumerate(lines):
        if line.startswith("disabled:"):
            block = lines[start:i + 1]
            at = next(k for k, l in enumerate(block) if l.startswith("rows: "))
            steps.append((block[:at], block[at:]))
            start = i + 1
    if start != len(lines):
        steps.append((lines[start:], []))  # an unfinished step: the run ended inside it
    return steps


def step_names(script):
    """A short name for each step of the script: what it does before its `show brief`."""
    names, doing = [], []
    for line in open(script, encoding="utf-8"):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "show":
            names.append("+".join(doing) or "start")
            doing = []
        elif words[0] == "click":
            doing.append(words[1])
        elif words[0] != "set":
            doing.append(words[0])
        elif "set" not in doing:
            doing.append("set")
    return names


def private_font_config(folder):
    """The system's font configuration with a cache folder of this run's own listed first.

    Short of memory, fontconfig may fail to map a cache it then takes for stale, scan the fonts
    with what room it has and write the poorer result back: as root into the system's cache,
    which every later program reads. Fontconfig writes into the first cache folder it may write
    and still reads the system's caches, so a folder of each run's own takes any such write."""
    cache = tempfile.mkdtemp(prefix="fontconfig-", dir=folder)
    config = os.path.join(cache, "fonts.conf")
    with open(config, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                  "<fontconfig>\n  <cachedir>%s</cachedir>\n"
                  '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n'
                  "</fontconfig>\n" % cache)
    return config


def run(runner, script, limit_mb, timeout, folder):
    def limit():
        os.setsid()
        if limit_mb is not None:
            size = limit_mb * 1024 * 1024
            resource.setrlimit(resource.RLIMIT_AS, (size, size))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8",
               FONTCONFIG_FILE=private_font_config(folder))
    proc = subprocess.Popen([runner, script], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            cwd=folder, env=env, preexec_fn=limit, text=True)
    try:
        out, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        out, err = proc.communicate()
        return "hang", out, err
    if proc.returncode < 0:
        return "crash (%s)" % signal.Signals(-proc.returncode).name, out, err
    if proc.returncode != 0:
        return "exit %d" % proc.returncode, out, err
    return None, out, err


def lowest_passing_mb(runner, script, expected, timeout, folder):
    """The lowest whole number of megabytes at which `script` prints `expected` and ends
    normally, or None. Needing more room never helps a run fail, so a bisection finds it."""
    def passes(mb):
        problem, out, _ = run(runner, script, mb, timeout, folder)
        return not problem and out == expected
    low, high = 0, 64  # low fails (nothing starts without address space); high is to be found
    while not passes(high):
        low, high = high, high * 2
        if high > 64 * 1024:
            return None
    while high - low > 1:
        middle = (low + high) // 2
        low, high = (low, middle) if passes(middle) else (middle, high)
    return high


def lowest_stable_start_mb(runner, script, expected, timeout, folder):
    """The lowest limit from which `script` (the first step) passes at every megabyte up to
    STABLE_START_MB above it, STABLE_START_RUNS times each: a bisection, then a walk up past each
limit that fails."""
    def passes(mb):
        problem, out, _ = run(runner, script, mb, timeout, folder)
        return not problem and out == expected
    low = lowest_passing_mb(runner, script, expected, timeout, folder)
    if low is None:
        return None
    # The bisection's own limit again too, and each a few times: at the edge a start passes
    # now and then, with the libraries mapped where they happened to fall.
    mb = low - 1
    while mb < low + STABLE_START_MB:
        mb += 1
        if not all(passes(mb) for _ in range(STABLE_START_RUNS)):
            low = mb + 1
    return low


def is_oom(line):
    return line.startswith("error [") and line.endswith("]: " + OUT_OF_MEMORY)


def judge(normal, actual, small_must_pass=True):
    """One word a step, and whether all are allowed. Unless `small_must_pass`, the last step
    may fail for want of memory as the others may, or show part of its transcript: each line
    its own, a box "Out of memory." or what follows from one."""
    words, good, failed = [], True, False
    previous_brief = None
    for i, expected in enumerate(normal):
        last = i == len(normal) - 1
        if i >= len(actual):
            words.append("-")
            good = False
            continue
        lines, brief = actual[i]
        intact = brief == previous_brief
        if (lines, brief) == expected:
            words.append("ok")
        elif not brief:
            words.append("cut")
            good = False
        elif (lines and is_oom(lines[0])
              and all(l in CONSEQUENCES or is_oom(l) for l in lines[1:])
              and intact and not last):
            words.append("OOM")
            failed = True
        elif failed and not last and all(l in CONSEQUENCES or is_oom(l) for l in lines):
            words.append("after")  # what follows from an earlier failure
        elif (last and not small_must_pass and any(is_oom(l) for l in lines)
              and all(l in expected[0] or l in CONSEQUENCES or is_oom(l) for l in lines)):
            words.append("short")
        else:
            words.append("WRONG")
            good = False
        previous_brief = brief
    if len(actual) > len(normal):
        good = False
    return words, good


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("runner")
    parser.add_argument("script")
    parser.add_argument("--twin", required=True,
                        help="the same steps for a small item: from one step above its need the "
                             "small run must work")
    parser.add_argument("--from-mb", type=int, help="instead of where the window shows")
    parser.add_argument("--to-mb", type=int, help="instead of twice the whole run's need")
    parser.add_argument("--step-mb", type=int, default=2)
    parser.add_argument("--top-mb", type=int, default=500, help="where the sweep ends")
    parser.add_argument("--top-step-mb", type=int, default=10,
                        help="its steps past twice the whole run's need")
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    args.script = os.path.abspath(args.script)

    with tempfile.TemporaryDirectory() as folder:
        problem, out, err = run(args.runner, args.script, None, args.timeout, folder)
        if problem:
            print("without a limit the run failed: %s\n%s" % (problem, err))
            return 1
        normal = segments(out)
        # The window's start: the script's first step alone.
        start = os.path.join(folder, "start.scenario")
        with open(start, "w", encoding="utf-8") as first:
            first.write("show brief\n")
        problem, start_out, err = run(args.runner, start, None, args.timeout, folder)
        if problem:
            print("without a limit the start failed: %s\n%s" % (problem, err))
            return 1
        start_need = lowest_stable_start_mb(args.runner, start, start_out, args.timeout, folder)
        whole_need = lowest_passing_mb(args.runner, args.script, out, args.timeout, folder)
        args.twin = os.path.abspath(args.twin)
        problem, twin_out, err = run(args.runner, args.twin, None, args.timeout, folder)
        if problem:
            print("without a limit the small twin failed: %s\n%s" % (problem, err))
            return 1
        twin_need = lowest_passing_mb(args.runner, args.twin, twin_out, args.timeout, folder)
        print("the window shows from %s MB, the small twin passes from %s MB, the whole run "
              "from %s MB" % (start_need, twin_need, whole_need))
        if start_need is None or twin_need is None or whole_need is None:
            print("nothing to derive the limits from")
            return 1
        small_from = twin_need + args.step_mb
        derived_from = args.from_mb is None
        if derived_from:
            args.from_mb = start_need
        limits = list(range(args.from_mb, (args.to_mb or 2 * whole_need) + 1, args.step_mb))
        if args.to_mb is None:
            limits += range(limits[-1] + args.top_step_mb, args.top_mb + 1, args.top_step_mb)
            if limits[-1] < args.top_mb:
                limits.append(args.top_mb)  # the top itself, whatever the steps met
        print("sweep: %d to %d MB; the small run must work from %d MB\n"
              % (limits[0], limits[-1], small_from))
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(
                lambda mb: run(args.runner, args.script, mb, args.timeout, folder), limits))

    print("| limit MB | " + " | ".join(step_names(args.script)) + " | run |")
    print("|---:|" + "---|" * (len(normal) + 1))
    bad, short = [], False
    for mb, (problem, out, err) in zip(limits, results):
        words, good = judge(normal, segments(out), small_must_pass=mb >= small_from)
        short = short or "OOM" in words
        verdict = problem or ("fine" if good else "wrong transcript")
        print("| %d | %s | %s |" % (mb, " | ".join(words), verdict))
        if problem or not good:
            bad.append((mb, verdict, out, err))
    for mb, verdict, out, err in bad:
        print("\n--- %d MB: %s\n%s--- standard error:\n%s" % (mb, verdict, out, err[-2000:]))
    if derived_from and not short:
        # The twin's need lies below the big steps' own room, so the first limits must run
        # them short: a sweep that never does tests nothing of this.
        print("\nno limit of the sweep ran a step short of memory")
        return 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
