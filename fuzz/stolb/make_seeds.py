#!/usr/bin/env python3
"""Writes the Stolb fuzzer's first seeds: the kit's column table and a few near it."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
modul = importlib.util.spec_from_file_location("tables_seeds", os.path.join(HERE, "..", "tables", "make_seeds.py"))
tables_seeds = importlib.util.module_from_spec(modul)
modul.loader.exec_module(tables_seeds)
table, cp = tables_seeds.table, tables_seeds.cp

FIELDS = [("NOM", "C", 4, 0), ("STOLB_GRID", "C", 40, 0), ("SHIRINA", "C", 4, 0),
          ("POLE_BAZY", "C", 10, 0), ("NOMER_BAZY", "C", 1, 0), ("POKAZ", "C", 1, 0)]


def row(nom, caption, width, field, number, shown):
    return [nom.encode(), cp(caption), width.encode(), field.encode(), number.encode(), shown.encode()]


SEEDS = {
    "kit": table(FIELDS, [row("1", "Ф.И.О.", "30", "FIO", "1", "1"), row("2", "Отдел", "20", "OTDEL", "1", "1"),
                          row("3", "Должность", "20", "DOLZH", "1", "1"), row("4", "Вид работы", "15", "VID_RAB", "4", "1"),
                          row("5", "Образование", "15", "OBRAZ", "1", "0"), row("6", "Родные", "20", "S_TIP_N", "3", "1")]),
    "every-table": table(FIELDS, [row(str(n), "Т" + str(n), "9", "S_TIP_N", str(n), "1") for n in range(0, 8)]),
    "bad-width": table(FIELDS, [row("1", "Ф.И.О.", "-1", "FIO", "1", "1"), row("2", "X", "ш", "FIO", "1", "1")]),
    "wide-width": table([("STOLB_GRID", "C", 5, 0), ("SHIRINA", "C", 12, 0), ("POLE_BAZY", "C", 4, 0),
                         ("NOMER_BAZY", "C", 1, 0), ("POKAZ", "C", 1, 0)],
                        [[b"A", b"2147483647", b"FIO", b"1", b"1"]]),
    "empty": b"",
}

if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "seeds"), exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, "seeds", name), "wb") as f:
            f.write(data)
