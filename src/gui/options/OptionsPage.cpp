/*
 * Base of the options pages. It keeps a copy of the dialog's services and looks up language texts
 * by key. It also gives the pages and the file rows static helpers for accessible names, tool and
 * status tips, and the small icon and sign buttons.
 */
#include "gui/options/OptionsPage.h"

#include "gui/pictures/MainPictures.h"
#include "languages/Languages.h"

#include <QPushButton>
#include <QRegularExpression>

OptionsPage::OptionsPage(const OptionsDialogServices &services, QWidget *parent)
    : QWidget(parent), m_services(services)
{
}

QString OptionsPage::text(const char *key) const
{
    // The key's bytes are read as Latin-1.
    return m_services.languages.langText(QLatin1StringView(key));
}

QString OptionsPage::withoutAccelerator(const QString &caption)
{
    QString text = caption;
    // Removes each single ampersand but keeps one that comes before another. For example, "&Save
    // && exit:" becomes "Save & exit:", and its colon goes next.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // Colons and spaces in any mix are chopped from the end, so "Name: " becomes "Name"; an empty
    // caption stays empty.
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

void OptionsPage::setHint(QWidget *widget, const QString &hint)
{
    // "Open|Opens a file" gives the tool tip "Open" and the status tip "Opens a file". Everything
    // after the first bar goes to the status tip, further bars included. A hint with no bar serves
    // as both tips, and an empty hint clears both.
    widget->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    widget->setStatusTip(hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint);
}

QPushButton *OptionsPage::createIconButton(QWidget *parent, const char *name, const char *picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1StringView(name));
    button->setIcon(MainPictures::picture(QLatin1StringView(picture)));
    return button;
}

QPushButton *OptionsPage::createSignButton(QWidget *parent, const char *name, char16_t sign)
{
    // The sign is one UTF-16 code unit, shown in bold.
    auto *button = new QPushButton(QString(QChar(sign)), parent);
    button->setObjectName(QLatin1StringView(name));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // The font is set first so that the size hint counts the bold sign; width and height are both
    // fixed to that height, which gives a square button.
    const int side = button->sizeHint().height();
    button->setFixedSize(side, side);
    return button;
}
