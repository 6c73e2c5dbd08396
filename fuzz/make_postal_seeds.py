#!/usr/bin/env python3
"""Writes the postal table target's seeds into fuzz/corpus/postal_table/: a few tiny tables
packed by the same code as data/postal-codes.bin (scripts/update-postal-data.py), so that
the fuzzer starts from whole, consistent tables of every shape the loader knows, not from
the two-megabyte file.

    fuzz/make_postal_seeds.py
"""
import importlib.util
import pathlib

TOP = pathlib.Path(__file__).resolve().parent.parent
CORPUS = TOP / "fuzz" / "corpus" / "postal_table"

spec = importlib.util.spec_from_file_location("update_postal_data", TOP / "scripts" / "update-postal-data.py")
update_postal_data = importlib.util.module_from_spec(spec)
spec.loader.exec_module(update_postal_data)
packed = update_postal_data.packed

CHIYODA = ("13101", "東京都", "千代田区")
KOTOHIRA = ("37403", "香川県", "琴平町")

# (city rows, code rows): a code row is (seven digits, or five and "**" for a block, city, town).
SEEDS = {
    "one_code": ([CHIYODA], [("1000005", "13101", "丸の内")]),
    "a_code_with_two_towns": ([CHIYODA, KOTOHIRA],
                              [("1000005", "13101", "丸の内"), ("1000005", "13101", "大手町"),
                               ("7660001", "37403", "")]),
    "a_building_block": ([CHIYODA], [("10061**", "13101", "霞が関霞が関ビル"), ("1006101", "13101", "１階"),
                                     ("1006102", "13101", "２階")]),
    "the_first_and_last_codes": ([CHIYODA, KOTOHIRA],
                                 [("00000**", "13101", ""), ("0000000", "13101", "𠮷野"),
                                  ("99999**", "37403", "端"), ("9999999", "37403", "")]),
}


def main():
    CORPUS.mkdir(parents=True, exist_ok=True)
    for name, (cities, codes) in SEEDS.items():
        (CORPUS / name).write_bytes(packed(cities, sorted(codes, key=lambda row: row[0])))
        print(f"{CORPUS.relative_to(TOP)}/{name}: {(CORPUS / name).stat().st_size} bytes")


if __name__ == "__main__":
    main()
