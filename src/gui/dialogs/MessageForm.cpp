/*
 * Builds a message dialog from a text, a kind and a set of button bits, sizing everything in
 * dialog units of the message-box font. The constructor walks buttonTable in order, creating a
 * button for each set bit and keeping m_buttons and m_bits as parallel lists. Every button except
 * the details one closes the form with its MessageResult. The check box and details section go
 * under the buttons. Only then is the form installed as event filter on all children, so handleKey
 * sees Ctrl+C and Escape wherever the focus is.
 */
#include "gui/dialogs/MessageForm.h"

#include "languages/Languages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
struct ButtonInfo
{
    unsigned bit;
    const char *name;
    const char *captionKey;
};

// The table's order is the buttons' left-to-right order; the Help bit is shown as the show-details
// button.
constexpr ButtonInfo buttonTable[] = {
    {MessageButton::Yes, "Yes", "BUTTON_Yes"},          {MessageButton::YesToAll, "YesToAll", "BUTTON_YesToAll"},
    {MessageButton::No, "No", "BUTTON_No"},             {MessageButton::OK, "OK", "BUTTON_OK"},
    {MessageButton::Abort, "Abort", "BUTTON_Abort"},    {MessageButton::Retry, "Retry", "BUTTON_Retry"},
    {MessageButton::Cancel, "Cancel", "BUTTON_Cancel"}, {MessageButton::Help, "Help", "BUTTON_ShowDetails"},
};

bool iconOf(MessageKind kind, QStyle::StandardPixmap &icon)
{
    switch (kind) {
    case MessageKind::Warning: icon = QStyle::SP_MessageBoxWarning; return true;
    case MessageKind::Error: icon = QStyle::SP_MessageBoxCritical; return true;
    case MessageKind::Information: icon = QStyle::SP_MessageBoxInformation; return true;
    case MessageKind::Confirmation: icon = QStyle::SP_MessageBoxQuestion; return true;
    case MessageKind::Plain: return false;
    }
    // Reached only for a kind outside the listed values, which shows no icon, as Plain does.
    return false;
}

