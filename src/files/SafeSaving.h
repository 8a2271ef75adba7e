#pragma once

#include "core/Messenger.h"
#include "files/ListFileError.h"

#include <QString>

class Drives;
class Languages;

// Write states of folderWriteState, valued as the message dialog's Yes, No and Cancel results.
namespace WriteState {
enum : int { Writable = MessageResult::Yes, NotWritable = MessageResult::No, Cancelled = MessageResult::Cancel };
}

// The checks before a file is read or written: is the medium there, can the file and its folder be
// written, and the message when a write failed.
class SafeSaving
{
public:
    // `documentFolder` is the user's document folder, whose read-only mark does not count.
    SafeSaving(const Drives &drives, const Languages &languages, Messenger &messenger, QString documentFolder);

    // Waits for the medium and opens the file for reading once; otherwise warns
    // "MSG_FileNotAccessible" and gives false.
    bool isFileAccessible(const QString &fileName) const;
    // A file that exists on a drive that cannot be written, in a read-only folder, or marked
    // read-only itself. A missing file is not protected.
    bool isFileWriteProtected(const QString &fileName) const;
    // Writable, NotWritable or Cancelled (the user gave up waiting for the medium).
    int folderWriteState(const QString &folder, bool testWrite) const;
    // "MSG_ErrorWriteToFile" for the file, with "MSG_WriteProtected" when access was denied, or
    // the refusal when the kind could not carry a person.
    void reportWriteError(const QString &fileName, ListFileError error, const QString &refusal = {}) const;

    // The read-only mark of a file or folder: no write permission bit at all, or no write access
    // for this user.
    static bool hasReadOnlyAttribute(const QString &path);

    const Drives &drives() const { return m_drives; }

private:
    const Drives &m_drives;
    const Languages &m_languages;
    Messenger &m_messenger;
    QString m_documentFolder;
};
