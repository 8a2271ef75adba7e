#!/usr/bin/env python3
"""Writes resources/examples/Example.vrn: about thirty invented people, birthdays in every month,
a few non-ASCII names and some without e-mail, in the native list format, version 2."""
import datetime
import pathlib
import struct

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


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "resources" / "examples" / "Example.vrn"
    data = bytes([2]) + struct.pack("<i", len(PEOPLE)) + b"".join(record(*p) for p in PEOPLE)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(data)
    print(f"wrote {out} ({len(PEOPLE)} people)")


if __name__ == "__main__":
    main()
