/*
 * Wraps a SettingValues in a record that signals through its own SettingsNotifier whenever a
 * setting's stored value changes, whether by a setter, by assignment or by reading the store.
 * Reading and writing go through RegistryStore one section at a time: open a key, handle the
 * settings of that section that follow each other, then close it. Writes take the stored value, so
 * a number kept out of its range is saved as it came. A key that cannot be opened for writing
 * throws RegistryError, which writeSettings turns into false.
 */
#include "settings/Settings.h"

#include "core/DebugLog.h"
#include "languages/LanguageList.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"

#include <QTime>
#include <type_traits>
#include <vector>

namespace {
// A writer's key that must open; failing to open it is a registry error of the save.
void openForWriting(RegistryStore &store, const QString &section)
{
    if (!store.openKey(section, true))
        throw RegistryError("cannot open the key " + section.toStdString());
}

qsizetype countValues(RegistryStore &store, const QString &section)
{
    if (!store.openKey(section, false))
        return 0;
    const qsizetype count = store.valueNames().size();
    store.closeKey();
    return count;
}

// Into the key that is open.
void writeValue(RegistryStore &store, Setting key, const SettingVariant &value)
{
    const QString name = valueNameOf(key);
    // The variant's alternative picks the writer, and anything that is not bool, qint32 or
    // DateValue is written as a string.
    std::visit(
        [&](const auto &typed) {
            using Value = std::remove_cvref_t<decltype(typed)>;
            if constexpr (std::is_same_v<Value, bool>)
                store.writeBool(name, typed);
            else if constexpr (std::is_same_v<Value, qint32>)
                store.writeInteger(name, typed);
            else if constexpr (std::is_same_v<Value, DateValue>)
                store.writeDateTime(name, typed);
            else
                store.writeString(name, typed);
        },
        value);
}

SettingVariant readValue(RegistryStore &store, Setting key, const SettingVariant &fallback)
{
    const SettingDeclaration &declaration = declarationOf(key);
    const QString name = valueNameOf(key);
    // The fallback's alternative chooses the typed reader, so the result keeps the type that
    // setValue's type assertion expects.
    return std::visit(
        [&](const auto &typed) -> SettingVariant {
            using Value = std::remove_cvref_t<decltype(typed)>;
            if constexpr (std::is_same_v<Value, bool>)
                return store.readBool(*declaration.section, name, typed);
            else if constexpr (std::is_same_v<Value, qint32>)
                return store.readInteger(*declaration.section, name, typed);
            else if constexpr (std::is_same_v<Value, DateValue>)
                return store.readDateTime(*declaration.section, name, typed);
            else
                return store.readString(*declaration.section, name, typed);
        },
        fallback);
}
} // namespace

Settings::Settings(const QString &programFolder)
    : m_values(programFolder), m_notifier(std::make_unique<SettingsNotifier>())
{
}

// A copy gets a notifier of its own, so connections made to the original's notifier do not follow
// the copy.
Settings::Settings(const Settings &other) : m_values(other.m_values), m_notifier(std::make_unique<SettingsNotifier>())
{
}

Settings &Settings::operator=(const Settings &other)
{
    // The old values are kept so that, once all are copied, changed is emitted for each setting
    // whose stored value differs, and slots see the complete new record.
    const SettingValues before = m_values;
    m_values = other.m_values;
    for (const SettingDeclaration &declaration : SettingDeclarations) {
        if (before.storedValue(declaration.key) != m_values.storedValue(declaration.key))
            emit m_notifier->changed(declaration.key);
    }
    return *this;
}

Settings::~Settings() = default;

void Settings::setValue(Setting key, const SettingVariant &value)
{
    if (m_values.setValue(key, value))
        emit m_notifier->changed(key);
}

