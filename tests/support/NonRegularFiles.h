#pragma once

#include <QString>

// Files that are no regular files, made under a test's folder: a FIFO, a link to /dev/zero and a
// folder, each with the name the test gives.
namespace NonRegularFiles {
enum class Kind { Fifo, Device, Folder };
// Makes `path` a file of `kind`; false when it cannot be made.
[[nodiscard]] bool make(Kind kind, const QString &path);
} // namespace NonRegularFiles
