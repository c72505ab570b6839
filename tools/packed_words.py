#!/usr/bin/env python3
# Prints src/vorncfg/report/packed_words.hpp: the dictionary of vorncfg's
# packed texts, made from the texts themselves. It reads every literal
# that PACKED, PACKED_TEXT or PACKED_EXTERN wraps in src/vorncfg and picks,
# one at a time, the piece of text whose codes save the most bytes (each
# occurrence of a word of N bytes saves N - 1, its entry costs N + 1),
# until 128 words are picked or none saves a byte more. Remake it after
# texts change:
#     python3 tools/packed_words.py > src/vorncfg/report/packed_words.hpp
import glob
import os
import re

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
WORDS_MAX = 128
LONGEST = 16  # bytes of the longest word

LITERALS = r'((?:\s*"(?:[^"\\\n]|\\.)*")+)'
WRAPPED = re.compile(r"\bPACKED\(" + LITERALS + r"\s*\)|\bPACKED_(?:TEXT|EXTERN)\(\s*\w+\s*," + LITERALS + r"\s*\)")


def unescape(literal):
    escapes = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "r": "\r"}
    out, i = [], 0
    while i < len(literal):
        if literal[i] == "\\":
            out.append(escapes[literal[i + 1]])
            i += 2
        else:
            out.append(literal[i])
            i += 1
    return "".join(out)


def texts():
    found = []
    for path in sorted(glob.glob(os.path.join(TOP, "src/vorncfg/**/*.[ch]pp"), recursive=True)):
        source = open(path).read()
        for match in WRAPPED.finditer(source):
            literals = match.group(1) or match.group(2)
            found.append("".join(unescape(part) for part in re.findall(r'"((?:[^"\\\n]|\\.)*)"', literals)))
    return found


def saving(word, pieces):
    return sum(piece.count(word) for piece in pieces) * (len(word) - 1) - (len(word) + 1)


def pick(pieces):
    words = []
    while len(words) < WORDS_MAX:
        candidates = {p[i:i + n] for p in pieces for n in range(2, LONGEST + 1) for i in range(len(p) - n + 1)}
        best = max(sorted(candidates), key=lambda word: saving(word, pieces), default=None)
        if best is None or saving(best, pieces) <= 0:
            break
        words.append(best)
        # What a word covers is taken by it: split the texts there.
        pieces = [part for p in pieces for part in p.split(best) if part]
    return words


def c_literal(word):
    return '"' + word.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '\\0"'


words = pick(texts())
print("// Made by tools/packed_words.py from the texts PACKED, PACKED_TEXT and")
print("// PACKED_EXTERN wrap; remake it after texts change:")
print("//     python3 tools/packed_words.py > src/vorncfg/report/packed_words.hpp")
print("// The words of vorncfg's packed texts, each ended by a zero byte: the")
print("// first is written as the byte 0x80, the next as 0x81 and so on.")
print("#ifndef VORN_PACKED_WORDS_HPP")
print("#define VORN_PACKED_WORDS_HPP")
print()
print("inline constexpr char PACKED_WORDS[] =")
print("\n".join("    " + c_literal(word) for word in words) + ";")
print()
print("#endif")
