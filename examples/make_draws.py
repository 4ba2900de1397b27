#!/usr/bin/env python3
"""Writes Tyraji.txt: a made-up history of a 6-of-45 lottery, newest draw first.

The numbers come from a small generator of our own with a fixed seed, so the
file is the same on every machine and every Python version. Run it from this
directory: python3 make_draws.py
"""

import datetime

SEED = 645
DRAWS = 156  # three years of weekly draws
NUMBERS_PER_DRAW = 6
POOL_SIZE = 45
FIRST_DRAW_DATE = datetime.date(2021, 1, 2)  # a Saturday


class Generator:
    """A 64-bit linear congruential generator; the high bits are the output."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def below(self, bound):
        # Rejection keeps every value equally likely.
        limit = (1 << 32) - (1 << 32) % bound
        while True:
            self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
            value = self.state >> 32
            if value < limit:
                return value % bound


def draw(generator):
    pool = list(range(1, POOL_SIZE + 1))
    chosen = []
    for _ in range(NUMBERS_PER_DRAW):
        chosen.append(pool.pop(generator.below(len(pool))))
    return sorted(chosen)


def main():
    generator = Generator(SEED)
    draws = [draw(generator) for _ in range(DRAWS)]
    # Columns 1-2: numbers per draw; 3-5: the pool size.
    lines = ["%2d%3d" % (NUMBERS_PER_DRAW, POOL_SIZE)]
    for number in range(DRAWS, 0, -1):
        date = FIRST_DRAW_DATE + datetime.timedelta(weeks=number - 1)
        digits = "".join("%02d" % value for value in draws[number - 1])
        # The draw number in 4 columns, 2 blank columns, then two digit columns
        # per number; the date after them is for people and is never read.
        lines.append("%4d  %s  %s" % (number, digits, date.isoformat()))
    with open("Tyraji.txt", "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("ascii"))


if __name__ == "__main__":
    main()
