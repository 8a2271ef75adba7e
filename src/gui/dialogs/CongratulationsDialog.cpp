/*
 * Shows today's birthdays in a frameless, always-on-top modal window over a picture.
 * showCongratulations collects the rows, builds the dialog, applies the settings' colours with
 * setupAppearance, plays the sound and runs the window; the constructor builds the controls, fills
 * the five slots and loads the background. Scrolling moves m_lastIndex, the row shown in the last
 * slot, and fillSlots redraws every slot from it, while m_followed keeps each row's followed
 * state. A close through pbClose, Enter or Escape sets m_closedByButton, which done reads to mark
 * the persons as shown.
 */
#include "gui/dialogs/CongratulationsDialog.h"

#include "calendar/NameDays.h"
#include "core/ProgramVersion.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/EmailAddress.h"
#include "core/Messenger.h"
#include "gui/calendar/CalendarPictures.h"
#include "gui/dialogs/LinkLabel.h"
#include "gui/platform/NotificationSound.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// The size the picture is made for, which is also the window's least size.
constexpr int DesignWidth = 366;
constexpr int DesignHeight = 211;
// Left and right layout margin, the gap between the row and arrow columns, and the gap kept
// between the name of the day and the date.
constexpr int Margin = 8;

// For example 0x0080FF gives red 255, green 128 and blue 0.
QColor colourOf(ColorValue value)
{
    // Colours are stored as the red, green and blue bytes from the lowest up.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont headerFont()
{
    // The heavy condensed face where the system has it, else free condensed faces from Debian.
    QFont font;
    // setFamilies tries the names in order, so the first face the system has is used; the other
    // font helpers below work the same way.
    font.setFamilies({QStringLiteral("Impact"), QStringLiteral("Bebas Neue"), QStringLiteral("League Gothic"),
                      QStringLiteral("Oswald"), QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(37);
    font.setWeight(QFont::Bold);
    return font;
}

QFont rowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(23);
    font.setBold(true);
    return font;
}

QFont smallFont(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    return font;
}

// A soft dark halo keeps the texts readable over any picture.
void addHalo(QWidget *widget)
{
    auto *halo = new QGraphicsDropShadowEffect(widget);
    halo->setBlurRadius(6);
    halo->setOffset(1, 1);
    halo->setColor(QColor(0, 0, 0, 200));
    widget->setGraphicsEffect(halo);
}

// Plain text keeps names from the reminder files from being read as rich text, and the translucent
// background lets the picture show through.
QLabel *transparentLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// Only WindowText changes, so the other palette roles stay as they were.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

// Renders the SVG at ratios 1 and 2 into 11 by 11 logical pixels, so the icon stays sharp on
// high-density screens, then turns its black into the button text colour.
QIcon arrowIcon(const QString &name, const QColor &buttonText)
{
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QImage glyph(QSize(11, 11) * ratio, QImage::Format_ARGB32);
        glyph.setDevicePixelRatio(ratio);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        renderer.render(&painter, QRectF(0, 0, 11, 11));
        painter.end();
        DialogHelpers::recolourGlyph(glyph, false, Qt::white, buttonText);
        icon.addPixmap(QPixmap::fromImage(glyph));
    }
    return icon;
}
} // namespace

