#!/usr/bin/env python3
"""Writes a dictionary source of N lines: French-like words built from shared
prefixes, stems and endings (accented letters in code page 850), some lines
in capitals and some keys repeated, with a pronunciation as value.

make_dictionary.py N SOURCE KEYS
SOURCE gets the lines (CR LF), KEYS the lower-cased keys one a line, for
the reference sort."""
import random
import sys

E_ACUTE, E_GRAVE, A_GRAVE, C_CEDIL, E_CIRC = b"\x82", b"\x8a", b"\x85", b"\x87", b"\x88"

PREFIXES = [b"", b"", b"", b"re", b"pr" + E_ACUTE, b"d" + E_ACUTE, b"con", b"in", b"entre",
            b"sur", b"sous", b"anti", b"para", b"mis", b"d" + E_ACUTE + b"s", b"ex"]
ONSETS = [b"b", b"c", b"ch", b"d", b"f", b"g", b"gr", b"l", b"m", b"n", b"p", b"pl", b"qu",
          b"r", b"s", b"t", b"tr", b"v", b""]
VOWELS = [b"a", b"e", b"i", b"o", b"u", b"ou", b"ai", b"au", b"eu", E_ACUTE, E_GRAVE, E_CIRC,
          b"on", b"an", b"in"]
ENDINGS = [b"", b"", b"e", b"es", b"er", b"ez", b"ons", b"ent", b"ait", b"aient", b"ment",
           b"tion", b"tions", b"eur", b"euse", b"ette", b"age", b"isme", E_ACUTE, E_ACUTE + b"e",
           b"ance", b"ible", C_CEDIL + b"on", A_GRAVE]


def stem(rng):
    return b"".join(rng.choice(ONSETS) + rng.choice(VOWELS) for _ in range(rng.randint(1, 3)))


def main():
    n = int(sys.argv[1])
    rng = random.Random(20240501)
    stems = [stem(rng) for _ in range(max(50, n // 40))]
    keys = []
    with open(sys.argv[2], "wb") as source, open(sys.argv[3], "wb") as keyfile:
        for i in range(n):
            if keys and rng.random() < 0.04:
                word = rng.choice(keys)  # a repeated key
            else:
                word = rng.choice(PREFIXES) + rng.choice(stems) + rng.choice(ENDINGS)
            keys.append(word)
            if len(keys) > 5000:
                keys.pop(0)
            shown = word.upper() if rng.random() < 0.05 else word
            value = word.replace(b"qu", b"k").replace(b"ch", b"sh") + b" " + str(i % 97).encode()
            source.write(shown + b"=" + value + b"\r\n")
            keyfile.write(word + b"\n")


if __name__ == "__main__":
    main()
