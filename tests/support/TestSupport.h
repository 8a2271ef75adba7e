#pragma once

#include <QByteArray>
#include <QString>

// Small helpers shared by the tests.
namespace TestSupport {
// Writes `bytes` to `path`, creating folders; fails the calling test through its result.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
} // namespace TestSupport
