#pragma once

#include "settings/RegistryKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// The registry as a text file in the registry editor's export form: "REGEDIT4" (or the
// editor's "Windows Registry Editor Version 5.00", also in UTF-16), then one "[full key path]"
// header per key followed by its values:
//   "name"="text"  @="unnamed"  "n"=dword:0000002a  "b"=hex:01,02  "e"=hex(2):...
// Written back as REGEDIT4 in UTF-8, so that a user can read and edit it and carry it to and
// from the registry editor.
class RegistryHive
{
public:
    // The most a hive file may hold, and the deepest key path in it (the registry's own limit).
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    static constexpr qsizetype MaxDepth = 512;

    RegistryHive();

    // Reads a hive file. A file larger than MaxFileBytes, without the header, or with a key
    // header that is not a key path or is deeper than MaxDepth cannot be parsed: the result is
    // false and `error` says why, with the line number.
    // Lines inside a key that are not understood are kept as written.
    static bool parse(const QByteArray &bytes, RegistryHive &hive, QString &error);
    QByteArray serialize() const;
    // Whether writing a hive read from `bytes` changes the file's form: UTF-16, the version 5
    // header, or 8-bit text that is not UTF-8.
    static bool isWrittenInAnotherForm(const QByteArray &bytes);

    // The nameless node above the top-level keys (HKEY_CURRENT_USER, ...).
    RegistryKey &top() { return *m_top; }
    const RegistryKey &top() const { return *m_top; }

    // Why a file over MaxFileBytes is not read.
    static QString tooLargeText();

    RegistryKey *find(const QStringList &path) const;
    RegistryKey &ensure(const QStringList &path);

private:
    std::unique_ptr<RegistryKey> m_top;
};
