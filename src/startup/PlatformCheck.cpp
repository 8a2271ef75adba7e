#include "startup/PlatformCheck.h"

#include "core/DebugLog.h"

#include <QStringList>

PlatformVersionInfo PlatformVersionInfo::current()
{
    return PlatformVersionInfo{};
}

quint16 classifyWindowsVersions(const PlatformVersionInfo &info)
{
    quint16 v = 0;
    auto set = [&v](int bit) { v |= static_cast<quint16>(1u << bit); };
    using F = PlatformVersionInfo::Family;
    if (info.family == F::Win95) {
        set(WindowsVersion::Win95);
        if (info.major == 4 && info.minor >= 10) {
            set(WindowsVersion::Win98);
            if (info.minor == 10 && info.servicePack.size() >= 2 && info.servicePack.at(1) == QLatin1Char('A'))
                set(WindowsVersion::Win98SE);
        }
        if (info.major == 4 && info.minor >= 90)
            set(WindowsVersion::WinME);
    } else if (info.family == F::NT && info.major >= 4) {
        set(WindowsVersion::WinNT);
        if (info.major >= 5)
            set(WindowsVersion::Win2000);
        const bool xp = (info.major == 5 && info.minor >= 1) || info.major > 5;
        if (xp) {
            set(WindowsVersion::WinXP);
            if (info.extended)
                set((info.suiteMask & 512) ? WindowsVersion::WinXPHome : WindowsVersion::WinXPPro);
        }
        if (info.extended) {
            if ((info.major == 5 && info.minor >= 2) || info.major > 5)
                set(WindowsVersion::Win2003);
            if (info.major >= 6)
                set(info.productType == 1 ? WindowsVersion::WinVista : WindowsVersion::WinLonghorn);
            if ((info.major == 6 && info.minor >= 1) || info.major > 6)
                set(WindowsVersion::WinVienna);
        }
    } else {
        set(WindowsVersion::Win3x);
    }
    return v;
}

QString windowsVersionNames(quint16 versions)
{
    static const char *const names[] = {"3x", "95", "98", "98SE", "ME", "NT", "2000", "XP", "XP Home", "XP Pro",
                                        "2003", "Vista", "\"Longhorn\"", "\"Vienna\""};
    QStringList present;
    for (int bit = 0; bit < 14; ++bit) {
        if (versions & (1u << bit))
            present << QLatin1StringView(names[bit]);
    }
    return present.join(QStringLiteral(", "));
}

PlatformVerdict checkPlatform(const PlatformVersionInfo &info)
{
    PlatformVerdict verdict;
    verdict.versions = classifyWindowsVersions(info);
    DEBUG_LOG(QStringLiteral("Windows version(s): ") + windowsVersionNames(verdict.versions));
    DEBUG_LOG(QStringLiteral("Standard info: %1 (Build %2)").arg(info.servicePack).arg(info.build));
    if (info.extended)
        DEBUG_LOG(QStringLiteral("Extended info: SP %1.%2, Prod type: %3, suite %4.")
                      .arg(info.servicePackMajor)
                      .arg(info.servicePackMinor)
                      .arg(info.productType)
                      .arg(info.suiteMask));
    if (verdict.versions & (1u << WindowsVersion::Win3x)) {
        verdict.refusal = QStringLiteral("Vornelle requires Windows 95, NT 4.0 or later!");
        return verdict;
    }
    if (info.commonControlsVersion < 262214u) {
        verdict.refusal = QStringLiteral("Vornelle requires Internet Explorer 3.0 or later!");
        return verdict;
    }
    verdict.isXPOrLater = verdict.versions & (1u << WindowsVersion::WinXP);
    return verdict;
}
