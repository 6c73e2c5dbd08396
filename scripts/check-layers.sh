#!/bin/sh
# Says which includes run from a lower folder of src/ to a higher one, or between two
# adapters; exits 1 when there is any. The order runs from the ground up: a folder may
# include its own headers and those of the folders before it. The history of printed
# waybills stands on the book, whose database keeps it. The adapters (printing_cups,
# book_sql, ui) stand side by side and meet only in the shell, which starts the program.
set -eu
cd "$(dirname "$0")/../src"
python3 - <<'PY'
import pathlib, re, sys
level = {"base": 0, "rules": 1, "postal": 2, "settings": 2, "waybill": 3, "book": 4, "history": 5,
         "printing_cups": 6, "book_sql": 6, "ui": 6, "shell": 7}
include = re.compile(r'#include "([a-z_]+)/')
wrong = 0
for path in sorted(pathlib.Path(".").glob("*/*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    folder = path.parts[0]
    if folder not in level:
        print(f"{path}: a folder the order does not know"); wrong += 1; continue
    for number, line in enumerate(path.read_text().splitlines(), 1):
        m = include.match(line)
        if not m or m.group(1) == folder:
            continue
        target = m.group(1)
        if target not in level or level[target] >= level[folder]:
            print(f"src/{path}:{number}: {folder} includes {target}"); wrong += 1
print(f"includes that run up or across: {wrong}")
sys.exit(1 if wrong else 0)
PY
