#!/usr/bin/env python3
"""Writes random decks within the program's data model, for comparisons of
two builds and for property tests:

    scripts/random_decks.py FOLDER COUNT [SEED]

Each deck has 2 to 20 beams, 0 to 5 columns, a width of 12 to 130 ft, curb
offsets of 0 to 4 ft, and now and then a truck count asked for. Fields are
written with their decimal points, in the card columns the deck reads.
"""
import pathlib
import random
import sys


def field(value, width, decimals=3):
    text = f"{value:.{decimals}f}"
    while len(text) > width and decimals > 0:
        decimals -= 1
        text = f"{value:.{decimals}f}"
    return text.rjust(width)[:width]


def deck(rng, number):
    beams = rng.randint(2, 20)
    spacing = round(rng.uniform(3.0, 9.5), 2)
    overhang = round(rng.uniform(0.5, 4.0), 2)
    d = [overhang] + [round(spacing * rng.uniform(0.8, 1.2), 2) for _ in range(beams - 1)]
    width = round(sum(d) + rng.uniform(0.5, 4.0), 2)
    if width > 130:
        return deck(rng, number)
    x1 = round(rng.uniform(0, 4), 2)
    x2 = round(rng.uniform(0, 4), 2)
    distance = round(width / 2 + rng.uniform(-3, 3), 2)
    force = round(rng.uniform(8, 40), 2)
    roadway = width - x1 - x2
    lanes = int(roadway // 12)
    maxtrk = 0 if rng.random() < 0.7 else rng.randint(1, max(1, min(12, lanes + 1)))
    ncol = rng.randint(0, 5)
    colwid = round(rng.uniform(2, 5), 2)
    skew = rng.choice([0, 0, 0, 10, 15, 30, 45])
    card1 = f"    {number:04d}RANDOM DECK {number}"
    card2 = (field(width, 6) + field(x1, 5) + field(x2, 5) + field(distance, 5) + f"{beams:2d}" +
             field(force, 6) + f"{maxtrk:2d}" + f"{ncol:2d}" + field(colwid, 5) + f"{skew:3d}")
    card3 = "".join(field(v, 4, 2) for v in d)
    lines = [card1, card2, card3]
    if ncol:
        step = width / (ncol + 1)
        cols = [round(step, 2)] + [round(step * rng.uniform(0.8, 1.2), 2) for _ in range(ncol - 1)]
        lines.append("".join(field(v, 5, 2) for v in cols))
    return "\n".join(lines) + "\n"


def main(argv):
    folder = pathlib.Path(argv[1])
    count = int(argv[2])
    rng = random.Random(int(argv[3]) if len(argv) > 3 else 1)
    folder.mkdir(parents=True, exist_ok=True)
    for n in range(1, count + 1):
        (folder / f"deck{n:04d}.deck").write_text(deck(rng, n))


if __name__ == "__main__":
    main(sys.argv)
