#pragma once

#include <QString>

#include <functional>

class Languages;
class Messenger;

// The field of the language file editor that must be corrected.
enum class LanguageEntryField { None, Description, FileName };

// The language file editor's check on OK: a description and a file name must be given, and the
// file must be readable and a complete language file. Messages speak `dialogLanguage` (0 English,
// 1 Swedish). Gives the field to correct, or None when the entry can be taken; a file that fails
// keeps the editor open on the file name. `isFileAccessible` waits for the medium and warns when
// the file cannot be read (the program passes safe saving's check).
LanguageEntryField checkLanguageEntry(const QString &description, const QString &fileName, int dialogLanguage,
                                      Languages &languages,
                                      const std::function<bool(const QString &)> &isFileAccessible,
                                      Messenger &messenger);

// The editor speaks Swedish when Swedish is in use and English otherwise, so that a faulty
// language file cannot make it unreadable.
int languageEditorLanguage(const Languages &languages);