// Texts arrive with CR LF line breaks; widgets want line feeds.
QString forDisplay(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The message reads as a caption does: "&&" is a plain "&" (file names come doubled), and a single
// "&" marks a letter, which shows without it.
QString asCaption(const QString &text)
{
    // For example "A && B" shows "A & B" and "&Save" shows "Save"; a lone "&" at the end has no
    // following letter and is kept.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

QString withoutAmpersands(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

constexpr int iconSize = 32;
constexpr int detailsMinimumWidth = 313;
} // namespace

MessageForm::MessageForm(const Languages &languages, const QString &text, MessageKind kind, unsigned buttons,
                           const QString &checkCaption, const DetailsInfo &details, QWidget *parent)
    : QDialog(parent), m_languages(languages), m_text(text)
{
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(QStringLiteral("Vornelle"));
    setFont(QApplication::font("QMessageBox"));

    // Sizes in dialog units of the form's font: a horizontal unit is a quarter of the average
    // letter width, a vertical unit an eighth of the text height.
    const QFontMetrics metrics(font());
    // The mean width of the 52 letters. With a mean of 6 pixels, horizontal(8) = round(8 * 6 / 4)
    // = 12; with a text height of 16, vertical(8) = 16.
    const double letterWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    const auto horizontal = [&](int units) { return qRound(units * letterWidth / 4.0); };
    const auto vertical = [&](int units) { return qRound(units * metrics.height() / 8.0); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(horizontal(8), vertical(8), horizontal(8), vertical(8));
    layout->setSpacing(vertical(10));
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed border: the size follows the contents

    auto *textRow = new QHBoxLayout;
    textRow->setSpacing(horizontal(10));
    QStyle::StandardPixmap standardIcon{};
    const bool hasIcon = iconOf(kind, standardIcon);
    if (hasIcon) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(style()->standardIcon(standardIcon, nullptr, this).pixmap(iconSize, iconSize));
        image->setFixedSize(iconSize, iconSize);
        textRow->addWidget(image, 0, Qt::AlignTop);
    }
    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    const QString shownText = asCaption(forDisplay(text));
    message->setText(shownText);
    message->setTextInteractionFlags(Qt::NoTextInteraction);
    // The text wraps within half the screen's width; the label is as wide as its longest line.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Falls back to 640 pixels when no screen is known.
    const int wrapWidth = screen ? screen->availableGeometry().width() / 2 : 640;
    // The rectangle's great height lets the measured block hold every wrapped line, so its width
    // is the longest line and its height the full text.
    const QRect textBlock = metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20),
                                                 Qt::TextWordWrap | Qt::TextExpandTabs, shownText);
    message->setFixedWidth(qMin(wrapWidth, textBlock.width() + 2));
    // Beside an icon the text is at least as tall as the 32-pixel icon.
    message->setMinimumHeight(hasIcon ? qMax(iconSize, textBlock.height()) : textBlock.height());
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textRow->addWidget(message, 0, Qt::AlignTop);
    textRow->addStretch(1);
    layout->addLayout(textRow);

    auto *buttonRow = new QWidget(this);
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(horizontal(4));
    buttonLayout->addStretch(1);
    const int defaultResult = MessageResult::defaultButtonResult(buttons);
    const int cancelResult = MessageResult::cancelButtonResult(buttons);
    // Every button gets one shared width: at least 60 horizontal units, widened to the widest
    // caption plus 8 pixels or to the widest size hint.
    int buttonWidth = horizontal(60);
    for (const ButtonInfo &info : buttonTable) {
        if (!(buttons & info.bit))
            continue;
        const QString caption = m_languages.langText(QLatin1StringView(info.captionKey));
        auto *button = new QPushButton(caption, buttonRow);
        button->setObjectName(QLatin1StringView(info.name));
        buttonLayout->addWidget(button);
        m_buttons.append(button);
        m_bits.append(info.bit);
        buttonWidth = qMax(buttonWidth, metrics.horizontalAdvance(withoutAmpersands(caption)) + 8);
        buttonWidth = qMax(buttonWidth, button->sizeHint().width());
        // The details button is measured with its hide caption too, so its width holds when
        // toggleDetails swaps the text; it toggles the section and never closes the form.
        if (info.bit == MessageButton::Help) {
            m_detailsButton = button;
            const QString hideCaption = m_languages.langText(QStringLiteral("BUTTON_HideDetails"));
            buttonWidth = qMax(buttonWidth, metrics.horizontalAdvance(withoutAmpersands(hideCaption)) + 8);
            connect(button, &QPushButton::clicked, this, &MessageForm::toggleDetails);
            continue;
        }
        const int result = MessageResult::ofButton(info.bit);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        // The default and cancel buttons are those whose result matches what MessageResult picks
        // for this set of bits; either can stay null.
        if (result == defaultResult)
            m_defaultButton = button;
        if (result == cancelResult)
            m_cancelButton = button;
    }
    buttonLayout->addStretch(1);
    for (QPushButton *button : std::as_const(m_buttons)) {
        button->setFixedWidth(buttonWidth);
        button->setMinimumHeight(vertical(14));
    }
    // With a details button, the row, and so the form, is at least 313 pixels wide.
    if (m_detailsButton)
        buttonRow->setMinimumWidth(detailsMinimumWidth);
    layout->addWidget(buttonRow);

    if (!checkCaption.isEmpty()) {
        m_checkBox = new QCheckBox(checkCaption, this);
        m_checkBox->setObjectName(QStringLiteral("CheckBox"));
        layout->addWidget(m_checkBox);
    }
    if (m_detailsButton) {
        buildDetails(details);
        m_details->layout()->setSpacing(vertical(3));
        layout->addWidget(m_details);
    }

    if (m_defaultButton) {
        m_defaultButton->setDefault(true);
        m_defaultButton->setFocus();
    }
    // The form sees every key first, whichever control has the focus.
    const QList<QWidget *> children = findChildren<QWidget *>();
    // Only children that exist at this point are filtered, which is why this comes after the check
    // box and details are built.
    for (QWidget *child : children)
        child->installEventFilter(this);
}

