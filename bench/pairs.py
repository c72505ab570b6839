#!/usr/bin/env python3
"""Wall times of two commands run in alternating pairs.

pairs.py RUNS CWD -- COMMAND_A... -- COMMAND_B...
The children get the environment with PATH set to $CHILD_PATH when that
is given (name the commands by absolute path then). Each run is started with posix_spawn and waited for with a blocking
waitpid, so no polling interval rounds the figures. Prints the medians of
A and B in milliseconds and their ratio A / B.
"""
import os
import statistics
import sys
import time


ENV = dict(os.environ)
if "CHILD_PATH" in ENV:
    ENV["PATH"] = ENV.pop("CHILD_PATH")


def run_once(argv, cwd):
    devnull = os.open(os.devnull, os.O_RDWR)
    old = os.getcwd()
    os.chdir(cwd)
    try:
        start = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, ENV,
                              file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 0),
                                            (os.POSIX_SPAWN_DUP2, devnull, 1),
                                            (os.POSIX_SPAWN_DUP2, devnull, 2)])
        os.waitpid(pid, 0)
        end = time.perf_counter_ns()
    finally:
        os.chdir(old)
        os.close(devnull)
    return (end - start) / 1e6


def main():
    runs = int(sys.argv[1])
    cwd = sys.argv[2]
    rest = sys.argv[3:]
    split = [i for i, word in enumerate(rest) if word == "--"]
    a = rest[split[0] + 1:split[1]]
    b = rest[split[1] + 1:]
    times_a, times_b = [], []
    for _ in range(runs):
        times_a.append(run_once(a, cwd))
        times_b.append(run_once(b, cwd))
    ma, mb = statistics.median(times_a), statistics.median(times_b)
    print(f"{ma:.2f} {mb:.2f} {ma / mb:.3f}")


main()
