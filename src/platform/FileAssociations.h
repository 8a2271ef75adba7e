#pragma once

#include <QString>

// Which programs the desktop offers for a kind of file, read from the freedesktop MIME
// associations: the mimeapps.list files (defaults and added associations) and the
// applications' mimeinfo.cache.
namespace FileAssociations {
// Whether an installed program is associated with `mimeType`.
bool hasHandler(const QString &mimeType);
} // namespace FileAssociations
