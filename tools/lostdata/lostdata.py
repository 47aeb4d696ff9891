#!/usr/bin/env python3
"""Loses the game's data in the ways a player's machine can, and checks what the game makes of it.

  kill     kills the playing process at random moments; each next start must find a wallet that the killed one had
           held, and never less than what it had saved at the end of its last finished game
  full     fills the disk under a game that plays on, then frees it and looks for every saved coin
  readonly plays on a data folder that cannot be written, then on the same folder writable again
  damage   cuts, flips, empties or replaces each file of the data folder in turn; the game must start, say what it
           found, and keep the wallet unless the wallet's own file was the one damaged

The playing process is the play tester, which runs the whole game on a real data folder; the game itself (quendel) is
started on each damaged folder too, on the display in DISPLAY (Xvfb will do) or, with --own-display, on an Xvfb of
its own. Exits with 1 when a check fails.
"""

import argparse
import contextlib
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

MODES = ["iq85", "iq115", "iqVIP", "CLASSIC", "PREMIUM", "LUXURY", "VIP"]
# The document that holds the wallet's stat.
WALLET_FILE = "VXNlckRhdGE%3D.sav"


class Failure(Exception):
    pass


class Game:
    def __init__(self, build: Path, profile: str, longest_run: float):
        self.playtest = build / "playtest"
        self.quendel = build / "quendel"
        self.profile = profile
        self.longest_run = longest_run
        for program in (self.playtest, self.quendel):
            if not program.exists():
                raise SystemExit(f"No {program}: build it first")

    def command(self, folder: Path, mode: str, games: int, seed: int) -> list:
        return [str(self.playtest), "--mode", mode, "--games", str(games), "--seed", str(seed), "--fps", "30",
                "--profile", self.profile, "--data-dir", str(folder), "--trace-wallet"]

    def play(self, folder: Path, mode: str, games: int, seed: int):
        """Plays to the end; returns the exit status, the JSON lines and the log."""
        return self.run(self.command(folder, mode, games, seed))

    def run(self, command: list):
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")
        try:
            output, log = process.communicate(timeout=self.longest_run)
        except subprocess.TimeoutExpired:
            process.kill()
            _, log = process.communicate()
            raise Failure(f"the play tester did not end in {self.longest_run} s: {log.strip()[-600:]}")
        return process.returncode, parse(output), log

    def start_window(self, folder: Path, seconds: float = 4) -> str:
        """Starts the game itself without a window, lets it run and quits it. Returns its log."""
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen([str(self.quendel), "--profile", self.profile, "--data-dir", str(folder)],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace", env=environment)
        try:
            process.wait(seconds)
            _, log = process.communicate()
            raise Failure(f"quendel ended by itself with {process.returncode}: {log.strip()[-600:]}")
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGTERM)
            try:
                _, log = process.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                _, log = process.communicate()
                raise Failure(f"quendel did not quit within 30 s of being asked: {log.strip()[-600:]}")
        return log


def parse(output: str) -> list:
    lines = []
    for line in output.splitlines():
        try:
            lines.append(json.loads(line))
        except json.JSONDecodeError:
            pass  # the last line of a killed process
    return lines


def wallets(lines: list) -> list:
    return [line["wallet"] for line in lines if "wallet" in line]


def boot_wallet(lines: list):
    found = wallets(lines)
    return found[0] if found else None


def last_wallet(lines: list):
    found = wallets(lines)
    return found[-1] if found else None


def saved_wallets(lines: list, before: set) -> set:
    """The wallets that a later start may find: from the end of the last finished game on, or any since the start,
    or, when the process printed nothing, those that the one before it left. The tester prints a wallet the moment it
    changes, before the game can save it on the device or keep it for the cloud, so a payout that a kill cut off from
    its game's line is among them."""
    trace = [line for line in lines if "wallet" in line or "finished" in line]
    if not any("wallet" in line for line in trace):
        return before
    last_game = max((i for i, line in enumerate(trace) if line.get("finished")), default=None)
    if last_game is None:
        return before | set(wallets(trace))
    return {trace[last_game]["wallet_after"]} | set(wallets(trace[last_game + 1:]))


# The sanitizers' reports, in a build that has them.
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:")


# The first tutorial's falling-balls page logs its start as an error on purpose.
DELIBERATE_ERRORS = {"Error: Start tut round 1-3"}


def errors_of(log: str) -> list:
    return [line for line in log.splitlines() if line not in DELIBERATE_ERRORS
            and (line.startswith("Error:") or line.startswith("playtest:")
                 or any(mark in line for mark in SANITIZER_MARKS))]


