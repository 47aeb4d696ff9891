#!/usr/bin/env python3
"""Prints the README's table of measured figures, and the line that says where and when they were measured, from the
JSON of one run of the bench:

    DISPLAY=:1 build/release/bench --benchmark_format=json --games=300 --growth-from=100 > bench.json
    DISPLAY=:1 build/release/bench --benchmark_format=json --benchmark_filter='ByTurns|FirstFrame|PopupAndSave|Window' \
        --previous=OLD/build/release/bench --rounds=10 > bench.json
    tools/bench/readme_table.py bench.json

The rows of the games are printed when the run played them, and those of the comparison with an earlier build when it
made one (`--previous`). A figure whose measurement is missing or failed reads "not measured", and the program then
fails."""

import json
import sys


def ordinal(number):
    suffix = "th" if 10 <= number % 100 <= 20 else {1: "st", 2: "nd", 3: "rd"}.get(number % 10, "th")
    return f"{number}{suffix}"


class Run:
    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            run = json.load(file)
        self.context = run["context"]
        # "Drop/7/iterations:600/manual_time" is "Drop/7".
        self.measured = {entry["name"].split("/iterations")[0]: entry for entry in run["benchmarks"]}
        self.missing = []

    def figure(self, benchmark, counter, form, scale=1):
        entry = self.measured.get(benchmark, {})
        if entry.get("error_occurred") or counter not in entry:
            self.missing.append(f"{benchmark} {counter}")
            return "not measured"
        return format(entry[counter] * scale, form)

    def spread(self, counter, form):
        """The median of the rounds of the comparison, with the lowest and the highest."""
        median = self.figure("ByTurns", counter, form)
        low = self.figure("ByTurns", f"{counter}_low", form)
        high = self.figure("ByTurns", f"{counter}_high", form)
        return f"{median} [{low}..{high}]"

    def has(self, benchmark):
        return benchmark in self.measured


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} BENCH.json")
    run = Run(sys.argv[1])
    f = run.figure
    games = int(run.context.get("games", 0))
    growth_from = int(run.context.get("growth_from", 0))
    load = ", ".join(f"{value:.1f}" for value in run.context.get("load_avg", []))

    rows = []
    if run.has("ByTurns"):
        rounds = int(run.measured["ByTurns"].get("rounds", 0))
        rows += [
            (f"whole frame against the earlier build, mean, by turns in {rounds} rounds: welcome view, 7 balls, "
             "100 balls", f"{run.spread('welcome_frame_to_previous', '.2f')}, "
             f"{run.spread('drop7_frame_to_previous', '.2f')}, {run.spread('drop100_frame_to_previous', '.2f')} times",
             "0.7, 0.7, 0.5 times at most"),
            ("whole frame, mean, this build / the earlier: welcome view, 7 balls, 100 balls",
             f"{f('ByTurns', 'welcome_frame_mean_ms', '.1f')} / {f('ByTurns', 'previous_welcome_frame_mean_ms', '.1f')}, "
             f"{f('ByTurns', 'drop7_frame_mean_ms', '.1f')} / {f('ByTurns', 'previous_drop7_frame_mean_ms', '.1f')}, "
             f"{f('ByTurns', 'drop100_frame_mean_ms', '.1f')} / {f('ByTurns', 'previous_drop100_frame_mean_ms', '.1f')} "
             "ms", ""),
            ("update, 99th percentile, 100 balls: this build / the earlier",
             f"{run.spread('drop100_update_p99_ms', '.2f')} / {run.spread('previous_drop100_update_p99_ms', '.2f')} ms",
             "under 1 ms"),
            ("update, 99th percentile, this build: welcome view, 7 balls",
             f"{run.spread('welcome_update_p99_ms', '.2f')}, {run.spread('drop7_update_p99_ms', '.2f')} ms",
             "under 1 ms"),
            ("resident memory at its highest, welcome view and drops: this build / the earlier; the difference",
             f"{f('ByTurns', 'rss_peak_mb', '.0f')} / {f('ByTurns', 'previous_rss_peak_mb', '.0f')} MB; "
             f"{run.spread('rss_peak_to_previous_mb', '+.1f')} MB", "within 5 MB"),
            ("SDL calls a frame at 100 balls, this build: mean, most; the earlier build: most",
             f"{f('ByTurns', 'drop100_sdl_calls_mean', ',.0f')}, {f('ByTurns', 'drop100_sdl_calls', ',.0f')}; "
             f"{f('ByTurns', 'previous_drop100_sdl_calls', ',.0f')}", "under 1,500"),
        ]
    else:
        rows += [
            ("update, 99th percentile: welcome view, 7 balls, 100 balls",
             f"{f('Welcome', 'update_p99_ms', '.2f')}, {f('Drop/7', 'update_p99_ms', '.2f')}, "
             f"{f('Drop/100', 'update_p99_ms', '.2f')} ms", "under 1 ms"),
            ("whole frame, mean / 99th percentile, 100 balls",
             f"{f('Drop/100', 'frame_mean_ms', '.1f')} / {f('Drop/100', 'frame_p99_ms', '.1f')} ms", "under 16 ms"),
            ("whole frame against a bare loop of the same Box2D steps and SDL draws: 7 balls, 100 balls",
             f"{f('Drop/7', 'frame_to_bare', '.2f')}, {f('Drop/100', 'frame_to_bare', '.2f')} times", "within 1.5"),
        ]
    rows += [
        ("first frame, stepped / in the window; slowest frame after a popup, after a save",
         f"{f('FirstFrame', 'first_frame_max_ms', '.0f')} / {f('Window', 'first_frame_ms', '.0f')} ms; "
         f"{f('PopupAndSave', 'popup_worst_ms', '.0f')}, {f('PopupAndSave', 'save_worst_ms', '.0f')} ms",
         "0.3 s; 33 ms"),
    ]
    if run.has("Games/rounds") or run.has("Games/cases"):
        rows += [
            (f"resident memory at the end of a game, from the {ordinal(growth_from)} to the {ordinal(games)}; growth "
             "over those games, resident / heap with the caches let go",
             f"{f('Games/rounds', 'rss_low_mb', '.0f')} to {f('Games/rounds', 'rss_high_mb', '.0f')} MB (rounds), "
             f"{f('Games/cases', 'rss_low_mb', '.0f')} to {f('Games/cases', 'rss_high_mb', '.0f')} MB (cases); "
             f"{f('Games/rounds', 'bare_rss_growth_mb', '+.2f')} / {f('Games/rounds', 'bare_heap_growth_mb', '+.2f')} MB "
             f"(rounds), {f('Games/cases', 'bare_rss_growth_mb', '+.2f')} / "
             f"{f('Games/cases', 'bare_heap_growth_mb', '+.2f')} MB (cases)",
             "150 MB; under 1 / 0.1 MB"),
            ("stepped play against real time",
             f"{f('Games/rounds', 'stepped_speed', '.0f')} (rounds), {f('Games/cases', 'stepped_speed', '.0f')} (cases) "
             f"times", "200 times"),
        ]
    rows.append(("CPU while minimised", f"{f('Window', 'cpu_minimised', '.1f', 100)} % of a core", "almost none"))
    machine = run.context.get("machine", "an unnamed machine")
    print(f"Measured {run.context.get('date', 'on an unknown date')} on {machine}, "
          f"load average {load or 'unknown'} when the run began.")
    print()
    command = "bench --benchmark_format=json"
    if run.has("ByTurns"):
        command += f" --previous=OLD --rounds={int(run.measured['ByTurns'].get('rounds', 0))}"
    if run.has("Games/rounds") or run.has("Games/cases"):
        command += f" --games={games} --growth-from={growth_from}"
    print(f"| `{command}` | measured | target |")
    print("|---|---|---|")
    for what, measured, target in rows:
        print(f"| {what} | {measured} | {target} |")
    if run.missing:
        sys.exit("Not measured: " + "; ".join(run.missing))


if __name__ == "__main__":
    main()
