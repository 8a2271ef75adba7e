/*
 * Checks a language-file entry in order: description, file name, access, then the file's contents.
 * It returns the first field that fails, so the dialog can point at it, or None when all pass.
 * Messages use the dialog's language index.
 */
#include "languages/LanguageEntryCheck.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "languages/Languages.h"

LanguageEntryField checkLanguageEntry(const QString &description, const QString &fileName, int dialogLanguage,
                                      Languages &languages,
                                      const std::function<bool(const QString &)> &isFileAccessible,
                                      Messenger &messenger)
{
    if (description.trimmed().isEmpty()) {
        messenger.showError(languages.langTextIn(QStringLiteral("MSG_MustEnterDescription"), dialogLanguage));
        return LanguageEntryField::Description;
    }
    if (fileName.trimmed().isEmpty()) {
        messenger.showError(languages.langTextIn(QStringLiteral("MSG_MustEnterFilename"), dialogLanguage));
        return LanguageEntryField::FileName;
    }
    // Shows no message of its own on failure.
    if (!isFileAccessible(fileName))
        return LanguageEntryField::FileName;
    DEBUG_LOG(QStringLiteral("Adding language file '%1'").arg(fileName));
    if (!languages.checkLanguageFile(fileName, dialogLanguage, messenger).valid)
        return LanguageEntryField::FileName;
    return LanguageEntryField::None;
}

int languageEditorLanguage(const Languages &languages)
{
    // Index 1 gives 1; any other index, 0 or 2 alike, gives 0.
    return languages.languageIndex() == 1 ? 1 : 0;
}
