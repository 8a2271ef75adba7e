#include "languages/Languages.h"

Languages::Languages() : m_english(LanguageTable::fromResource(QStringLiteral(":/languages/English.lng"))) {}

QString Languages::LangText(const QString &key) const
{
    const QString defaultText = QLatin1Char('<') + key + QLatin1Char('>');
    return m_english.GetText(key, defaultText).trimmed();
}

QString Languages::FormatText(const QString &text, const QStringList &arguments)
{
    QString result;
    result.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        if (i + 1 >= n)
            break; // a lone "%" at the end has nothing to introduce
        const QChar next = text.at(i + 1);
        if (next.unicode() < '0' || next.unicode() > '9') {
            result += next; // "%%" gives "%", "%x" gives "x"
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && text.at(end).unicode() >= '0' && text.at(end).unicode() <= '9')
            ++end;
        const QString digits = text.mid(i + 1, end - i - 1);
        bool ok = false;
        const int k = digits.toInt(&ok);
        if (!ok) {
            result += digits;
        } else if (k == 0) {
            for (const QString &argument : arguments)
                result += argument + QLatin1Char(' ');
        } else if (k <= arguments.size()) {
            result += arguments.at(k - 1);
        } else {
            result += QLatin1Char('%') + digits;
        }
        i = end - 1;
    }
    return result;
}

QString Languages::ExpandLineBreaks(const QString &text)
{
    if (!text.contains(QStringLiteral("~~")))
        return text;
    QString result;
    result.reserve(text.size());
    bool pendingTilde = false;
    for (QChar c : text) {
        if (c == QLatin1Char('~')) {
            if (pendingTilde) {
                result += QStringLiteral("\r\n");
                pendingTilde = false;
            } else {
                pendingTilde = true;
            }
            continue;
        }
        if (pendingTilde) {
            result += QLatin1Char('~');
            pendingTilde = false;
        }
        result += c;
    }
    if (pendingTilde)
        result += QLatin1Char('~');
    return result;
}
