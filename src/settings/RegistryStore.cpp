/*
 * Keeps the program's settings as an in-memory tree of keys and typed values, loaded from a hive
 * file and written back whole through QSaveFile. Every key-level operation starts with selectRoot,
 * which closes the current key (saving pending changes through flush) and re-reads the file when
 * its stamp of existence, size and modification time has moved while nothing is unsaved. Writes to
 * the current key only mark the store dirty; the next flush saves them, first copying aside a file
 * in another form. A file that cannot be opened or parsed is moved aside under a dated name, or,
 * when that fails, saving is blocked for the run. The forgiving typed reads wrap the strict
 * current-key reads and fall back to defaults.
 */
#include "settings/RegistryStore.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/RegularFile.h"
#include "settings/RegistryError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cmath>
#include <cstring>

// Only used as text in log lines; key lookups go through RootPath.
const QString RegistryStore::Root = QStringLiteral("Software\\Tarnwick\\Vornelle\\");

namespace {
// The path every section lies below; moveKey refuses any source no longer than this, so the root
// key itself cannot be moved.
const QStringList RootPath = {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software"),
                              QStringLiteral("Tarnwick"), QStringLiteral("Vornelle")};

// A line break in a name would break the file's line structure.
bool isStorableName(const QString &name)
{
    return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

// True when `prefix` leads `path`, name by name and ignoring case: ["Software","A"] leads
// ["software","a","B"]. An equal path also counts as led.
bool startsWithPath(const QStringList &path, const QStringList &prefix)
{
    if (path.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (path.at(i).compare(prefix.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Wraps a name in double quotes for error texts: Color becomes "Color".
std::string quotedName(const QString &name)
{
    return ("\"" + name + "\"").toStdString();
}

// The typed reads differ only in the value kind and the words of their log lines.
template <typename T, typename ReadValue>
T typedRead(RegistryStore &store, const QString &section, const QString &name, const T &defaultValue,
            const char *operation, const char *kind, ReadValue readValue)
{
    // Any failing step below leaves this default as the result.
    T result = defaultValue;
    // openKey without creation, so reading never adds a key; it also closes and saves whatever key
    // was open before.
    if (!store.openKey(section, false)) {
        DEBUG_LOG(QStringLiteral("Exiting %1 - section %2%3\\%4")
                      .arg(QLatin1StringView(operation), RegistryStore::Root, section, name));
        return defaultValue;
    }
    if (store.valueExists(name)) {
        // A value of the wrong type or form raises RegistryError in readValue; it is turned back
        // into the default here.
        try {
            result = readValue(name);
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Error reading %1 value %2\\%3").arg(QLatin1StringView(kind), section, name));
            result = defaultValue;
        }
    } else {
        DEBUG_LOG(QStringLiteral("No value found for %1\\%2").arg(section, name));
    }
    // Leaves no key current after the read, as the other store operations expect.
    store.closeKey();
    return result;
}
} // namespace

RegistryStore::RegistryStore(const QString &hivePath, const Clock &clock, Access access)
    : m_hivePath(hivePath), m_clock(clock), m_access(access)
{
    // The file is read once up front; later operations re-read it only when its stamp changes.
    load();
    DEBUG_LOG(QStringLiteral("Registry object created..."));
    const QFileInfo file(m_hivePath);
    // Used only for the log line below: ReadWrite access, saving not blocked, and a file that is
    // either absent or writable.
    const bool writable = access == Access::ReadWrite && !m_saveBlocked && (!file.exists() || file.isWritable());
    DEBUG_LOG(writable ? QStringLiteral("User has all access to the Registry")
                       : QStringLiteral("User has only read access to the Registry"));
}

RegistryStore::~RegistryStore()
{
    // Saves any unsaved change as the store ends; a failed save is not reported.
    closeCurrentKey();
}

QString RegistryStore::defaultHivePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tarnwick/Vornelle.reg");
}

// --- the file -------------------------------------------------------------------------------

RegistryStore::FileStamp RegistryStore::stampOfFile() const
{
    // Size and time are only filled for an existing file, so two stamps of a missing file compare
    // equal.
    const QFileInfo info(m_hivePath);
    FileStamp stamp;
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

void RegistryStore::load()
{
    // Taken before reading so that reloadIfChanged compares against the file as it was read.
    m_stamp = stampOfFile();
    if (!m_stamp.exists) {
        // A missing file is an empty store, not an error; the first save creates it.
        m_hive = RegistryHive();
        return;
    }
    QFile file(m_hivePath);
    const RegularFile::Opening opening = RegularFile::open(file);
    if (opening != RegularFile::Opening::Opened) {
        // What cannot be read cannot be merged into: leave the file alone for this run.
        m_saveBlocked = true;
        const QString reason = opening == RegularFile::Opening::NotRegular
                                   ? QStringLiteral("not a regular file (a folder, a device or a pipe)")
                                   : file.errorString();
        const QString line = QStringLiteral("Cannot read the settings file %1: %2; the settings of this run will not be saved.")
                                 .arg(m_hivePath, reason);
        DEBUG_LOG(line);
        qWarning("%s", qPrintable(line));
        return;
    }
    // A file that cannot be a settings file is not read into memory.
    if (file.size() > RegistryHive::MaxFileBytes) {
        // The file is about to be moved aside, so there is nothing to keep a copy of.
        m_keepOriginal = false;
        moveAside(RegistryHive::tooLargeText());
        return;
    }
    RegistryHive parsed;
    QString error;
    const QByteArray bytes = file.readAll();
    // Cleared before parsing so a failed parse never leaves a copy pending from an earlier load.
    m_keepOriginal = false;
    if (RegistryHive::parse(bytes, parsed, error)) {
        m_hive = std::move(parsed);
        // Flagged so that the first save copies the file aside before serialize rewrites it.
        m_keepOriginal = RegistryHive::isWrittenInAnotherForm(bytes);
    } else {
        // On failure m_hive keeps the keys it held, which moveAside may then mark for saving.
        moveAside(error);
    }
}

// Returns false only when the copy failed, which makes flush refuse to overwrite the file.
bool RegistryStore::keepOriginal()
{
    if (!m_keepOriginal)
        return true;
    // A hand-edited or imported file is never changed without a copy of it.
    const QString base = m_hivePath + QStringLiteral(".original");
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::copy(m_hivePath, target)) {
        DEBUG_LOG(QStringLiteral("Could not copy the settings file %1 aside to %2").arg(m_hivePath, target));
        return false;
    }
    DEBUG_LOG(QStringLiteral("The settings file %1 is written in another form; the original was copied to %2")
                  .arg(m_hivePath, target));
    // One copy per load; later saves in the run overwrite the file directly.
    m_keepOriginal = false;
    return true;
}

void RegistryStore::moveAside(const QString &reason)
{
    QString line;
    // A read-only store leaves the damaged file in place and only logs.
    if (m_access == Access::ReadOnly) {
        line = QStringLiteral("The settings file %1 cannot be parsed (%2); using the defaults.").arg(m_hivePath, reason);
    } else {
        const QString base = m_hivePath + QStringLiteral(".bad-") + m_clock.today().toString(QStringLiteral("yyyy-MM-dd"));
        QString target = base;
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = base + QLatin1Char('-') + QString::number(n);
        if (QFile::rename(m_hivePath, target)) {
            line = QStringLiteral("The settings file %1 cannot be parsed (%2); it was moved to %3 and the settings start from the defaults.")
                       .arg(m_hivePath, reason, target);
            // The file is now gone, so the stamp records a missing file and no reload tries it
            // again.
            m_stamp = stampOfFile();
            // Keys already known in this run (the file was damaged while it ran) are written anew.
            m_dirty = !m_hive.top().children().empty();
        } else {
            // The damaged file is still in place; blocking every save keeps it from being
            // overwritten.
            m_saveBlocked = true;
            line = QStringLiteral("The settings file %1 cannot be parsed (%2) nor moved aside; the settings of this run will not be saved.")
                       .arg(m_hivePath, reason);
        }
    }
    DEBUG_LOG(line);
    qWarning("%s", qPrintable(line));
}

void RegistryStore::reloadIfChanged()
{
    // Unsaved changes of this run win over the file; they are saved at the next close.
    if (!m_dirty && !m_saveBlocked && stampOfFile() != m_stamp)
        load();
}

bool RegistryStore::flush()
{
    if (!m_dirty)
        return true;
    // On refusal m_dirty stays set, so the change remains in memory and a later flush tries again.
    if (m_access == Access::ReadOnly || m_saveBlocked || !keepOriginal())
        return false;
    // Creates the folder for the first save of a new file.
    QDir().mkpath(QFileInfo(m_hivePath).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file whole.
    QSaveFile file(m_hivePath);
    const QByteArray bytes = m_hive.serialize();
    // A short write counts as a failure like an open or commit error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        DEBUG_LOG(QStringLiteral("Could not save the settings file %1: %2").arg(m_hivePath, file.errorString()));
        return false;
    }
    m_dirty = false;
    // Refreshing the stamp keeps the store's own write from looking like an outside change.
    m_stamp = stampOfFile();
    return true;
}

// --- keys -----------------------------------------------------------------------------------

void RegistryStore::selectRoot()
{
    // Closing first saves and clears m_dirty, which lets the reload that follows run.
    closeCurrentKey();
    reloadIfChanged();
}

void RegistryStore::closeCurrentKey()
{
    // Cleared before any reload, which replaces m_hive and the key the pointer points into.
    m_current = nullptr;
    flush();
}

// "" gives the root path; "Reminder\Dialog" gives the root path plus "Reminder" and "Dialog"; an
// empty level, as in "A\\B" or a trailing backslash, or a line break gives nullopt.
std::optional<QStringList> RegistryStore::pathOf(const QString &section) const
{
    QStringList path = RootPath;
    if (section.isEmpty())
        return path;
    const QStringList names = section.split(QLatin1Char('\\'));
    for (const QString &name : names)
        if (name.isEmpty() || !isStorableName(name))
            return std::nullopt;
    path += names;
    return path;
}

void RegistryStore::requireWritable() const
{
    if (m_access == Access::ReadOnly)
        throw RegistryError("the settings store is open for reading only");
}

RegistryKey &RegistryStore::currentKey() const
{
    // Every current-key operation relies on this throw when no key is open.
    if (!m_current)
        throw RegistryError("no key is open");
    return *m_current;
}

bool RegistryStore::keyExists(const QString &section)
{
    selectRoot();
    const std::optional<QStringList> path = pathOf(section);
    // A section that is not a valid path counts as missing.
    return path && m_hive.find(*path);
}

bool RegistryStore::openKey(const QString &section, bool canCreate)
{
    selectRoot();
    const std::optional<QStringList> path = pathOf(section);
    if (!path)
        return false;
    RegistryKey *key = m_hive.find(*path);
    if (!key) {
        // A read-only store never creates keys, whatever `canCreate` says.
        if (!canCreate || m_access == Access::ReadOnly)
            return false;
        // ensure creates every missing level; marking the change lets the next close save them.
        key = &m_hive.ensure(*path);
        changed();
    }
    m_current = key;
    return true;
}

bool RegistryStore::closeKey()
{
    m_current = nullptr;
    return flush();
}

bool RegistryStore::moveKey(const QString &oldSection, const QString &newSection)
{
    selectRoot();
    const std::optional<QStringList> from = pathOf(oldSection);
    const std::optional<QStringList> to = pathOf(newSection);
    // Refused: invalid paths, the root as source, a missing source, an existing target, or a
    // target inside the source ("A" to "A\B").
    if (!from || !to || from->size() <= RootPath.size() || !m_hive.find(*from) || m_hive.find(*to)
        || startsWithPath(*to, *from))
        return false;
    // Checked after the conditions above, so a read-only store returns false for a refused move
    // but throws for a possible one.
    requireWritable();
    RegistryKey &newParent = m_hive.ensure(to->mid(0, to->size() - 1));
    // The source's parent exists because the source does; takeChild detaches the whole subtree.
    std::unique_ptr<RegistryKey> key = m_hive.find(from->mid(0, from->size() - 1))->takeChild(from->last());
    key->setName(to->last());
    newParent.adoptChild(std::move(key));
    changed();
    // Saved at once; a failed save is not reflected in the result.
    flush();
    return true;
}

bool RegistryStore::deleteKey(const QString &section)
{
    selectRoot();
    const std::optional<QStringList> path = pathOf(section);
    if (!path || !m_hive.find(*path))
        return false;
    requireWritable();
    // Dropping the returned subtree destroys the key with everything below it.
    m_hive.find(path->mid(0, path->size() - 1))->takeChild(path->last());
    changed();
    flush();
    return true;
}

// --- the current key ------------------------------------------------------------------------

QStringList RegistryStore::keyNames() const
{
    return currentKey().childNames();
}

QStringList RegistryStore::valueNames() const
{
    return currentKey().valueNames();
}

bool RegistryStore::hasSubKeys() const
{
    return !currentKey().children().empty();
}

bool RegistryStore::valueExists(const QString &name) const
{
    return currentKey().value(name) != nullptr;
}

namespace {
const RegistryValue &existingValue(const RegistryKey &key, const QString &name)
{
    const RegistryValue *value = key.value(name);
    if (!value)
        throw RegistryError("no value " + quotedName(name));
    return *value;
}
} // namespace

bool RegistryStore::readBoolValue(const QString &name) const
{
    // Any non-zero number reads as true, e.g. 2.
    return readIntegerValue(name) != 0;
}

qint32 RegistryStore::readIntegerValue(const QString &name) const
{
    const RegistryValue &value = existingValue(currentKey(), name);
    if (value.type != RegistryValueType::DWord)
        throw RegistryError("the value " + quotedName(name) + " is not a number");
    // Stored unsigned; the cast brings 0xFFFFFFFF back as -1.
    return static_cast<qint32>(value.number);
}

double RegistryStore::readDateTimeValue(const QString &name) const
{
    const RegistryValue &value = existingValue(currentKey(), name);
    // A date and time is exactly 8 bytes holding a little-endian double; the check below also
    // rejects NaN and infinity.
    if (value.type != RegistryValueType::Binary || value.bytes.size() != 8)
        throw RegistryError("the value " + quotedName(name) + " is not a date and time");
    const double result = qFromLittleEndian<double>(value.bytes.constData());
    if (!std::isfinite(result))
        throw RegistryError("the value " + quotedName(name) + " is not a date and time");
    return result;
}

QString RegistryStore::readStringValue(const QString &name) const
{
    const RegistryValue &value = existingValue(currentKey(), name);
    // An ExpandString value is accepted and returned as stored.
    if (value.type != RegistryValueType::String && value.type != RegistryValueType::ExpandString)
        throw RegistryError("the value " + quotedName(name) + " is not a text");
    return value.text;
}

namespace {
// Rejects line breaks before anything reaches the key.
RegistryValue namedValue(const QString &name, RegistryValueType type)
{
    if (!isStorableName(name))
        throw RegistryError("a value name cannot hold a line break");
    RegistryValue value;
    value.name = name;
    value.type = type;
    return value;
}
} // namespace

void RegistryStore::writeBool(const QString &name, bool value)
{
    // Stored as a DWord of 1 or 0, read back by readBoolValue.
    writeInteger(name, value ? 1 : 0);
}

void RegistryStore::writeInteger(const QString &name, qint32 number)
{
    // Fetched before the write check, so a missing key is reported ahead of read-only access.
    RegistryKey &key = currentKey();
    requireWritable();
    RegistryValue value = namedValue(name, RegistryValueType::DWord);
    // Two's complement round-trip: -1 is stored as 0xFFFFFFFF.
    value.number = static_cast<quint32>(number);
    key.setValue(std::move(value));
    // Only marked dirty; the file is written when the key is closed.
    changed();
}

void RegistryStore::writeDateTime(const QString &name, double dateTime)
{
    RegistryKey &key = currentKey();
    requireWritable();
    RegistryValue value = namedValue(name, RegistryValueType::Binary);
    // Sized to the 8 bytes that readDateTimeValue requires.
    value.bytes.resize(8);
    qToLittleEndian(dateTime, value.bytes.data());
    key.setValue(std::move(value));
    changed();
}

void RegistryStore::writeString(const QString &name, const QString &text)
{
    if (text.isEmpty()) {
        // Deleting a missing value returns false without the write check, so an empty text for an
        // absent value passes even on a read-only store.
        deleteValue(name);
        return;
    }
    RegistryKey &key = currentKey();
    requireWritable();
    RegistryValue value = namedValue(name, RegistryValueType::String);
    value.text = text;
    key.setValue(std::move(value));
    changed();
}

bool RegistryStore::deleteValue(const QString &name)
{
    RegistryKey &key = currentKey();
    // Missing values return false before the read-only check.
    if (!key.value(name))
        return false;
    requireWritable();
    key.removeValue(name);
    changed();
    return true;
}

bool RegistryStore::renameValue(const QString &oldName, const QString &newName)
{
    RegistryKey &key = currentKey();
    const RegistryValue *old = key.value(oldName);
    if (!old || key.value(newName))
        return false;
    requireWritable();
    if (!isStorableName(newName))
        throw RegistryError("a value name cannot hold a line break");
    // Copied before removeValue, since `old` points into the key's values.
    RegistryValue renamed = *old;
    renamed.name = newName;
    key.removeValue(oldName);
    key.setValue(std::move(renamed));
    changed();
    return true;
}

// --- the reads that never fail --------------------------------------------------------------

bool RegistryStore::readBool(const QString &section, const QString &name, bool defaultValue)
{
    return typedRead(*this, section, name, defaultValue, "ReadBool", "boolean",
                     [this](const QString &n) { return readBoolValue(n); });
}

qint32 RegistryStore::readInteger(const QString &section, const QString &name, qint32 defaultValue)
{
    return typedRead(*this, section, name, defaultValue, "ReadInteger", "integer",
                     [this](const QString &n) { return readIntegerValue(n); });
}

double RegistryStore::readDateTime(const QString &section, const QString &name, double defaultValue)
{
    return typedRead(*this, section, name, defaultValue, "ReadDateTime", "date/time",
                     [this](const QString &n) { return readDateTimeValue(n); });
}

QString RegistryStore::readString(const QString &section, const QString &name, const QString &defaultValue)
{
    return typedRead(*this, section, name, defaultValue, "ReadString", "string",
                     [this](const QString &n) { return readStringValue(n); });
}

// --- sections -------------------------------------------------------------------------------

bool RegistryStore::eraseSection(const QString &section)
{
    selectRoot();
    const std::optional<QStringList> path = pathOf(section);
    // A missing or invalid section already counts as erased.
    if (!path || !m_hive.find(*path))
        return true;
    try {
        // Removing the key takes every key below it along, deepest first.
        deleteKey(section);
    } catch (const RegistryError &) {
        // deleteKey raises RegistryError through requireWritable on a read-only store; that
        // becomes false here.
        DEBUG_LOG(QStringLiteral("Registry error in Global.EraseSection method."));
        return false;
    }
    return true;
}

bool RegistryStore::isStoreEmpty()
{
    // No root key means no settings yet, the same as an empty one.
    if (!openKey(QString(), false)) {
        DEBUG_LOG(QStringLiteral("Root section not found!"));
        return true;
    }
    const qsizetype keys = keyNames().size();
    DEBUG_LOG(QStringLiteral("No. of keys %1").arg(keys));
    bool empty = false;
    // Values are only counted when no sub-key exists, since one key already makes the store
    // non-empty.
    if (keys == 0) {
        const qsizetype values = valueNames().size();
        DEBUG_LOG(QStringLiteral("No. of values %1").arg(values));
        empty = values == 0;
    }
    closeKey();
    return empty;
}