// The order matters: the controls must exist before fillSlots fills them, and the size must be set
// before loadBackground makes the picture for it. m_followed starts with one false flag per row.
CongratulationsDialog::CongratulationsDialog(const CongratulationsServices &services, TodaysBirthdays birthdays,
                                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_languages(services.languages), m_format(services.format), m_clock(services.clock),
      m_settings(services.settings), m_bookkeeping(services.bookkeeping), m_sound(services.sound),
      m_birthdays(std::move(birthdays)), m_followed(m_birthdays.rows.size(), false)
{
    setObjectName(QStringLiteral("dlgCongratulations"));
    buildControls();
    fillSlots();
    // The rows decide the size; with few rows the picture keeps the window's design size.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(DesignWidth, DesignHeight)));
    loadBackground();
    DialogHelpers::setTranslucent(this, m_settings.value<Setting::Translucency>());
}

CongratulationsDialog::~CongratulationsDialog() = default;

void CongratulationsDialog::buildControls()
{
    // The caption serves as the window title, as the accessible name, as the text of both header
    // labels and as the mail subject.
    const QString header = m_languages.langText(QStringLiteral("CONGRAT_HeaderCaption"));
    setWindowTitle(header);
    setAccessibleName(header);

    // The shadow lies under the header, a few pixels to the lower right.
    auto *headerBox = new QWidget(this);
    auto *headerLayout = new QGridLayout(headerBox);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_shadow = transparentLabel("lblShadow", headerBox);
    m_header = transparentLabel("lblHeader", headerBox);
    for (QLabel *label : {m_shadow, m_header}) {
        label->setFont(headerFont());
        label->setText(header);
        headerLayout->addWidget(label, 0, 0);
    }
    // Both labels share one grid cell, so these margins place the shadow 3 pixels right of and 4
    // pixels below the header text; raise keeps the header on top.
    m_shadow->setContentsMargins(3, 4, 0, 0);
    m_header->setContentsMargins(0, 0, 3, 4);
    // The shadow gets an empty accessible name, so only the header carries the caption.
    m_shadow->setAccessibleName(QString());
    m_header->raise();

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("pnlLine"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setLineWidth(1);

    m_flag = transparentLabel("imgFlag", this);
    m_flag->setFixedSize(23, 22);
    m_flag->setAlignment(Qt::AlignCenter);
    m_nameDay = transparentLabel("lblNameDay", this);
    QFont bold = m_nameDay->font();
    bold.setBold(true);
    m_nameDay->setFont(bold);
    m_nameDay->setToolTip(m_languages.langText(QStringLiteral("MAIN_NameDayHint")));
    m_currentDate = transparentLabel("lblCurrentDate", this);
    m_currentDate->setFont(smallFont(12));
    m_currentDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_currentDate->setText(DateFormat::dateToStr(m_clock.today(), m_format));
    auto *dayLine = new QHBoxLayout;
    dayLine->setSpacing(2);
    dayLine->addWidget(m_flag);
    dayLine->addWidget(m_nameDay, 1);
    dayLine->addWidget(m_currentDate);

    // Each slot holds a plain label and a link in the same cell, both hidden; fillSlots shows at
    // most one of them.
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(Margin);
    rows->setVerticalSpacing(2);
    for (int slot = 0; slot < SlotCount; ++slot) {
        QLabel *plain = transparentLabel(qPrintable(QStringLiteral("lbl%1").arg(slot + 1)), this);
        auto *link = new LinkLabel(this);
        link->setObjectName(QStringLiteral("lblEmail%1").arg(slot + 1));
        link->setAttribute(Qt::WA_TranslucentBackground);
        for (QLabel *label : {plain, static_cast<QLabel *>(link)}) {
            addHalo(label);
            label->setFont(rowFont());
            label->setMinimumHeight(25);
            label->hide();
            rows->addWidget(label, slot, 0);
        }
        // The lambda keeps the slot, not the row; linkClicked turns it into a row using the
        // m_lastIndex current at the time of the click.
        connect(link, &LinkLabel::clicked, this, [this, slot] { linkClicked(slot); });
        m_rows[static_cast<std::size_t>(slot)] = plain;
        m_links[static_cast<std::size_t>(slot)] = link;
    }
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("pbUp"));
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("pbDown"));
    const QColor buttonText = palette().color(QPalette::ButtonText);
    m_up->setIcon(arrowIcon(QStringLiteral("UP"), buttonText));
    m_down->setIcon(arrowIcon(QStringLiteral("DOWN"), buttonText));
    // NoFocus leaves the keyboard focus on pbClose, so Enter still closes the window.
    for (QToolButton *button : {m_up, m_down}) {
        button->setFixedSize(17, 17);
        button->setIconSize(QSize(11, 11));
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    // The arrows carry no text; their names say what they do.
    m_up->setAccessibleName(QStringLiteral("\u25B2"));
    m_down->setAccessibleName(QStringLiteral("\u25BC"));
    // Up sits at the top of the first row and down at the bottom of the last, in a second column;
    // the row column takes all the spare width.
    rows->addWidget(m_up, 0, 1, Qt::AlignTop);
    rows->addWidget(m_down, SlotCount - 1, 1, Qt::AlignBottom);
    rows->setColumnStretch(0, 1);
    connect(m_up, &QToolButton::clicked, this, &CongratulationsDialog::scrollUp);
    connect(m_down, &QToolButton::clicked, this, &CongratulationsDialog::scrollDown);

    m_close = new QPushButton(m_languages.langText(QStringLiteral("BUTTON_Close")), this);
    m_close->setObjectName(QStringLiteral("pbClose"));
    m_close->setMinimumWidth(70);
    // As the default button it is clicked by Enter, and its click goes through closeByButton
    // rather than a plain accept.
    m_close->setDefault(true);
    m_close->setAccessibleName(m_close->text());
    connect(m_close, &QPushButton::clicked, this, &CongratulationsDialog::closeByButton);

    m_copyright = transparentLabel("lblCopyright", this);
    m_copyright->setFont(smallFont(10));
    m_copyright->setAlignment(Qt::AlignCenter);
    m_copyright->setText(QStringLiteral("Vornelle ") + programVersionText() + QLatin1Char(' ')
                         + Languages::formatText(m_languages.langText(QStringLiteral("ABOUT_Copyright")),
                                                 {QStringLiteral(VORNELLE_COPYRIGHT)})
                         + QLatin1Char(' ') + m_languages.langText(QStringLiteral("ABOUT_Rights")));
    // Stays hidden until loadBackground finds no picture at all.
    m_error = transparentLabel("lblError", this);
    m_error->setText(QStringLiteral("*** picture failed ***"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->hide();
    for (QLabel *label : {m_nameDay, m_currentDate, m_copyright})
        addHalo(label);

    auto *closeLine = new QHBoxLayout;
    closeLine->addStretch();
    closeLine->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, 4, Margin, 2);
    layout->setSpacing(0);
    layout->addWidget(headerBox);
    layout->addWidget(m_line);
    layout->addSpacing(2);
    layout->addLayout(dayLine);
    layout->addSpacing(4);
    layout->addLayout(rows);
    // With few rows the picture keeps the window's design height.
    layout->addStretch(1);
    layout->addSpacing(6);
    layout->addLayout(closeLine);
    layout->addSpacing(4);
    layout->addWidget(m_copyright);
    layout->addWidget(m_error);
    m_close->setFocus();
}

void CongratulationsDialog::fillSlots()
{
    const int count = static_cast<int>(m_birthdays.rows.size());
    // With e-mail links off, every row shows as a plain label.
    const bool links = m_settings.value<Setting::UseEmailLinks>();
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Slot s shows row m_lastIndex - 4 + s. With 7 rows and m_lastIndex 6 the slots show rows
        // 2 to 6; slots past the last row, as with only 3 rows, are hidden.
        const int row = m_lastIndex - (SlotCount - 1) + slot;
        QLabel *plain = rowLabel(slot);
        LinkLabel *link = linkLabel(slot);
        if (row < 0 || row >= count) {
            plain->hide();
            link->hide();
            continue;
        }
        const BirthdayRow &birthday = m_birthdays.rows[static_cast<std::size_t>(row)];
        // A link only where the address is one: anything else would open a broken message.
        const bool isLink = links && !birthday.email.isEmpty() && isValidEmail(birthday.email);
        for (QLabel *label : {plain, static_cast<QLabel *>(link)}) {
            label->setText(birthday.text);
            label->setToolTip(birthday.hint);
            label->setAccessibleName(birthday.text);
        }
        // Restores the followed state of whichever row has moved into this slot.
        link->setFollowed(m_followed[static_cast<std::size_t>(row)]);
        plain->setVisible(!isLink);
        link->setVisible(isLink);
    }
    // The arrows appear only with more than five rows: down while rows lie below the last slot, up
    // while m_lastIndex is past 4. With 7 rows at the start, down shows and up stays hidden.
    m_down->setVisible(count > SlotCount && m_lastIndex < count - 1);
    m_up->setVisible(count > SlotCount && m_lastIndex > SlotCount - 1);
    m_close->setFocus();
}

void CongratulationsDialog::scrollUp()
{
    // m_lastIndex never drops below 4, the last slot's row on the first page.
    if (m_lastIndex <= SlotCount - 1)
        return;
    --m_lastIndex;
    fillSlots();
}

void CongratulationsDialog::scrollDown()
{
    // Stops at the last row. With 3 rows, 4 >= 2 already holds, so nothing scrolls.
    if (m_lastIndex >= static_cast<int>(m_birthdays.rows.size()) - 1)
        return;
    ++m_lastIndex;
    fillSlots();
}

void CongratulationsDialog::linkClicked(int slot)
{
    // A row that comes out negative wraps to a huge size_t and fails the size check, just as rows
    // past the end do.
    const std::size_t row = static_cast<std::size_t>(m_lastIndex - (SlotCount - 1) + slot);
    if (row >= m_birthdays.rows.size())
        return;
    // fillSlots reads this flag whenever the row is shown again after scrolling.
    m_followed[row] = true;
    DialogHelpers::sendMail(m_birthdays.rows[row].email, m_languages.langText(QStringLiteral("CONGRAT_HeaderCaption")));
}

void CongratulationsDialog::setupAppearance()
{
    const bool links = m_settings.value<Setting::UseEmailLinks>();
    // Without e-mail links the colours are fixed at yellow and blue. The hover colour falls back
    // to the link colour unless its own setting is on.
    const QColor linkColour = links ? colourOf(m_settings.value<Setting::LinkColor>()) : QColor(Qt::yellow);
    const QColor followed = links ? colourOf(m_settings.value<Setting::VisitedLinkColor>()) : QColor(Qt::blue);
    const QColor hover = links && m_settings.value<Setting::UseHoverLinkColor>()
                             ? colourOf(m_settings.value<Setting::HoverLinkColor>())
                             : linkColour;
    for (LinkLabel *link : m_links) {
        link->setColours(linkColour, hover, followed);
        link->setUnderline(m_settings.isLinkUnderlined(false), m_settings.isLinkUnderlined(true));
    }
    const QColor text = colourOf(m_settings.value<Setting::TextColor>());
    for (QLabel *label : {m_header, m_nameDay, m_currentDate, m_copyright})
        setTextColour(label, text);
    for (QLabel *row : m_rows)
        setTextColour(row, text);
    setTextColour(m_shadow, colourOf(m_settings.value<Setting::ShadowColor>()));
    setTextColour(m_error, palette().color(QPalette::WindowText));

    CalendarPictures::showFlagPicture(m_flag, m_clock, m_settings.value<Setting::Country>(), m_languages);
    // Trimmed, so a name list made only of spaces hides the label.
    m_names = NameDays::todaysNames(m_clock, m_settings.value<Setting::ShowNameDays>(), m_settings.value<Setting::NameDayFile>()).trimmed();
    m_nameDay->setVisible(!m_names.isEmpty());
    elideNameDay();
}

void CongratulationsDialog::elideNameDay()
{
    // The room from the name's left edge to the date's, less Margin; clamped at 0 so that a narrow
    // window never passes a negative width. resizeEvent runs this again on every resize.
    const int width = m_currentDate->geometry().left() - m_nameDay->geometry().left() - Margin;
    m_nameDay->setText(m_nameDay->fontMetrics().elidedText(m_names, Qt::ElideRight, std::max(width, 0)));
}

void CongratulationsDialog::loadBackground()
{
    QString path;
    // An empty path, for the default picture or for a user file that is unset or missing, makes
    // loadPicture fall back to the built-in picture, made for the window's current size.
    if (!m_settings.value<Setting::DefaultBackground>()) {
        path = QFileInfo(m_settings.value<Setting::UserBackground>()).absoluteFilePath();
        if (m_settings.value<Setting::UserBackground>().isEmpty() || !QFileInfo::exists(path))
            path.clear();
    }
    const bool tile = !m_settings.value<Setting::BackgroundStretched>();
    m_background = DialogHelpers::loadPicture(path, size(), tile, devicePixelRatioF());
    // Marks a picture read from a file, which paintEvent may stretch.
    m_userPicture = !m_background.builtIn && !m_background.image.isNull();
    // The error text shows only when not even the built-in picture could be made.
    m_error->setVisible(m_background.image.isNull());
    // An animated GIF is played by a movie from the same path, and each new frame repaints the
    // window.
    if (m_background.animated) {
        m_movie = new QMovie(path, QByteArray(), this);
        connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        m_movie->start();
    }
    update();
}

void CongratulationsDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A running movie wins and is stretched over the window; with no picture the window colour
    // shows; a stretched user picture is scaled to the window; the built-in and tiled pictures,
    // already made at the window's size, are drawn unscaled from the top left.
    if (m_movie)
        painter.drawImage(rect(), m_movie->currentImage());
    else if (m_background.image.isNull())
        painter.fillRect(rect(), palette().window());
    else if (m_userPicture && m_settings.value<Setting::BackgroundStretched>())
        painter.drawImage(rect(), m_background.image);
    else
        painter.drawImage(QPoint(0, 0), m_background.image);
}

