/*
 * Keeps one value per declared setting in an array indexed by the setting's number, starting from
 * the declared defaults. A setting's range is applied when the value is set, or, for a range
 * marked keptAsStored, only when it is read. The link, underline and reminder getters each combine
 * several of these values.
 */
#include "settings/SettingValues.h"

#include "calendar/NameDays.h"

SettingValues::SettingValues(const QString &programFolder) : m_programFolder(programFolder)
{
    // Defaults go straight into the array without going through setValue, so they are not
    // range-corrected.
    for (const SettingDeclaration &declaration : SettingDeclarations)
        m_values[std::size_t(declaration.key)] = defaultValue(declaration.key);
}

SettingVariant SettingValues::value(Setting key) const
{
    const SettingVariant &stored = storedValue(key);
    const std::optional<SettingRange> &range = declarationOf(key).range;
    // Ranges are only read as qint32, so only integer settings may declare one. For example, with
    // a range of 0 to 90 whose below and above are both 0, a stored 95 reads as 0 here, while
    // storedValue still gives 95.
    if (range && range->keptAsStored)
        return range->corrected(std::get<qint32>(stored));
    return stored;
}

bool SettingValues::setValue(Setting key, const SettingVariant &value)
{
    Q_ASSERT(value.index() == declarationOf(key).defaultValue.index());
    SettingVariant newValue = value;
    const std::optional<SettingRange> &range = declarationOf(key).range;
    if (range && !range->keptAsStored)
        newValue = range->corrected(std::get<qint32>(value));
    SettingVariant &stored = m_values[std::size_t(key)];
    // An equal value returns false, which lets Settings emit changed only for real changes.
    if (stored == newValue)
        return false;
    stored = std::move(newValue);
    return true;
}

SettingVariant SettingValues::defaultValue(Setting key) const
{
    if (key == Setting::NameDayFile)
        return NameDays::defaultNameDayFile(m_programFolder);
    return std::visit(
        [](auto declared) -> SettingVariant {
            if constexpr (std::is_same_v<decltype(declared), const char *>)
                return QString::fromLatin1(declared);
            else
                return declared;
        },
        declarationOf(key).defaultValue);
}

ColorValue SettingValues::linkColor(ColorValue fallback) const
{
    return value<Setting::UseEmailLinks>() ? value<Setting::LinkColor>() : fallback;
}

ColorValue SettingValues::visitedLinkColor(ColorValue fallback) const
{
    return value<Setting::UseEmailLinks>() ? value<Setting::VisitedLinkColor>() : fallback;
}

ColorValue SettingValues::hoverLinkColor(ColorValue fallback) const
{
    return value<Setting::UseEmailLinks>() && value<Setting::UseHoverLinkColor>() ? value<Setting::HoverLinkColor>()
                                                                                  : fallback;
}

bool SettingValues::isLinkUnderlined(bool mouseOver) const
{
    if (!value<Setting::UseEmailLinks>())
        return false;
    const qint32 mode = value<Setting::UnderlineMode>();
    // Mode 1 underlines only with the mouse over the link, and with the mouse away only mode 0
    // underlines, so any other mode never underlines.
    return mouseOver ? mode == 0 || mode == 1 : mode == 0;
}

bool SettingValues::isReminding() const
{
    return value<Setting::RemindEverybody>() || value<Setting::RemindPersons>();
}
