#pragma once

#include <QString>
#include <QtGlobal>

// The operating system as the start-up checks classify it. This platform reports itself as a
// current NT-family workstation; tests inject older systems to see the refusals.
struct PlatformVersionInfo
{
    enum class Family { Win32s, Win95, NT };
    Family family = Family::NT;
    int major = 10;
    int minor = 0;
    int build = 0;
    QString servicePack;
    bool extended = true;  // the extended version query was available
    int servicePackMajor = 0;
    int servicePackMinor = 0;
    int suiteMask = 0;
    int productType = 1;   // 1 = workstation
    quint32 commonControlsVersion = (6u << 16) | 0u; // major in the high word, minor in the low

    static PlatformVersionInfo current();
};

// Members of the platform classification; the enum value is the bit.
namespace WindowsVersion {
enum : int {
    Win3x = 0, Win95, Win98, Win98SE, WinME, WinNT, Win2000, WinXP, WinXPHome, WinXPPro, Win2003,
    WinVista, WinLonghorn, WinVienna
};
}

quint16 classifyWindowsVersions(const PlatformVersionInfo &info);
// "3x", "95", ... joined by ", ", for the debug log.
QString windowsVersionNames(quint16 versions);

// The start-up refusals: the error text to show and exit code 2, or an empty text when the
// platform is supported.
struct PlatformVerdict
{
    quint16 versions = 0;
    bool isXPOrLater = false;
    QString refusal;
};
PlatformVerdict checkPlatform(const PlatformVersionInfo &info);