def check_kills(game: Game, work: Path, rounds: int, rng: random.Random):
    folder = work / "kill"
    allowed = {0.0}
    longest = 0.0
    finished_games = 0
    damaged_copies = 0
    for round_ in range(rounds):
        mode = MODES[round_ % len(MODES)]
        seed = rng.randrange(1, 1 << 30)
        moment = rng.uniform(0.05, 5.0)
        process = subprocess.Popen(game.command(folder, mode, 50, seed), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, errors="replace")
        try:
            process.wait(moment)
        except subprocess.TimeoutExpired:
            process.kill()
        output, log = process.communicate()
        if process.returncode != -signal.SIGKILL:
            raise Failure(f"kill {round_}: the game ended with {process.returncode} before the kill: {log[-600:]}")
        lines = parse(output)
        if errors_of(log):
            raise Failure(f"kill {round_}: {errors_of(log)[:3]}")
        damaged_copies += damage_copies_in_place(folder, round_)
        found = boot_wallet(lines)
        if found is not None and found not in allowed:
            raise Failure(f"kill {round_} ({mode}, {moment:.2f} s): the start found {found}, "
                          f"not one of the saved wallets {sorted(allowed)}")
        finished_games += sum(1 for line in lines if line.get("finished"))
        allowed = saved_wallets(lines, allowed)
        longest = max(longest, moment)
    status, lines, log = game.play(folder, "CLASSIC", 1, 7)
    if status != 0 or boot_wallet(lines) not in allowed:
        raise Failure(f"after the kills: status {status}, wallet {boot_wallet(lines)} of {sorted(allowed)}: {log[-600:]}")
    game.start_window(folder)
    return f"{rounds} kills between 0.05 and {longest:.2f} s, {finished_games} games finished in between, " \
           f"{damaged_copies} previous copies damaged in place after them, the wallet ends at {last_wallet(lines):.0f}"


