#pragma once

#include "core/DateText.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "platform/Drives.h"

struct CliContext;

// The list-file module as the command line uses it: dates in the user's regional formats, as the
// program writes and reads them, today from the command's clock, and no disk to ask for.
class CliListFiles
{
public:
    explicit CliListFiles(CliContext &context);

    ListFileModule &module() { return m_module; }
    // What a list format needs to be used without the module.
    const ListFormatContext &formatContext() const { return m_formatContext; }
    const SafeSaving &saving() const { return m_saving; }

private:
    RegionalSettings m_regional;
    bool m_showCalendarWarning = true;
    DateText m_dateText;
    Drives m_drives;
    SafeSaving m_saving;
    ListFileModule m_module;
    ListFormatContext m_formatContext;
};
