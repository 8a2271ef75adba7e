#pragma once

#include <QString>

// Caps Lock and Num Lock as the keyboards' lock lights show them. The window system gives no
// portable way to ask; the kernel keeps the lights in /sys/class/leds/<device>::capslock and
// ::numlock, which every keyboard driver (X11, Wayland, console) keeps in step.
class KeyboardLocks
{
public:
    explicit KeyboardLocks(const QString &ledsFolder = QStringLiteral("/sys/class/leds"));

    // On when any keyboard's light is on; off when there is no such light.
    bool capsLockOn() const;
    bool numLockOn() const;

private:
    bool anyLightOn(const QString &suffix) const;

    QString m_ledsFolder;
};
