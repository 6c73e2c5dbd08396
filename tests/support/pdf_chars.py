#!/usr/bin/python3
"""Prints every character of a PDF with its own box, as JSON, for the print tests.

Usage: pdf_chars.py FILE.pdf

Output: {"pages": [{"width": w, "height": h, "chars": [{"c": "〒", "font": "IPAGothic",
"size": 30.0, "left": x0, "top": y0, "baseline": y}, ...]}, ...]} in points, from the
page's top-left corner, y running down. "left" and "top" are the corner of the character's
cell: MuPDF's box spans the font's ascender to its descender (the em box, not the ink).
Only the characters that the PDF draws are listed: MuPDF is told not to add spaces of its
own where it sees a gap between two characters of a line.
Needs PyMuPDF (python3-fitz), which the system python3 has.
"""
import json
import sys

import fitz


def page_chars(page):
    chars = []
    flags = fitz.TEXTFLAGS_RAWDICT | fitz.TEXT_INHIBIT_SPACES
    for block in page.get_text("rawdict", flags=flags)["blocks"]:
        for line in block.get("lines", []):
            for span in line["spans"]:
                for char in span["chars"]:
                    chars.append({
                        "c": char["c"],
                        "font": span["font"],
                        "size": span["size"],
                        "left": char["bbox"][0],
                        "top": char["bbox"][1],
                        "baseline": char["origin"][1],
                    })
    return chars


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: pdf_chars.py FILE.pdf")
    document = fitz.open(sys.argv[1])
    pages = [{"width": page.rect.width, "height": page.rect.height, "chars": page_chars(page)}
             for page in document]
    json.dump({"pages": pages}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
