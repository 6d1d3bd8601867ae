#!/usr/bin/env python3
"""The art the client loads, from its sources and its static data, checked
against the placeholder art list.

usage: art_names.py (DATA_DIR | --generate-data) [--sources DIR] [--art FILE] [--check]

DATA_DIR holds the generated static data (static_data/*.js, ui/pos.plist);
--generate-data makes it in a temporary folder (removed afterwards).
Prints every name the client asks for: sprite frames and picture files
named in the sources (string literals), the names the sources build from
ids with the ranges the data gives (map tiles, trains and carriages, goods
figures, heads, station boards...), and the bitmap fonts. With --check it
prints only the names the art list (art.txt) does not make and exits 1 when
there are any.
"""

import argparse
import json
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

LITERAL = re.compile(r'"([A-Za-z0-9_./-]+\.(?:png|jpg|fnt))"')


def load(data_dir, name):
    with open(os.path.join(data_dir, "static_data", name), encoding="utf-8") as f:
        return json.load(f)


def literals(sources):
    names = set()
    for top, _dirs, files in os.walk(sources):
        for f in files:
            if not f.endswith((".cpp", ".h", ".def")):
                continue
            with open(os.path.join(top, f), encoding="utf-8", errors="replace") as src:
                for m in LITERAL.finditer(src.read()):
                    name = m.group(1)
                    # Fragments the sources join to other parts ("0001.png", ".png", "_stay.png").
                    if name.startswith((".", "_")) or re.fullmatch(r"\d+\.png", name):
                        continue
                    names.add(name)
    return names


def built_names(data_dir):
    """The names the sources build from ids, over the ids the data has."""
    out = set()
    trains = load(data_dir, "StaticTrain.js")
    goods = load(data_dir, "StaticGoods.js")
    stations = load(data_dir, "StaticStation.js")
    for row in trains:
        out.add("pic/train/" + row[12])
        out.add("pic/carriage/" + row[13])
    for row in goods:
        gid, sub = row[0], row[4]
        if sub == 0:
            for act, n in (("stand", 2), ("wait", 2), ("walk", 3), ("jump", 2)):
                for i in range(1, n + 1):
                    out.add("p_%d_%s%04d.png" % (gid, act, i))
        else:
            out.add("c_%d_stay.png" % gid)
    for cls in sorted({row[4] for row in stations}):
        out.add("station_board%d.png" % cls)
    pos_path = os.path.join(data_dir, "ui", "pos.plist")
    if os.path.exists(pos_path):
        with open(pos_path, "rb") as f:
            pos = plistlib.load(f)
        for entry in pos.get("train", {}).values():
            if entry.get("bodyMask"):
                out.add("pic/train_light/" + entry["bodyMask"])
    # The map: 210 x 40 tiles and the 11 x 2 overview.
    out.update("pic/map/oy_%d.jpg" % i for i in range(210 * 40))
    out.update("pic/map/xoy_%d.jpg" % i for i in range(11 * 2))
    # Heads (sj_1..sj_N), the province cards, the stars of a new station,
    # the train headings on the map, the chat's emoticons, the city badges.
    out.update("sj_%d.jpg" % i for i in range(1, 24))
    out.update("station%d.png" % i for i in range(1, 5))
    out.update("open_station_icon%d.png" % i for i in range(1, 6))
    out.update("train100%02d.png" % i for i in range(36))
    out.update("emj_%02d.png" % i for i in range(1, 25))
    out.update("city_delay%d.png" % i for i in range(1, 4))
    out.update("pic/invest_%d.png" % i for i in range(1, 6))
    out.update("captain_%d.png" % i for i in range(1, 7))
    out.update("npc_person000%d.png" % i for i in range(1, 4))
    out.update("pic/museumaward%d.png" % i for i in range(1, 5))
    # The tutorial's arrows, one animation per direction.
    out.update("arrow_%s0001.png" % d for d in ("up", "right", "down", "left"))
    return out


def art_names(art_file):
    """Every frame, picture, tile and font the art list makes."""
    names = set()
    with open(art_file, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "sheet":  # its picture is a file too
                names.add(words[1] + ".png")
                continue
            if words[0] == "anim":
                first, count = words[3], int(words[4])
                names.update("%s%04d.png" % (first, i) for i in range(1, count + 1))
            elif words[0] in ("picture", "font"):
                names.add(words[1])
            elif words[0] == "tiles":
                pattern, cols, rows = words[1], int(words[2]), int(words[3])
                names.update(pattern % i for i in range(cols * rows))
            else:
                names.add(words[0])
    return names


def main():
    ap = argparse.ArgumentParser(description="The art the client loads, checked against the art list.")
    ap.add_argument("data_dir", nargs="?")
    ap.add_argument("--generate-data", action="store_true")
    ap.add_argument("--sources", default=os.path.join(ROOT, "Classes"))
    ap.add_argument("--art", default=os.path.join(HERE, "art.txt"))
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    if args.generate_data == bool(args.data_dir):
        ap.error("give DATA_DIR or --generate-data")
    if not args.generate_data:
        return run(args, args.data_dir)
    tmp = tempfile.mkdtemp(prefix="art_names_")
    try:
        r = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_static_data.py"), tmp],
                           capture_output=True, text=True, timeout=300)
        if r.returncode != 0:
            print(r.stderr, file=sys.stderr)
            return 1
        return run(args, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def run(args, data_dir):
    wanted = literals(args.sources) | built_names(data_dir)
    if not args.check:
        for name in sorted(wanted):
            print(name)
        return 0
    made = art_names(args.art)
    missing = sorted(n for n in wanted if n not in made)
    for name in missing:
        print(name)
    print("art_names: %d names the client loads, %d not in %s" % (len(wanted), len(missing),
                                                                  os.path.relpath(args.art, ROOT)),
          file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