void CongratulationsDialog::resizeEvent(QResizeEvent *event)
{
    // A stretched user picture is scaled while painting and a movie draws its own frames, so
    // neither is reloaded, and a reload happens only when the picture's size differs from the
    // window's.
    QDialog::resizeEvent(event);
    // The built-in and the tiled picture are made for the window's size.
    if (!m_background.image.isNull() && (m_background.builtIn || !m_settings.value<Setting::BackgroundStretched>())
        && m_background.image.deviceIndependentSize().toSize() != size() && !m_movie)
        loadBackground();
    elideNameDay();
}

void CongratulationsDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape without modifiers goes through closeByButton, so it marks today's persons just as
    // pbClose does; QDialog's own Escape would reject without marking them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeByButton();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CongratulationsDialog::wheelEvent(QWheelEvent *event)
{
    // One row per wheel event, however far the wheel turned.
    const int steps = event->angleDelta().y() / 120;
    // Deltas under 120 divide to 0 and scroll nothing, and each direction acts only while its
    // arrow is shown.
    if (steps > 0 && m_up->isVisible())
        scrollUp();
    else if (steps < 0 && m_down->isVisible())
        scrollDown();
    // Accepted even when nothing scrolled, so the wheel event does not pass on to the parent.
    event->accept();
}