void Settings::setExecuteTimeText(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    QTime time = locale.toTime(trimmed, QLocale::ShortFormat);
    if (!time.isValid())
        time = locale.toTime(trimmed, QLocale::LongFormat);
    // The time is stored as a fraction of a day: 06:30 is 23,400,000 ms, and 23,400,000 /
    // 86,400,000 = 0.2708.
    setValue<Setting::ExecuteTime>(time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0);
}

void Settings::readSettings(RegistryStore &store)
{
    for (const SettingDeclaration &declaration : SettingDeclarations) {
        // Each value passes through setValue, so ranges are applied and changed is emitted for
        // every setting that differs from its current value.
        SettingVariant read = readValue(store, declaration.key, m_values.defaultValue(declaration.key));
        // Persons are reminded only while some reminder file has chosen persons.
        if (declaration.key == Setting::RemindPersons && std::get<bool>(read)) {
            // The key is opened without creating it and closed only if it opened; a missing key,
            // or one without sub-keys, turns a stored true into false.
            const bool chosen = store.openKey(StoreKeys::ReminderNames, false);
            read = chosen && store.hasSubKeys();
            if (chosen)
                store.closeKey();
        }
        setValue(declaration.key, read);
    }
}

bool Settings::writeValues(RegistryStore &store, std::initializer_list<Setting> keys) const
{
    bool saved = true;
    // Keys of one section must be adjacent: the inner loop runs while the next key's section is
    // the same object, and a later run of that section opens it again.
    for (auto key = keys.begin(); key != keys.end();) {
        const QString &section = *declarationOf(*key).section;
        openForWriting(store, section);
        for (; key != keys.end() && declarationOf(*key).section == &section; ++key)
            writeValue(store, *key, m_values.storedValue(*key));
        // closeKey is called before the && so that every section is closed, even after an earlier
        // failure.
        saved = store.closeKey() && saved;
    }
    return saved;
}

bool Settings::writeSettings(RegistryStore &store, int languageIndex, const LanguageList &languages) const
{
    if (!value<Setting::SaveSettings>())
        return true;
    // Saving itself is written by the options dialog whether it is on or off.
    std::vector<const SettingDeclaration *> written;
    for (const SettingDeclaration &declaration : SettingDeclarations) {
        if (declaration.source == SettingSource::OptionsDialog && declaration.key != Setting::SaveSettings)
            written.push_back(&declaration);
    }

    bool saved = true;
    try {
        // The language list is erased first so that entries of a longer earlier list do not
        // remain; with no languages, the section stays erased.
        store.eraseSection(StoreKeys::LanguageFiles);
        for (auto field = written.begin(); field != written.end();) {
            const QString &section = *(*field)->section;
            openForWriting(store, section);
            if (&section == &StoreKeys::General)
                store.writeInteger(StoreKeys::Language, languageIndex);
            for (; field != written.end() && (*field)->section == &section; ++field)
                writeValue(store, (*field)->key, m_values.storedValue((*field)->key));
            saved = store.closeKey() && saved;
            // The language files are written right after the General run is closed, as values "1",
            // "2" and onward; General is matched by address, the same way the sections are
            // grouped.
            if (&section == &StoreKeys::General && languages.count() > 0) {
                openForWriting(store, StoreKeys::LanguageFiles);
                // The language files follow the two built-in languages; value "1" is index 2.
                const QStringList values = languages.registryValues();
                for (qsizetype i = 0; i < values.size(); ++i) {
                    DEBUG_LOG(QStringLiteral("Saving language '%1'").arg(languages.descriptions.value(i + 2)));
                    store.writeString(QString::number(i + 1), values.at(i));
                }
                saved = store.closeKey() && saved;
                // countValues reopens the section to report how many values it now holds.
                DEBUG_LOG(QStringLiteral("Saved %1 languages").arg(countValues(store, StoreKeys::LanguageFiles)));
            }
        }
    } catch (const RegistryError &) {
        // A key that would not open ends the save at once, and the sections after it are not
        // written.
        return false;
    }
    return saved;
}
