#!/usr/bin/env python3
"""Runs a scenario under a series of address-space limits and accepts only two outcomes for
each of its steps: the step does what it does without a limit, or it shows the box
"Out of memory." and leaves the window as it was. The runner must end normally every time;
a crash or a hang (no end within the timeout) fails. The script's steps end with `show brief`;
after a step has failed, the later steps of the big run may show what follows from it, but the
last step, a small run after clearing, must always give its own transcript.

Prints a table: one row a limit, one column a step (ok, OOM, or what went wrong)."""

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
CONSEQUENCES = {"refused: StartCalculation is disabled", "chart: no calculation"}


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


def run(runner, script, limit_mb, timeout, folder):
    def limit():
        os.setsid()
        if limit_mb is not None:
            size = limit_mb * 1024 * 1024
            resource.setrlimit(resource.RLIMIT_AS, (size, size))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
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


def is_oom(line):
    return line.startswith("error [") and line.endswith("]: " + OUT_OF_MEMORY)


def judge(normal, actual):
    """One word a step, and whether all are allowed."""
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
        elif (lines and is_oom(lines[0]) and all(l in CONSEQUENCES for l in lines[1:])
              and intact and not last):
            words.append("OOM")
            failed = True
        elif failed and not last and all(l in CONSEQUENCES or is_oom(l) for l in lines):
            words.append("after")  # what follows from an earlier failure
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
    parser.add_argument("--from-mb", type=int, default=100)
    parser.add_argument("--to-mb", type=int, default=400)
    parser.add_argument("--step-mb", type=int, default=10)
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
        limits = list(range(args.from_mb, args.to_mb + 1, args.step_mb))
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(
                lambda mb: run(args.runner, args.script, mb, args.timeout, folder), limits))

    print("| limit MB | " + " | ".join(step_names(args.script)) + " | run |")
    print("|---:|" + "---|" * (len(normal) + 1))
    bad = []
    for mb, (problem, out, err) in zip(limits, results):
        words, good = judge(normal, segments(out))
        verdict = problem or ("fine" if good else "wrong transcript")
        print("| %d | %s | %s |" % (mb, " | ".join(words), verdict))
        if problem or not good:
            bad.append((mb, verdict, out, err))
    for mb, verdict, out, err in bad:
        print("\n--- %d MB: %s\n%s--- standard error:\n%s" % (mb, verdict, out, err[-2000:]))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
