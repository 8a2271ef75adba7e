#pragma once

#include <QString>

class ListFileModule;
struct CliContext;

// Reads a list file of any kind (chosen by its extension, native when there is none) into the
// module's people list. When it cannot be read, writes "vornelle-cli: FILE: reason" to stderr
// and gives false.
bool readListFile(CliContext &context, ListFileModule &listFiles, const QString &file);
