#include "gui/dialogs/AboutDialog.h"

#include "gui/languages/FormTranslator.h"
#include "gui/pictures/DialogPictures.h"
#include "core/ProgramVersion.h"
#include "languages/Languages.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "dlgAbout=ABOUT_Caption\n"
    "lblRights=ABOUT_Rights\n"
    "pbOk=BUTTON_OK\n");

constexpr int LogoSize = 64;
} // namespace

AboutDialog::AboutDialog(const Languages &languages, QWidget *parent, UrlOpener openUrl)
    : QDialog(parent), m_languages(languages), m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("dlgAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    // The logo is rendered for the dialog's device pixel ratio, so it stays sharp at 64 by 64
    // logical pixels on scaled screens.
    logo->setPixmap(DialogPictures::pixmap(DialogPictures::Logo, QSize(LogoSize, LogoSize), devicePixelRatioF()));
    logo->setAlignment(Qt::AlignTop);

    auto *product = new QLabel(QStringLiteral("Vornelle ") + programVersionText(), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    product->setFont(bold);

    m_copyright = new QLabel(this);
    m_copyright->setObjectName(QStringLiteral("lblCopyright"));
    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("lblAuthor"));
    m_link->setTextFormat(Qt::RichText);
    m_link->setCursor(Qt::PointingHandCursor);
    // Strong focus together with keyboard link access lets the link be reached with Tab and opened
    // from the keyboard.
    m_link->setFocusPolicy(Qt::StrongFocus);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    auto *rights = new QLabel(this);
    rights->setObjectName(QStringLiteral("lblRights"));

    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("pbOk"));
    m_okButton->setDefault(true);

    auto *copyrightLine = new QHBoxLayout;
    copyrightLine->addWidget(m_copyright);
    copyrightLine->addWidget(m_link);
    copyrightLine->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addSpacing(8);
    texts->addLayout(copyrightLine);
    texts->addWidget(rights);
    texts->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(logo);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The fixed size constraint sizes the dialog to its contents, so texts of any length fit and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_link, &QLabel::linkActivated, this, &AboutDialog::linkClicked);
    new FormTranslator(this, languages, Translations);
    m_copyright->setText(Languages::formatText(languages.langText(QStringLiteral("ABOUT_Copyright")), {copyrightYears()}));
    showLink();
    m_okButton->setFocus();
}

QString AboutDialog::supportAddress()
{
    return QStringLiteral(VORNELLE_SUPPORT_ADDRESS);
}

QString AboutDialog::copyrightYears()
{
    return QStringLiteral(VORNELLE_COPYRIGHT_YEARS);
}

void AboutDialog::showLink()
{
    // The link colour is written into the markup from the palette, switching to the visited colour
    // once clicked. The address is escaped for HTML and fills both the target and the shown text.
    const QString colour = palette().color(m_linkVisited ? QPalette::LinkVisited : QPalette::Link).name();
    m_link->setText(QStringLiteral("<a href=\"mailto:%1\" style=\"color:%2\">%1</a>")
                        .arg(supportAddress().toHtmlEscaped(), colour));
    const QString hint =
        Languages::formatText(m_languages.langText(QStringLiteral("ABOUT_AuthorHint")), {supportAddress()});
    m_link->setToolTip(hint);
    m_link->setAccessibleName(supportAddress());
    m_link->setAccessibleDescription(hint);
}

void AboutDialog::linkClicked()
{
    m_openUrl(QUrl(QStringLiteral("mailto:") + supportAddress()));
    m_linkVisited = true;
    showLink();
}