bool CongratulationsDialog::dragsWindow(const QPoint &at) const
{
    // Presses on the name day, the flag and the rows are left to those labels. Everything else,
    // including the header labels and bare surface where childAt finds nothing, drags the window.
    QWidget *under = childAt(at);
    if (under == m_nameDay || under == m_flag)
        return false;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (under == rowLabel(slot) || under == linkLabel(slot))
            return false;
    }
    return true;
}

void CongratulationsDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && dragsWindow(event->position().toPoint())) {
        // The window system moves the window where it can. Otherwise the offset from the frame's
        // top left to the cursor is kept: a press at global (500, 300) on a frame at (400, 250)
        // keeps (100, 50), and mouseMoveEvent holds it constant.
        if (windowHandle() && windowHandle()->startSystemMove()) {
            event->accept();
            return;
        }
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CongratulationsDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CongratulationsDialog::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button release ends a manual drag.
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CongratulationsDialog::closeByButton()
{
    // accept closes the window with Accepted through done, which reads this flag.
    m_closedByButton = true;
    accept();
}

void CongratulationsDialog::done(int result)
{
    // The sound stops on every close. Only a close through closeByButton marks each of today's
    // persons as shown in the bookkeeping, so the automatic checks leave them out later.
    m_sound.stop();
    if (m_closedByButton) {
        for (const FileNameDate &person : m_birthdays.persons) {
            DEBUG_LOG(QStringLiteral("Dismissing '") + person.nameDate + QLatin1Char('\''));
            m_bookkeeping.changeShownPerson(person.fileName, person.nameDate, true);
        }
        // Marked once, however often the window is told to close.
        m_closedByButton = false;
        m_birthdays.persons.clear();
    }
    QDialog::done(result);
}

bool CongratulationsDialog::showCongratulations(const CongratulationsServices &services, ListFileModule &listFiles,
                                                Messenger &messenger, QWidget *parent, Greeting greeting,
                                                QPointer<CongratulationsDialog> *opened, const Found &found)
{
    TodaysBirthdays::LeaveOut leaveOut;
    // Only the automatic checks filter out persons already shown; for Everybody the filter stays
    // empty.
    if (greeting == Greeting::NotYetShown) {
        const ReminderBookkeeping &bookkeeping = services.bookkeeping;
        leaveOut = [&bookkeeping](const QString &path, const QString &nameDate) {
            return bookkeeping.isAlreadyShownPerson(path, nameDate);
        };
    }
    TodaysBirthdays birthdays =
        TodaysBirthdays::collect(services.bookkeeping.reminderFiles(), listFiles, messenger, services.clock.today(),
                                 leaveOut);
    // Nobody has a birthday today, so there is no window and no sound.
    if (birthdays.rows.empty())
        return false;
    if (found)
        found(birthdays);
    CongratulationsDialog dialog(services, std::move(birthdays), parent);
    // The appearance is applied before adjustSize, so the size takes in the name-day text it sets;
    // a resize that follows reloads the picture at the new size.
    dialog.setupAppearance();
    dialog.adjustSize();
    services.sound.playNotificationSound(services.settings.value<Setting::PlayCongratSound>(), services.settings.value<Setting::CongratSoundFile>());
    if (parent)
        parent->activateWindow();
    // The QPointer becomes null when the dialog is destroyed on return, so holders can test it
    // before closing the window from outside.
    if (opened)
        *opened = &dialog;
    // Blocks until the window closes, whether by its button or from outside; either way the result
    // is true.
    dialog.exec();
    return true;
}
