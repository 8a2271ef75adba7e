/*
 * Builds a modal preview of the congratulations window from its own copy of the settings. An
 * ExamplePanel draws the background and header, and a text label inside it takes the text colour.
 * An optional e-mail link label is recoloured through this dialog's event filter. The constructor
 * lays out the widgets and creates the FormTranslator with the Translations table; only then does
 * it read the link's text and give the link its first look. The background is loaded last and may
 * raise a warning through the Messenger.
 */
#include "gui/dialogs/ExampleDialog.h"

#include "core/Messenger.h"
#include "gui/dialogs/ExamplePanel.h"
#include "gui/languages/FormTranslator.h"
#include "languages/Languages.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each entry pairs an object name set in the constructor with a language key, so the two must
// change together.
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "dlgExample=EXAMPLE_Caption\n"
    "lblText=EXAMPLE_TextCaption\n"
    "lblEmail=EXAMPLE_EmailCaption\n"
    "pbClose=BUTTON_Close\n");

constexpr QSize PanelSize(360, 200);

// The settings keep colours as 0x00BBGGRR.
QColor colourOf(ColorValue value)
{
    // For example 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
} // namespace

ExampleDialog::ExampleDialog(const Languages &languages, Messenger &messenger, const SettingValues &settings,
                             QWidget *parent)
    : QDialog(parent), m_settings(settings), m_panel(new ExamplePanel(this))
{
    setObjectName(QStringLiteral("dlgExample"));
    setModal(true);

    m_panel->setObjectName(QStringLiteral("pnlExample"));
    m_panel->setMinimumSize(PanelSize);
    m_panel->setHeader(languages.langText(QStringLiteral("CONGRAT_HeaderCaption")), colourOf(settings.value<Setting::TextColor>()),
                       colourOf(settings.value<Setting::ShadowColor>()));
    auto *text = new QLabel(m_panel);
    text->setObjectName(QStringLiteral("lblText"));
    QPalette textPalette = text->palette();
    textPalette.setColor(QPalette::WindowText, colourOf(settings.value<Setting::TextColor>()));
    text->setPalette(textPalette);
    auto *panelLayout = new QVBoxLayout(m_panel);
    // The top margin equals the header height, so the text starts below the header and its line.
    panelLayout->setContentsMargins(10, m_panel->headerHeight(), 10, 10);
    panelLayout->addWidget(text);
    if (settings.value<Setting::UseEmailLinks>()) {
        m_link = new QLabel(m_panel);
        m_link->setObjectName(QStringLiteral("lblEmail"));
        m_link->setCursor(Qt::PointingHandCursor);
        m_link->setFocusPolicy(Qt::StrongFocus);
        m_link->installEventFilter(this);
        panelLayout->addWidget(m_link);
    }
    panelLayout->addStretch(1);

    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pbClose"));
    close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    new FormTranslator(this, languages, Translations);
    // The accessible name is read after the FormTranslator is created, so it takes the caption the
    // link has at that point; showLink(false) then gives the unvisited look.
    if (m_link) {
        m_link->setAccessibleName(m_link->text());
        showLink(false);
    }
    // Translucency is a percentage: 25 gives an opacity of 0.75.
    setWindowOpacity(1.0 - settings.value<Setting::Translucency>() / 100.0);
    loadBackground(languages, messenger);
    close->setFocus();
}

void ExampleDialog::loadBackground(const Languages &languages, Messenger &messenger)
{
    QImage picture;
    // With the default background chosen the name stays empty, so loading is skipped and the
    // built-in picture is used.
    const QString file =
        m_settings.value<Setting::DefaultBackground>() ? QString() : m_settings.value<Setting::UserBackground>();
    if (!file.isEmpty()) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        picture = reader.read();
        if (picture.isNull()) {
            // An existing file that cannot be decoded counts as an unsupported format, anything
            // else as not accessible; the built-in picture follows either way.
            const QString key = QFileInfo(file).isFile() ? QStringLiteral("MSG_UnsupportedPictureFormat")
                                                         : QStringLiteral("MSG_FileNotAccessible");
            messenger.showWarning(Languages::expandLineBreaks(
                Languages::formatText(languages.langText(key), {escapeAmpersands(file)})));
        }
    }
    if (picture.isNull()) {
        // The built-in background: the plain colour of a page.
        picture = QImage(1, 1, QImage::Format_RGB32);
        picture.fill(palette().color(QPalette::Base));
        // Drawn stretched, the single pixel fills the whole panel with the palette's Base colour,
        // whatever the stretch setting says.
        m_panel->setBackground(picture, true);
        return;
    }
    m_panel->setBackground(picture, m_settings.value<Setting::BackgroundStretched>());
}

void ExampleDialog::showLink(bool hovered)
{
    const ColorValue link = m_settings.value<Setting::LinkColor>();
    // Hover wins over visited, and visited wins over the normal colour.
    const ColorValue colour = hovered         ? m_settings.hoverLinkColor(link)
                              : m_linkVisited ? m_settings.value<Setting::VisitedLinkColor>()
                                              : link;
    QPalette linkPalette = m_link->palette();
    linkPalette.setColor(QPalette::WindowText, colourOf(colour));
    m_link->setPalette(linkPalette);
    QFont font = m_link->font();
    font.setUnderline(m_settings.isLinkUnderlined(hovered));
    m_link->setFont(font);
}

bool ExampleDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link) {
        switch (event->type()) {
        case QEvent::Enter:
            showLink(true);
            break;
        case QEvent::Leave:
            showLink(false);
            break;
        case QEvent::MouseButtonRelease:
            m_linkVisited = true;
            // A click marks the link visited but keeps the hover look while the mouse stays over
            // it.
            showLink(m_link->underMouse());
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Space visits the link and is consumed here; all other events still reach the link
            // through the base filter.
            if (key == Qt::Key_Space) {
                m_linkVisited = true;
                showLink(false);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
