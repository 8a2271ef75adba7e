/*
 * Builds the list-file module for the command line from a command's context: the regional settings
 * feed the date text, and these feed the saving service, the module and the format context.
 */
#include "cli/CliListFiles.h"

#include "cli/CliCommands.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "platform/FileSystem.h"

// Members are built in the header's declaration order, not in the order listed here, and every
// member used here is declared before the member that takes it.
CliListFiles::CliListFiles(CliContext &context)
    : m_regional(context.languages),
      m_dateText(m_regional.current(), context.clock, context.languages, context.messenger, m_showCalendarWarning),
      m_saving(m_drives, context.languages, context.messenger, FileSystem::documentFolder()),
      m_module(context.languages, context.messenger,
               ListFileServices{m_regional.current(), m_dateText, context.clock, m_saving}),
      m_formatContext{context.languages, context.messenger, m_regional.current(), m_dateText, context.clock}
{
    m_regional.normaliseRegionalSettings();
    // A list converted here keeps the UIDs of its persons as the window's saves do.
    m_module.setPersonUidStore(PersonUidStore());
}
