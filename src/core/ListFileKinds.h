#pragma once

#include <span>

// The kinds of list file, declared here once: the list-file module reads and writes by them, the
// file dialogs offer one filter per kind in this order, and the languages give the filters'
// texts. A kind's number is also its filter's position.
namespace ListFileKind {
enum : int { Native = 1, TabText = 2, SemicolonText = 3, CommaText = 4, Xml = 5, Vcard = 6, Icalendar = 7 };
}

// A kind: its number, its extension with the dot, the language key of its filter text, and
// whether it is read. A calendar is written only (by vornelle-cli): the program's open and save
// dialogs leave it out, since a list saved into it could not be opened again.
struct ListFileKindInfo
{
    int kind;
    const char *extension;
    const char *filterKey;
    bool readable = true;
};

// Every kind, in filter order.
std::span<const ListFileKindInfo> listFileKinds();
