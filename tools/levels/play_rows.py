#!/usr/bin/env python3
"""Plays every challenge catalogue row alone with the bot and prints the table of
docs/levels.md ("The bot on every challenge level"). Exits 1 if a row is not won
at the first skill given, or any run logs an error."""

import argparse
import json
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

MODES = ["ChoseHit", "Accurate", "Continue", "Chaos", "Fort"]


def one_row_assets(source: Path, tables: dict, index: int, into: Path) -> Path:
    # A copy (the game refuses resources that lead out of its assets folder) whose
    # catalogue holds the one row.
    shutil.copytree(source, into)
    one = dict(tables, specailmodeconfigs=[tables["specailmodeconfigs"][index]])
    (into / "DataAssets/DateManager.json").write_text(json.dumps(one))
    return into


def play(binary: Path, assets: Path, work: Path, skill: float, frames: int) -> dict:
    report = work / f"report-{skill}.json"
    subprocess.run([str(binary), "--headless", "--autoplay", "--autoplay-skill", str(skill), "--challenge", "1",
                    "--frames", str(frames), "--seed", "1", "--assets", str(assets), "--data-dir",
                    str(work / f"data-{skill}"), "--report", str(report)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    r = json.loads(report.read_text())
    c = r["challenge"]
    return {"kind": c["kind"], "stageID": c["stageID"], "won": c["wins"] >= 1 and r["errors"] == 0,
            "errors": r["errors"], "firstWin": c.get("firstWinSeconds", -1)}


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--bin", type=Path, default=Path("build/zantrope"))
    ap.add_argument("--assets", type=Path, default=Path("assets"))
    ap.add_argument("--skills", type=float, nargs="+", default=[1.0, 0.6])
    ap.add_argument("--frames", type=int, default=43200)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--rows", type=int, nargs="+", help="catalogue rows (from 1); all when left out")
    args = ap.parse_args()

    tables = json.loads((args.assets / "DataAssets/DateManager.json").read_text())
    rows = [r - 1 for r in args.rows] if args.rows else range(len(tables["specailmodeconfigs"]))
    with tempfile.TemporaryDirectory() as tmp:
        def run(job):
            index, skill = job
            work = Path(tmp) / f"row{index + 1}-{skill}"
            assets = one_row_assets(args.assets, tables, index, work / "assets")
            return index, skill, play(args.bin, assets, work, skill, args.frames)

        jobs = [(i, s) for s in args.skills for i in rows]
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = {(i, s): r for i, s, r in pool.map(run, jobs)}

    failed = False
    for i in rows:
        for s in args.skills:
            r = results[(i, s)]
            failed |= r["errors"] > 0 or (s == args.skills[0] and not r["won"])
            print(f"row {i + 1} {r['kind']} {r['stageID']} skill {s}: "
                  f"{'won' if r['won'] else 'NOT WON'} first win {r['firstWin']:.1f} s errors {r['errors']}")

    first = args.skills[0]
    print()
    print("| Mode | Rows | " + " | ".join(f"Won at skill {s}" for s in args.skills) +
          f" | Median time to win (s, skill {first}) |")
    print("|---|---|" + "---|" * len(args.skills) + "---|")
    for mode in MODES + ["All"]:
        mine = [i for i in rows if mode == "All" or results[(i, first)]["kind"] == mode]
        won = [sum(results[(i, s)]["won"] for i in mine) for s in args.skills]
        times = [results[(i, first)]["firstWin"] for i in mine if results[(i, first)]["won"]]
        median = f"{statistics.median(times):.1f}" if times else "-"
        print(f"| {mode} | {len(mine)} | " + " | ".join(map(str, won)) + f" | {median} |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
