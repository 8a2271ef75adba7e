#pragma once

#include <QString>

// The program's folder: where its own files lie (name-day files, the language template, the
// user's guide). That is the executable's folder in the build tree; after an install the files lie
// in share/vornelle beside bin/. The executable's folder is looked at first.
namespace ProgramFolder {
// The folder for an executable in `executableFolder`.
QString locate(const QString &executableFolder);
// The folder of the running program.
QString current();
} // namespace ProgramFolder
