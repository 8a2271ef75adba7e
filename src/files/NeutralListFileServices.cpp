/*
 * Builds the neutral services; members are initialised in declaration order, so the date text and
 * save checks get members already built.
 */
#include "files/NeutralListFileServices.h"

#include "languages/Languages.h"
#include "platform/FileSystem.h"

NeutralListFileServices::NeutralListFileServices(const Languages &languages, Messenger &messenger)
    : m_clock(Clock::fromEnvironment()), m_dateText(m_formats, m_clock, languages, messenger, m_showCalendarWarning),
      m_saving(m_drives, languages, messenger, FileSystem::documentFolder())
{
}
