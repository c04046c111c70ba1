#!/usr/bin/env python3
"""Writes the parts lists other programs save, with the values each row must import to.

Run from this folder: python3 make_csv.py. Each NAME.csv has a NAME.expected file beside it: one
line per part, tab-separated: description, copies, thickness, width and length in inches, notes
(line breaks written as \\n).
"""
import csv
import io

HEADER = ["Description", "Copies", "Thick", "Width", "Length", "Notes"]
ROWS = [
    ("Side, left", 2, "3/4", "23 1/4", "34 1/2", "grain up"),
    ('Shelf "adjustable"', 3, "3/4", "22 5/8", "33", ""),
    ("Back", 1, "1/4", "34 1/2", "30", "two lines\nof notes"),
    ("Door; glass", 2, "3/4", "17 7/8", "29 3/4", ""),
]
METRIC = [
    ("Carcass side", 2, "18mm", "560mm", "720mm", ""),
    ("Plinth", 1, "18mm", "100mm", "1164mm", "cut last"),
]
FEET = [("Counter", 1, "1 1/2", "2'1\"", "8'", ""), ("Rail", 4, "3/4", "3", "1'6 1/2\"", "")]


def inches(text):
    text = text.strip()
    if text.endswith("mm"):
        return float(text[:-2]) / 25.4
    total = 0.0
    if "'" in text:
        feet, text = text.split("'", 1)
        total += 12 * float(feet)
        text = text.strip().rstrip('"').strip()
    for piece in text.split():
        if "/" in piece:
            a, b = piece.split("/")
            total += float(a) / float(b)
        else:
            total += float(piece)
    return total


def expected(rows):
    out = []
    for d, c, t, w, l, n in rows:
        out.append("\t".join([d, str(c), "%.6f" % inches(t), "%.6f" % inches(w), "%.6f" % inches(l),
                              n.replace("\n", "\\n")]))
    return "\n".join(out) + "\n"


def write(name, rows, dialect="excel", delimiter=None, bom=False, newline="\r\n", trailing=False):
    buffer = io.StringIO(newline="")
    kwargs = {"lineterminator": newline}
    if delimiter:
        kwargs["delimiter"] = delimiter
    writer = csv.writer(buffer, dialect=dialect, **kwargs)
    writer.writerow(HEADER + ([""] if trailing else []))
    for row in rows:
        writer.writerow(list(row) + ([""] if trailing else []))
    with open(name + ".csv", "w", encoding="utf-8-sig" if bom else "utf-8", newline="") as f:
        f.write(buffer.getvalue())
    with open(name + ".expected", "w", encoding="utf-8", newline="\n") as f:
        f.write(expected(rows))


write("excel_crlf", ROWS)
write("excel_lf_bom", ROWS, bom=True, newline="\n")
write("unix_dialect", ROWS, dialect="unix")
write("semicolon_spreadsheet", ROWS, delimiter=";", bom=True)
write("tab_dialect", ROWS, dialect="excel-tab")
write("trailing_empty_fields", ROWS, trailing=True)
write("metric_lengths", METRIC)
write("feet_inch_lengths", FEET)
big = [("Part %d" % i, 1 + i % 5, "3/4", "%d" % (2 + i % 40), "%d 1/2" % (10 + i % 80), "") for i in range(10000)]
write("ten_thousand_rows", big)
