/*
 * Builds the find dialog's widgets, lays them out and turns their state into a RowFinder; the
 * dialog never searches itself, it only emits findNext when Find Next is clicked, and the list
 * asks finder() for the text, case and direction each time. Every caption comes from the Languages
 * object: retranslate() runs once in the constructor and again on each languageChanged.
 */
#include "gui/search/FindDialog.h"

#include "languages/Languages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindDialog::FindDialog(const Languages &languages, QWidget *parent)
    : QDialog(parent), m_languages(languages), m_text(new QLineEdit), m_matchCase(new QCheckBox),
      m_up(new QRadioButton), m_down(new QRadioButton), m_findNext(new QPushButton), m_cancel(new QPushButton),
      m_textLabel(new QLabel), m_direction(new QGroupBox)
{
    setObjectName(QStringLiteral("dlgFind"));
    m_textLabel->setBuddy(m_text);

    auto *directions = new QHBoxLayout(m_direction);
    directions->addWidget(m_up);
    directions->addWidget(m_down);
    // Down starts checked, so a fresh dialog's finder() asks for a forward search.
    m_down->setChecked(true);

    auto *fields = new QGridLayout;
    fields->addWidget(m_textLabel, 0, 0);
    fields->addWidget(m_text, 0, 1, 1, 2);
    fields->addWidget(m_matchCase, 1, 0, 1, 2, Qt::AlignBottom);
    fields->addWidget(m_direction, 1, 2);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    m_findNext->setDefault(true);
    // Find Next starts disabled and the textChanged connection below enables it only while the
    // text is not empty, so an empty text is never sent through this button.
    m_findNext->setEnabled(false);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    // The lambda reads the new text directly, so pasting or clearing the field switches the button
    // at once.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &text) { m_findNext->setEnabled(!text.isEmpty()); });
    connect(m_findNext, &QPushButton::clicked, this, &FindDialog::findNext);
    // Cancel only closes the dialog; the text, case and direction stay for the next time it is
    // shown.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(&m_languages, &Languages::languageChanged, this, &FindDialog::retranslate);
    retranslate();
    // Measured after retranslate(), so the captions of the current language count, plus about
    // twelve average characters of room for the search text.
    setMinimumWidth(sizeHint().width() + m_text->fontMetrics().averageCharWidth() * 12);
}

RowFinder FindDialog::finder() const
{
    // The last value is true whenever Up is not checked, which with the two exclusive radio
    // buttons in one group means Down.
    return RowFinder{m_text->text(), m_matchCase->isChecked(), !m_up->isChecked()};
}

void FindDialog::retranslate()
{
    const auto text = [this](const char *key) { return m_languages.langText(QLatin1StringView(key)); };
    setWindowTitle(text("TITLE_Find"));
    m_textLabel->setText(text("FIND_WhatCaption"));
    m_matchCase->setText(text("FIND_MatchCaseCaption"));
    m_direction->setTitle(text("FIND_DirectionCaption"));
    m_up->setText(text("FIND_UpCaption"));
    m_down->setText(text("FIND_DownCaption"));
    m_findNext->setText(text("FIND_NextCaption"));
    m_cancel->setText(text("BUTTON_Cancel"));
    // Screen readers name the field and the group by what they are without the accelerator marks.
    m_text->setAccessibleName(QString(m_textLabel->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // The group's accessible name follows its title, so it changes with each language like the
    // captions above.
    m_direction->setAccessibleName(m_direction->title());
}
