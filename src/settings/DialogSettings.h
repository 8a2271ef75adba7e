#pragma once

#include "settings/Settings.h"

#include <QString>

// The congratulations window's look as chosen in the options dialog, before it is applied: what
// the colour example shows.
struct DialogSettings
{
    ColorValue textColour = 0;
    ColorValue shadowColour = 0;
    ColorValue linkColour = 0;
    ColorValue visitedLinkColour = 0;
    // The link colour when no hover colour is chosen.
    ColorValue hoverColour = 0;
    // Per cent; 0 when the window cannot be translucent.
    qint32 translucency = 0;
    bool useEmailLinks = false;
    bool underlineAlways = false;
    bool underlineOnHover = false;
    bool stretched = true;
    // Empty for the built-in background.
    QString backgroundFile;
};