void MessageForm::buildDetails(const DetailsInfo &details)
{
    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("Details"));
    auto *detailsLayout = new QVBoxLayout(m_details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);

    auto *line = new QFrame(m_details);
    line->setObjectName(QStringLiteral("LineTop"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(3);
    detailsLayout->addWidget(line);

    auto *heading = new QLabel(details.heading, m_details);
    heading->setObjectName(QStringLiteral("DetailMsg"));
    heading->setTextFormat(Qt::PlainText);
    detailsLayout->addWidget(heading);

    auto *list = new QPlainTextEdit(m_details);
    list->setObjectName(QStringLiteral("DetailInfo"));
    list->setReadOnly(true);
    list->setPlainText(forDisplay(details.missingList));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    // The list is eight text lines tall, plus both frame edges and 8 pixels, whatever the number
    // of entries.
    list->setFixedHeight(list->fontMetrics().lineSpacing() * 8 + 2 * list->frameWidth() + 8);
    detailsLayout->addWidget(list);

    // Each count fills the single placeholder of its language text with the number.
    const auto addCount = [&](const char *name, const char *key, int value) {
        auto *label = new QLabel(
            Languages::formatText(m_languages.langText(QLatin1StringView(key)), {QString::number(value)}), m_details);
        label->setObjectName(QLatin1StringView(name));
        label->setTextFormat(Qt::PlainText);
        detailsLayout->addWidget(label);
    };
    addCount("DetailFound", "DETAILS_FoundCaption", details.found);
    addCount("DetailMissing", "DETAILS_MissingCaption", details.missing);
    addCount("DetailTotal", "DETAILS_TotalCaption", details.total);
    m_details->hide(); // the form opens folded
}

bool MessageForm::checkBoxTicked() const
{
    return m_checkBox && m_checkBox->isChecked();
}

bool MessageForm::detailsShown() const
{
    return m_details && !m_details->isHidden();
}

QPushButton *MessageForm::button(unsigned bit) const
{
    // m_bits and m_buttons are filled together, so the bit's index picks its button.
    const qsizetype at = m_bits.indexOf(bit);
    return at < 0 ? nullptr : m_buttons.at(at);
}

void MessageForm::toggleDetails()
{
    if (!m_details)
        return;
    // Each call flips both the section and the button caption between show and hide.
    const bool unfold = m_details->isHidden();
    m_details->setHidden(!unfold);
    m_detailsButton->setText(
        m_languages.langText(unfold ? QStringLiteral("BUTTON_HideDetails") : QStringLiteral("BUTTON_ShowDetails")));
    // Activating the layout resizes the fixed-size form at once to its new contents.
    layout()->activate();
}

// The raw m_text is copied, with its CR LF breaks and doubled ampersands, between lines of 27
// dashes; each button caption loses its ampersands and is followed by three spaces.
QString MessageForm::clipboardText() const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString dashes = QString(27, QLatin1Char('-')) + crlf;
    QString captions;
    for (const QPushButton *button : m_buttons)
        captions += withoutAmpersands(button->text()) + QStringLiteral("   ");
    return dashes + windowTitle() + crlf + dashes + m_text + crlf + dashes + captions + crlf + dashes;
}

bool MessageForm::handleKey(QKeyEvent *event)
{
    // Only Ctrl on its own counts; Ctrl+Shift+C is not taken.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        QApplication::beep();
        QGuiApplication::clipboard()->setText(clipboardText());
        return true;
    }
    // Escape clicks the cancel button when there is one, so the form closes with its result;
    // without one, the key is still consumed and the form stays open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton)
            m_cancelButton->click();
        return true;
    }
    return false;
}

void MessageForm::keyPressEvent(QKeyEvent *event)
{
    // Keys that handleKey does not take go to QDialog, which handles Enter for the default button.
    if (handleKey(event))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool MessageForm::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses on any child go through handleKey before the child gets them.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void MessageForm::reject()
{
    // Gives Cancel even when the form has no Cancel button; Escape never reaches here, since
    // handleKey takes it first.
    done(MessageResult::Cancel);
}
