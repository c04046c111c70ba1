#!/usr/bin/env python3
"""Writes suppliers' price lists as other programs save them, with what each row must import to.

Run from this folder: python3 make_price_lists.py. Each NAME.csv has a NAME.expected file beside it:
one line per row, tab-separated: kind, name, thickness, width and length in inches (empty when the
kind has none), cost, vendor, inventory ("*" when not tracked), notes (line breaks written as \\n).
"""
import csv
import io

HEADER = ["Type", "Name", "Thick", "Width", "Length", "Cost", "Vendor", "On hand", "Notes"]
ROWS = [
    ("Sheet Goods", "Birch Ply", "3/4", "48", "96", "52.50", "Acme", "5", "grade A/B"),
    ("SG", "Ply, marine", "1/2", "48", "96", "88", "Acme", "", 'says "BS 1088"'),
    ("SG", "Birch Ply", "1/4", "48", "96", "31.25", "Bolt Supply", "*", "two lines\nof notes"),
    ("DL", "Red Oak", "3/4", "3 1/2", "96", "4.10", "Bolt Supply", "12", ""),
    ("Rough Lumber", "Walnut", "1", "", "", "9.75", "", "40.5", ""),
    ("Other Items", "Hinge, soft close", "", "", "", "2.10", "Blum", "", "pair; left"),
    ("Labor", "Assembly", "", "", "", "35", "", "", ""),
    ("Banding", "Oak Edge", "", "", "", "0.45", "Acme", "", ""),
]
METRIC = [
    ("Sheet Goods", "MDF", "18mm", "1220mm", "2440mm", "24", "Acme", "10", ""),
    ("DL", "Beech", "22mm", "95mm", "2400mm", "7.5", "", "", ""),
]
FEET = [
    ("Sheet Goods", "Maple Ply", "3/4", "4'", "8'", "61", "Acme", "", ""),
    ("DL", "Pine", "1 1/2", "3 1/2", "10'6\"", "5", "", "", "rough end"),
]


def inches(text):
    text = text.strip()
    if not text:
        return ""
    if text.endswith("mm"):
        value = float(text[:-2]) / 25.4
    else:
        value = 0.0
        if "'" in text:
            feet, text = text.split("'", 1)
            value += 12 * float(feet)
            text = text.strip().rstrip('"').strip()
        for piece in text.split():
            if "/" in piece:
                a, b = piece.split("/")
                value += float(a) / float(b)
            else:
                value += float(piece)
    return "%.6f" % value


def expected(rows):
    out = []
    for kind, name, t, w, l, cost, vendor, stock, notes in rows:
        if kind == "Rough Lumber" and stock not in ("", "*"):
            stock = "%.2f" % float(stock)  # board feet on hand, shown to the hundredth
        out.append("\t".join([kind, name, inches(t), inches(w), inches(l), cost, vendor, stock or "*",
                              notes.replace("\n", "\\n")]))
    return "\n".join(out) + "\n"


def write(name, rows, dialect="excel", delimiter=None, bom=False, newline="\r\n", trailing=False):
    buffer = io.StringIO(newline="")
    kwargs = {"lineterminator": newline}
    if delimiter:
        kwargs["delimiter"] = delimiter
    writer = csv.writer(buffer, dialect=dialect, **kwargs)
    writer.writerow(HEADER + (["", ""] if trailing else []))
    for row in rows:
        writer.writerow(list(row) + (["", ""] if trailing else []))
    with open(name + ".csv", "w", encoding="utf-8-sig" if bom else "utf-8", newline="") as f:
        f.write(buffer.getvalue())
    with open(name + ".expected", "w", encoding="utf-8", newline="\n") as f:
        f.write(expected(rows))


def write_by_hand(name, rows):
    """The form a spreadsheet program saves with semicolons: only fields that need it quoted."""
    lines = []
    for row in [HEADER] + [list(r) for r in rows]:
        cells = []
        for cell in row:
            if any(c in cell for c in ';"\n'):
                cell = '"' + cell.replace('"', '""') + '"'
            cells.append(cell)
        lines.append(";".join(cells))
    with open(name + ".csv", "w", encoding="utf-8-sig", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    with open(name + ".expected", "w", encoding="utf-8", newline="\n") as f:
        f.write(expected(rows))


write("excel_crlf", ROWS)
write("excel_lf_bom", ROWS, bom=True, newline="\n")
write("unix_dialect", ROWS, dialect="unix")
write("tab_dialect", ROWS, dialect="excel-tab")
write("trailing_empty_fields", ROWS, trailing=True)
write("metric_lengths", METRIC)
write("feet_inch_lengths", FEET)
write_by_hand("semicolon_by_hand", ROWS)
