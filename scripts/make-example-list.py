#!/usr/bin/env python3
"""Writes resources/examples/Example.vrn: about thirty invented people, birthdays in every month,
a few non-ASCII names and some without e-mail, in the native list format, version 2.

With --around-today PATH it writes the same people to PATH instead, some of them moved so that
their birthdays fall today and in the days just before and after it (for trying the reminder and
congratulations windows); today is VORNELLE_TODAY (YYYY-MM-DD) when that is set."""
import datetime
import os
import pathlib
import struct
import sys

PEOPLE = [
    ("Astrid Lindqvist", "1952-01-04", "astrid.lindqvist@example.se"),
    ("Jonas Berg", "1987-01-23", ""),
    ("Émile Durand", "1975-02-11", "emile.durand@example.fr"),
    ("Karin Öhman", "1990-02-28", "karin.ohman@example.se"),
    ("Leo Sandberg", "2000-02-29", ""),
    ("Maja Åkesson", "1968-03-07", "maja.akesson@example.se"),
    ("Oskar Hellström", "1995-03-30", "oskar@example.net"),
    ("Greta Nyberg", "1941-04-15", ""),
    ("Felix Wahl", "2012-04-02", "felix.wahl@example.org"),
    ("Ingrid Dahl", "1983-05-17", "ingrid.dahl@example.no"),
    ("Nils Ek", "1959-05-31", "nils.ek@example.se"),
    ("Sofia Andersson", "1998-06-06", "sofia.andersson@example.se"),
    ("Hugo Lund", "1971-06-21", ""),
    ("Ebba Sjöberg", "2005-07-09", "ebba.sjoberg@example.se"),
    ("Anders Holm", "1964-07-27", "anders.holm@example.dk"),
    ("Linnea Strand", "1993-08-03", "linnea.strand@example.se"),
    ("René Lefèvre", "1949-08-19", "rene.lefevre@example.be"),
    ("Elsa Björk", "2019-09-12", ""),
    ("Viktor Nord", "1979-09-25", "viktor.nord@example.fi"),
    ("Alma Fors", "1988-10-01", "alma.fors@example.se"),
    ("Gustav Ström", "1956-10-16", "gustav.strom@example.se"),
    ("Saga Lindgren", "2001-11-08", "saga.lindgren@example.se"),
    ("Erik Vall", "1944-11-30", ""),
    ("Wilma Hedlund", "1996-12-13", "wilma.hedlund@example.se"),
    ("Albin Rask", "1985-12-24", "albin.rask@example.org"),
    ("Tove Ängström", "1973-12-31", "tove.angstrom@example.se"),
    ("Mårten Falk", "1962-01-15", "marten.falk@example.se"),
    ("Helena Kvist", "1991-06-15", "helena.kvist@example.de"),
    ("Olle Grön", "2010-03-21", ""),
    ("Zoé Martin", "1984-09-01", "zoe.martin@example.fr"),
]

EPOCH = datetime.date(1899, 12, 30)


def record(name, birthdate, email):
    name_bytes = name.encode("utf-8")
    email_bytes = email.encode("utf-8")
    serial = float((datetime.date.fromisoformat(birthdate) - EPOCH).days)
    return (struct.pack("<i", len(name_bytes)) + name_bytes + struct.pack("<d", serial)
            + struct.pack("<i", len(email_bytes)) + email_bytes)


# Days from today of the birthdays moved for --around-today, in the order of PEOPLE.
AROUND_TODAY = [0, 0, 0, -2, -1, 1, 3, 5]


def moved(birthdate, days, today):
    """The birth date with its month and day moved to today plus `days`, the year kept."""
    born = datetime.date.fromisoformat(birthdate)
    day = today + datetime.timedelta(days=days)
    year = born.year
    while True:
        try:
            return born.replace(year=year, month=day.month, day=day.day).isoformat()
        except ValueError:  # 29 February: the nearest leap year before
            year -= 1


def people_around(today):
    people = list(PEOPLE)
    for index, days in enumerate(AROUND_TODAY):
        name, birthdate, email = people[index]
        people[index] = (name, moved(birthdate, days, today), email)
    return people


def write(out, people):
    data = bytes([2]) + struct.pack("<i", len(people)) + b"".join(record(*p) for p in people)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(data)
    print(f"wrote {out} ({len(people)} people)")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--around-today":
        fixed = os.environ.get("VORNELLE_TODAY")
        today = datetime.date.fromisoformat(fixed) if fixed else datetime.date.today()
        write(pathlib.Path(sys.argv[2]), people_around(today))
        return
    write(pathlib.Path(__file__).resolve().parent.parent / "resources" / "examples" / "Example.vrn", PEOPLE)


if __name__ == "__main__":
    main()