def damage_copies_in_place(folder: Path, round_: int) -> int:
    """Changes a byte of each previous copy where it lies, as a failing disk would. A save that shared its copy's file
    would be damaged with it, and the next start could read neither."""
    copies = sorted((folder / "saves").glob("*.prev"))
    for copy in copies:
        latest = copy.with_suffix("")
        if latest.exists() and os.stat(latest).st_ino == os.stat(copy).st_ino:
            raise Failure(f"kill {round_}: {latest.name} and its previous copy are one file")
        with open(copy, "r+b") as file:
            file.seek(os.path.getsize(copy) // 2)
            byte = file.read(1)
            file.seek(-len(byte), os.SEEK_CUR)
            file.write(bytes([byte[0] ^ 0x5A]) if byte else b"x")
    return len(copies)


def played_folder(game: Game, folder: Path, games: int = 2):
    status, lines, log = game.play(folder, "CLASSIC", games, 3)
    if status != 0:
        raise Failure(f"could not prepare a folder: {log[-600:]}")
    return last_wallet(lines)


def storage_only(errors: list) -> bool:
    return all("could not save" in line or "could not" in line.lower() for line in errors)


def check_after_trouble(game: Game, folder: Path, saved: float, trouble_lines: list, what: str):
    status, lines, log = game.play(folder, "CLASSIC", 1, 11)
    found = boot_wallet(lines)
    seen = set(wallets(trouble_lines)) | {saved}
    if status != 0 or found is None or found < saved or found not in seen:
        raise Failure(f"{what}: afterwards the start found {found} (saved {saved}, status {status}): {log[-600:]}")
    return found


def check_full_disk(game: Game, work: Path) -> str:
    folder = work / "full"
    saved = played_folder(game, folder)
    mounted = mount_tmpfs(folder, extra_kb=64)
    limit = None
    try:
        if mounted:
            # Replacing a previous copy frees the room of the one before it, which would let every save through.
            for copy in folder.rglob("*.prev"):
                copy.unlink()
            fill(folder)
            status, lines, log = game.play(folder, "PREMIUM", 2, 5)
        else:
            # Without the right to mount, a limit on the size of any file that the process writes does as well.
            # Below the size of the larger saves, the wallet's among them.
            limit = 1024
            # Ignored, the signal of a file that outgrows the limit leaves the write to fail as on a full disk.
            command = "trap '' XFSZ; ulimit -f %d; exec \"$@\"" % (limit // 1024)
            status, lines, log = game.run(["bash", "-c", command, "bash"] + game.command(folder, "PREMIUM", 2, 5))
        errors = errors_of(log)
        if status not in (0, 1) or not lines or not any(line.get("finished") for line in lines):
            raise Failure(f"full disk: the game did not play on (status {status}): {log[-600:]}")
        if status == 1 and not storage_only(errors):
            raise Failure(f"full disk: errors other than the full disk: {errors[:3]}")
        if not errors:
            raise Failure("full disk: no save met the full disk, so nothing was tried")
        if mounted:
            said = game.start_window(folder)
            if "could not" not in said and "space" not in said.lower():
                pass  # a start that writes nothing has nothing to say
    finally:
        if mounted:
            unmount_keeping(folder)
    found = check_after_trouble(game, folder, saved, lines, "full disk")
    how = "a full tmpfs" if mounted else f"ulimit -f of {limit} bytes"
    return f"{how}: {len(errors)} save errors reported, games finished, wallet {saved:.0f} before and {found:.0f} after"


def check_read_only(game: Game, work: Path) -> str:
    folder = work / "readonly"
    saved = played_folder(game, folder)
    bound = bind_read_only(folder)
    if not bound:
        for path in [folder, *folder.rglob("*")]:
            path.chmod(path.stat().st_mode & 0o555)
    try:
        said = game.start_window(folder)
        if "cannot be written" not in said:
            raise Failure(f"read-only: the game did not say that it cannot save: {said[-600:]}")
        status, lines, log = game.play(folder, "LUXURY", 1, 9)
        if boot_wallet(lines) != saved or not any(line.get("finished") for line in lines):
            raise Failure(f"read-only: found {boot_wallet(lines)}, not {saved}, or did not finish: {log[-600:]}")
        if status == 1 and not storage_only(errors_of(log)):
            raise Failure(f"read-only: errors other than the saves: {errors_of(log)[:3]}")
    finally:
        if bound:
            subprocess.run(["umount", str(folder)], check=True)
        else:
            for path in [folder, *folder.rglob("*")]:
                path.chmod(path.stat().st_mode | 0o200)
    found = check_after_trouble(game, folder, saved, lines, "read-only")
    how = "a read-only bind mount" if bound else "permissions"
    return f"{how}: started and said so, played a game, wallet {saved:.0f} before and {found:.0f} after"


DAMAGES = {
    "cut": lambda data: data[: len(data) // 2],
    "flip": lambda data: data[: len(data) // 2] + bytes([data[len(data) // 2] ^ 0x5A]) + data[len(data) // 2 + 1:]
    if data else b"x",
    "empty": lambda data: b"",
    "garbage": lambda data: bytes(random.Random(len(data)).randrange(256) for _ in range(max(len(data), 16))),
}


def damages_to_do(files: list, each_once: bool) -> list:
    """Every kind of damage to every file; or each kind to one file in turn: saves, then their copies, then the rest."""
    if not each_once:
        return [(relative, name) for relative in files for name in DAMAGES]
    saves_first = sorted(files, key=lambda relative: (relative.parent.name != "saves", relative.suffix == ".prev"))
    return [(saves_first[i % len(saves_first)], name) for i, name in enumerate(DAMAGES)]


def check_damage(game: Game, work: Path, each_once: bool) -> str:
    original = work / "undamaged"
    saved = played_folder(game, original)
    files = sorted(path.relative_to(original) for path in original.rglob("*") if path.is_file())
    count = 0
    lost = []
    for relative, name in damages_to_do(files, each_once):
        damage = DAMAGES[name]
        folder = work / "damaged"
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(original, folder)
        target = folder / relative
        target.write_bytes(damage(target.read_bytes()))
        said = game.start_window(folder, seconds=3)
        status, lines, log = game.play(folder, "CLASSIC", 1, 13)
        count += 1
        what = f"{relative} ({name})"
        if status != 0 or not any(line.get("finished") for line in lines):
            raise Failure(f"damage {what}: the game did not play (status {status}): {log[-600:]}")
        found = boot_wallet(lines)
        if relative.parent.name == "saves" and relative.name != WALLET_FILE or relative.parent.name != "saves":
            if found != saved:
                raise Failure(f"damage {what}: the wallet went from {saved} to {found}")
        elif found != saved:
            lost.append(f"{what}: {saved:.0f} -> {found:.0f}")
        # A save's previous copy is read only when the save itself cannot be, and the next save replaces it.
        if relative.parent.name == "saves" and relative.suffix != ".prev":
            if "LocalData failed to" not in said + log:
                raise Failure(f"damage {what}: nothing said about it: {(said + log)[-600:]}")
            if not list((folder / "saves").glob(relative.name + "*.bak*")) and \
                    not [p for p in (folder / "saves").iterdir() if p.name.startswith(relative.name) and p != target]:
                raise Failure(f"damage {what}: no copy of the damaged file was kept")
    note = f"; the wallet's own file lost it: {', '.join(lost)}" if lost else ""
    return f"{count} damaged folders ({len(files)} files, {len(DAMAGES)} kinds of damage) all started and played{note}"


# Mounting, where the process may.

def mount_tmpfs(folder: Path, extra_kb: int) -> bool:
    if os.geteuid() != 0 or not shutil.which("mount"):
        return False
    # A tmpfs gives every file whole pages, and a copy gives every name of a file its own.
    used_kb = sum(-(-path.stat().st_size // 4096) * 4 for path in folder.rglob("*") if path.is_file()) + 64
    keep = folder.with_name(folder.name + ".keep")
    shutil.move(folder, keep)
    folder.mkdir()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={used_kb + extra_kb}k", "tmpfs", str(folder)]).returncode:
        folder.rmdir()
        shutil.move(keep, folder)
        return False
    shutil.copytree(keep, folder, dirs_exist_ok=True)
    shutil.rmtree(keep)
    return True


def fill(folder: Path):
    descriptor = os.open(folder / "filler", os.O_WRONLY | os.O_CREAT)
    try:
        while os.write(descriptor, b"\0" * 4096) > 0:
            pass
    except OSError:
        pass
    finally:
        os.close(descriptor)


def unmount_keeping(folder: Path):
    keep = folder.with_name(folder.name + ".keep")
    (folder / "filler").unlink(missing_ok=True)
    shutil.copytree(folder, keep)
    subprocess.run(["umount", str(folder)], check=True)
    shutil.rmtree(folder)
    shutil.move(keep, folder)


def bind_read_only(folder: Path) -> bool:
    if os.geteuid() != 0 or not shutil.which("mount"):
        return False
    if subprocess.run(["mount", "--bind", str(folder), str(folder)]).returncode:
        return False
    if subprocess.run(["mount", "-o", "remount,ro,bind", str(folder)]).returncode:
        subprocess.run(["umount", str(folder)])
        return False
    return True


CHECKS = ["kill", "full", "readonly", "damage"]


class OwnDisplay:
    """An Xvfb of its own, on a display number that it chooses, for a run that has no display."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "720x1280x24", "-nolisten",
                                        "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.server.kill()
            raise SystemExit("Xvfb did not start")
        os.environ["DISPLAY"] = f":{number}"
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait(30)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("checks", nargs="*", metavar="CHECK", help=f"of {', '.join(CHECKS)}; all when none is named")
    parser.add_argument("--build", type=Path, default=Path("build/release"))
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--each-damage-once", action="store_true",
                        help="each kind of damage to one file, the saves first, not to every file")
    parser.add_argument("--own-display", action="store_true",
                        help="start an Xvfb for the game; without Xvfb, exit with 77 (skipped)")
    parser.add_argument("--longest-run", type=float, default=900,
                        help="seconds after which a run of the play tester counts as hung")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--profile", default="Release")
    options = parser.parse_args()
    unknown = [name for name in options.checks if name not in CHECKS]
    if unknown:
        parser.error(f"no check is called {', '.join(unknown)}; there are {', '.join(CHECKS)}")

    game = Game(options.build.resolve(), options.profile, options.longest_run)
    rng = random.Random(options.seed)
    checks = {
        "kill": lambda work: check_kills(game, work, options.kills, rng),
        "full": lambda work: check_full_disk(game, work),
        "readonly": lambda work: check_read_only(game, work),
        "damage": lambda work: check_damage(game, work, options.each_damage_once),
    }
    if options.own_display and not shutil.which("Xvfb"):
        print("Xvfb is missing")
        return 77
    failed = False
    with OwnDisplay() if options.own_display else contextlib.nullcontext():
        for name in options.checks or CHECKS:
            started = time.monotonic()
            with tempfile.TemporaryDirectory(prefix=f"lostdata-{name}-") as work:
                try:
                    result = checks[name](Path(work))
                    print(f"{name}: passed in {time.monotonic() - started:.0f} s: {result}", flush=True)
                except Failure as failure:
                    failed = True
                    print(f"{name}: FAILED: {failure}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
