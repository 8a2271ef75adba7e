/*
 * Builds UpdateInfo from the section "vrn" of the description's text.
 */
#include "internet/UpdateInfo.h"

#include "core/IniFile.h"
#include "core/TextCodec.h"

namespace {
const QString Section = QStringLiteral("vrn");

qint64 readInteger(const IniFile &ini, const QString &key)
{
    bool ok = false;
    const qint64 value = ini.readString(Section, key).toLongLong(&ok);
    // An absent key or a value such as "abc" gives -1, which isValid() treats as unusable for the
    // version.
    return ok ? value : -1;
}
} // namespace

UpdateInfo UpdateInfo::fromIni(const IniFile &ini)
{
    UpdateInfo info;
    info.version = readInteger(ini, QStringLiteral("version"));
    info.name = ini.readString(Section, QStringLiteral("name"));
    info.url = ini.readString(Section, QStringLiteral("url"));
    info.size = readInteger(ini, QStringLiteral("size"));
    return info;
}

UpdateInfo UpdateInfo::fromBytes(const QByteArray &bytes)
{
    return fromIni(IniFile::fromText(TextCodec::decode8Bit(bytes)));
}

QString UpdateInfo::fileName() const
{
    // With no "/" the index is -1 and the whole address is returned; an address ending in "/"
    // gives an empty name.
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}
