#pragma once

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "platform/Drives.h"

// List-file services for callers without the program's settings (tools, benchmarks, tests): the
// neutral date formats (2026-12-14), the clock of the environment, and save checks that cannot
// ask for a disk. Kept alive as long as the module built on them.
class NeutralListFileServices
{
public:
    NeutralListFileServices(const Languages &languages, Messenger &messenger);

    ListFileServices services() const { return {m_formats, m_dateText, m_clock, m_saving}; }

private:
    FormatSettings m_formats;
    Clock m_clock;
    bool m_showCalendarWarning = true;
    DateText m_dateText;
    Drives m_drives;
    SafeSaving m_saving;
};
