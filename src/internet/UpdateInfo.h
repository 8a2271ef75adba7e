#pragma once

#include <QByteArray>
#include <QString>

class IniFile;

// The description of the newest release: the section "vrn" of "vrnnew.ini" on the update server.
struct UpdateInfo
{
    // major × 100000 + minor × 1000 + build: 3.50 build 88.
    static constexpr qint64 ProgramVersion = 350088;

    qint64 version = -1;
    QString name;
    QString url;
    qint64 size = -1;

    static UpdateInfo fromIni(const IniFile &ini);
    // The file's bytes, read as the INI reader reads a file.
    static UpdateInfo fromBytes(const QByteArray &bytes);

    // A version of -1 (absent or not a number) means the description cannot be used.
    bool isValid() const { return version != -1; }
    bool isNewer() const { return version > ProgramVersion; }
    // The part of the address after its last "/", proposed as the file's name.
    QString fileName() const;
};
