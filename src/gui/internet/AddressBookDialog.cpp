/*
 * Runs the address-book search dialog. Find checks the typed server and user, starts a
 * CardDavClient discovery and disables the fields while it runs; the reply either restarts the
 * search after a certificate is accepted or goes to found, which fills the list or shows why it
 * failed. OK takes the current book, keeps or forgets its password in the secret store and closes.
 * Only the latest client's answer is used, and editing server, user or password empties the list.
 */
#include "gui/internet/AddressBookDialog.h"

#include "core/Messenger.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/languages/FormTranslator.h"
#include "languages/Languages.h"
#include "platform/SecretStore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Pairs each widget's object name with its text key for FormTranslator; the status label is not in
// it and gets its accessible name from its own key.
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "dlgAddressBook=DAVBOOK_Caption\n"
    "lblServer=DAVBOOK_ServerCaption\n"
    "lblUser=DAVBOOK_UserCaption\n"
    "lblPassword=DAVBOOK_PasswordCaption\n"
    "cbRemember=DAVBOOK_RememberCaption\n"
    "lblNoSecretStore=DAVBOOK_NoSecretStore\n"
    "pbFind=DAVBOOK_FindCaption\n"
    "lblBooks=DAVBOOK_BooksCaption\n"
    "pbOk=DAVBOOK_OpenCaption\n"
    "pbCancel=BUTTON_Cancel\n");

// Item data role holding each listed book's URL.
constexpr int UrlRole = Qt::UserRole;

QString withoutAccelerator(const QString &caption)
{
    return QString(caption).remove(QLatin1Char('&'));
}
} // namespace

AddressBookDialog::AddressBookDialog(const AddressBookDialogServices &services, QWidget *parent)
    : QDialog(parent), m_services(services), m_storeAvailable(services.secrets.isAvailable())
{
    setObjectName(QStringLiteral("dlgAddressBook"));
    setModal(true);

    const auto edit = [this](const char *name) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QLatin1StringView(name));
        return field;
    };
    QLabel *serverLabel = DialogHelpers::newLabel("lblServer", this);
    QLabel *userLabel = DialogHelpers::newLabel("lblUser", this);
    QLabel *passwordLabel = DialogHelpers::newLabel("lblPassword", this);
    m_server = edit("dfsServer");
    m_server->setPlaceholderText(QStringLiteral("dav.example.org"));
    m_server->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    m_user = edit("dfsUser");
    m_user->setInputMethodHints(Qt::ImhNoAutoUppercase);
    m_password = edit("dfsPassword");
    m_password->setEchoMode(QLineEdit::Password);
    serverLabel->setBuddy(m_server);
    userLabel->setBuddy(m_user);
    passwordLabel->setBuddy(m_password);

    m_remember = new QCheckBox(this);
    m_remember->setObjectName(QStringLiteral("cbRemember"));
    // Remember is ticked and usable only where a secret store answers; otherwise the note below
    // says so.
    m_remember->setChecked(m_storeAvailable);
    m_remember->setEnabled(m_storeAvailable);
    m_noStore = DialogHelpers::newLabel("lblNoSecretStore", this);
    m_noStore->setWordWrap(true);
    m_noStore->setVisible(!m_storeAvailable);

    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("pbFind"));
    m_booksLabel = DialogHelpers::newLabel("lblBooks", this);
    m_books = new QListWidget(this);
    m_books->setObjectName(QStringLiteral("lbBooks"));
    m_booksLabel->setBuddy(m_books);
    m_status = DialogHelpers::newLabel("lblStatus", this);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Plain buttons: the button box would put Qt's own accelerators beside the fields'.
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));

    auto *fields = new QGridLayout;
    fields->addWidget(serverLabel, 0, 0);
    fields->addWidget(m_server, 0, 1);
    fields->addWidget(userLabel, 1, 0);
    fields->addWidget(m_user, 1, 1);
    fields->addWidget(passwordLabel, 2, 0);
    fields->addWidget(m_password, 2, 1);
    fields->addWidget(m_remember, 3, 1);
    fields->addWidget(m_noStore, 4, 1);
    fields->setColumnStretch(1, 1);
    auto *findRow = new QHBoxLayout;
    findRow->addStretch(1);
    findRow->addWidget(m_find);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(findRow);
    layout->addWidget(m_booksLabel);
    layout->addWidget(m_books, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    const QList<QWidget *> order{m_server, m_user, m_password, m_remember, m_find, m_books, m_ok, m_cancel};
    // Chains each widget to the next, server first and Cancel last.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(m_find, &QPushButton::clicked, this, &AddressBookDialog::find);
    connect(m_ok, &QPushButton::clicked, this, &AddressBookDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &AddressBookDialog::reject);
    // Activating a book is the same as OK.
    connect(m_books, &QListWidget::itemActivated, this, &AddressBookDialog::accept);
    connect(m_books, &QListWidget::currentRowChanged, this, &AddressBookDialog::updateButtons);
    // The books found belong to the server, user and password they were found with.
    for (QLineEdit *field : {m_server, m_user, m_password}) {
        // textEdited comes only from the user's typing, so setServer and setUser do not clear the
        // list.
        connect(field, &QLineEdit::textEdited, this, [this] {
            m_books->clear();
            m_status->clear();
            updateButtons();
        });
    }

    // The translator fills the captions, so the accessible names below are taken from the texts it
    // set.
    new FormTranslator(this, m_services.languages, Translations);
    m_noStore->setAccessibleName(m_noStore->text());
    // Without a store the box is disabled, and its description explains why.
    m_remember->setAccessibleDescription(m_storeAvailable ? QString() : m_noStore->text());
    m_books->setAccessibleName(withoutAccelerator(m_booksLabel->text()));
    m_status->setAccessibleName(withoutAccelerator(text("DAVBOOK_StatusName")));
    m_find->setAccessibleName(withoutAccelerator(m_find->text()));
    m_ok->setAccessibleName(withoutAccelerator(m_ok->text()));
    m_cancel->setAccessibleName(withoutAccelerator(m_cancel->text()));
    // Wide enough for about 64 average characters.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    updateButtons();
    m_server->setFocus();
}

AddressBookDialog::~AddressBookDialog()
{
    // A search still running ends here, without reaching the dialog.
    if (m_client) {
        // m_client is cleared before the delete, so a callback the client fires while being
        // destroyed sees client != m_client and returns.
        CardDavClient *client = m_client;
        m_client = nullptr;
        delete client;
    }
}

QUrl AddressBookDialog::serverAddress(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url = QUrl::fromUserInput(text.contains(QLatin1String("://")) ? text : QStringLiteral("https://") + text);
    // A missing host or any scheme but http or https gives an invalid URL, which find reports.
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    // A password typed into the address is dropped; only the password field is used.
    url.setPassword(QString());
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

QString AddressBookDialog::password() const
{
    return m_password->text();
}

QString AddressBookDialog::statusText() const
{
    return m_status->text();
}

void AddressBookDialog::setServer(const QString &server)
{
    m_server->setText(server);
}

void AddressBookDialog::setUser(const QString &user)
{
    m_user->setText(user);
}

void AddressBookDialog::find()
{
    const QUrl server = serverAddress(m_server->text());
    if (!server.isValid()) {
        m_services.messenger.showWarning(text("DAVBOOK_InvalidAddress"));
        m_server->setFocus();
        return;
    }
    const QString user = m_user->text().trimmed();
    if (user.isEmpty()) {
        m_services.messenger.showWarning(text("DAVBOOK_NoUser"));
        m_user->setFocus();
        return;
    }
    // The previous client is deleted later, and the QPointer is then moved to the new one, so its
    // answer, if any, no longer matches.
    if (m_client)
        m_client->deleteLater();
    m_books->clear();
    m_client = new CardDavClient(m_services.network, user, m_password->text(), {}, this);
    // Carries the certificates accepted so far, including any accepted during this dialog.
    m_client->setAcceptedCertificates(m_services.certificates);
    // Asked by the client before it uses plain http; only Yes lets it go on.
    m_client->setPlainHttpQuestion([this](const QUrl &url) {
        return m_services.messenger.showMessageForm(
                   Languages::formatText(text("DAVBOOK_PlainHttpQuestion"), {escapeAmpersands(url.host())}),
                   MessageKind::Warning, MessageButton::YesNo)
               == MessageResult::Yes;
    });
    m_status->setText(Languages::formatText(text("DAVBOOK_Searching"), {server.host()}));
    setBusy(true);
    // Captured by value so the callback can tell whether it still belongs to the latest search.
    CardDavClient *client = m_client;
    client->discover(server, [this, client](const CardDavClient::Outcome &outcome,
                                                    const QList<CardDavClient::AddressBook> &books) {
        // A newer search or the destructor has replaced this client; its answer is dropped.
        if (client != m_client)
            return;
        setBusy(false);
        // A refused certificate is offered to the user; accepting it stores the fingerprint for
        // host and port and starts the same search again with it.
        if (outcome.error == CardDavClient::Error::Certificate && outcome.certificate) {
            const CardDavClient::RefusedCertificate &refused = *outcome.certificate;
            const QString question = Languages::formatText(
                text("DAVBOOK_CertificateQuestion"),
                {escapeAmpersands(refused.hostPort), escapeAmpersands(refused.reasons).replace(QLatin1Char('\n'), QStringLiteral("~~")),
                 AcceptedCertificates::fingerprintText(refused.sha256)});
            if (m_services.messenger.showMessageForm(question, MessageKind::Warning, MessageButton::YesNo)
                == MessageResult::Yes) {
                m_services.certificates.accept(refused.hostPort, refused.sha256);
                find();
                return;
            }
        }
        // A declined certificate, or any other outcome, goes to found, which shows the certificate
        // failure text.
        found(outcome, books);
    });
}

void AddressBookDialog::found(const CardDavClient::Outcome &outcome, const QList<CardDavClient::AddressBook> &books)
{
    // The server is read again from the field for the texts; editing it would already have cleared
    // this search.
    const QUrl server = serverAddress(m_server->text());
    if (!outcome.ok()) {
        m_status->setText(failureText(m_services.languages, outcome, server));
        // A wrong password focuses and selects the password field; every other failure, Forbidden
        // included, returns to the server field.
        if (outcome.error == CardDavClient::Error::WrongPassword) {
            m_password->setFocus();
            m_password->selectAll();
        } else {
            m_server->setFocus();
        }
        updateButtons();
        return;
    }
    // A successful answer with no books names the user in the status line.
    if (books.isEmpty()) {
        m_status->setText(Languages::formatText(text("DAVBOOK_NoBooks"), {m_user->text().trimmed()}));
        updateButtons();
        return;
    }
    for (const CardDavClient::AddressBook &book : books) {
        // A blank display name falls back to the path: no name and path "/dav/anna/" show
        // "/dav/anna/  (/dav/anna/)".
        const QString name = book.displayName.trimmed().isEmpty() ? book.url.path() : book.displayName.trimmed();
        auto *item = new QListWidgetItem(name + QStringLiteral("  (") + book.url.path() + QLatin1Char(')'), m_books);
        item->setData(UrlRole, book.url);
        item->setToolTip(book.url.toDisplayString());
    }
    m_status->setText(Languages::formatText(text("DAVBOOK_Found"), {QString::number(books.size()), server.host()}));
    // Selecting the first row makes OK usable at once.
    m_books->setCurrentRow(0);
    updateButtons();
    m_books->setFocus();
}

QString AddressBookDialog::failureText(const Languages &languages, const CardDavClient::Outcome &outcome,
                                       const QUrl &server)
{
    const auto text = [&languages](const char *key) { return languages.langText(QLatin1StringView(key)); };
    const QString host = server.host();
    // None and Cancelled give an empty text; TooLarge, Conflict and ServerError fall through to
    // the general text with the client's own error string.
    switch (outcome.error) {
    case CardDavClient::Error::None:
    case CardDavClient::Error::Cancelled:
        return {};
    case CardDavClient::Error::WrongPassword:
    case CardDavClient::Error::Forbidden:
        return text("DAVBOOK_ErrorWrongPassword");
    case CardDavClient::Error::NotFound:
        return Languages::formatText(text("DAVBOOK_ErrorNotFound"), {server.toDisplayString()});
    case CardDavClient::Error::NotCardDav:
    case CardDavClient::Error::MalformedAnswer:
        return Languages::formatText(text("DAVBOOK_ErrorNotCardDav"), {host});
    case CardDavClient::Error::Unreachable:
        return Languages::formatText(text("DAVBOOK_ErrorUnreachable"), {host});
    case CardDavClient::Error::Timeout:
        return Languages::formatText(text("DAVBOOK_ErrorTimeout"), {host});
    case CardDavClient::Error::Certificate:
        return Languages::formatText(text("DAVBOOK_ErrorCertificate"), {host});
    case CardDavClient::Error::PlainHttpRefused:
        return Languages::formatText(text("DAVBOOK_ErrorPlainHttp"), {host});
    case CardDavClient::Error::TooLarge:
    case CardDavClient::Error::Conflict:
    case CardDavClient::Error::ServerError:
        break;
    }
    return Languages::formatText(text("DAVBOOK_ErrorOther"), {outcome.errorString});
}

void AddressBookDialog::accept()
{
    QListWidgetItem *item = m_books->currentItem();
    // Does nothing with no current book or while a search runs, since Find is disabled then.
    if (!item || !m_find->isEnabled())
        return;
    m_chosenBook = item->data(UrlRole).toUrl();
    if (m_storeAvailable) {
        // A ticked box stores the password for the chosen book; an unticked one removes any
        // password stored for it.
        const SecretStore::Result kept = m_remember->isChecked()
                                             ? m_services.secrets.writePassword(m_chosenBook, m_password->text())
                                             : m_services.secrets.deletePassword(m_chosenBook);
        // The dialog still closes after the warning; an empty error text falls back to the
        // no-store note.
        if (kept.outcome == SecretStore::Outcome::Failed || kept.outcome == SecretStore::Outcome::NoSecretStore)
            m_services.messenger.showWarning(Languages::formatText(
                text("DAVBOOK_SecretStoreError"),
                {kept.errorText.isEmpty() ? text("DAVBOOK_NoSecretStore") : kept.errorText}));
    }
    QDialog::accept();
}

void AddressBookDialog::reject()
{
    // A running search is stopped before closing.
    if (m_client)
        m_client->abort();
    QDialog::reject();
}

void AddressBookDialog::setBusy(bool busy)
{
    // Remember and Cancel stay usable during a search, so the user can still cancel it.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_server, m_user, m_password, m_find, m_books})
        widget->setEnabled(!busy);
    if (busy)
        m_ok->setEnabled(false);
    else
        updateButtons();
}

void AddressBookDialog::updateButtons()
{
    // OK needs a current book and no search running; otherwise Find is the default button, so
    // Enter starts a search.
    const bool chosen = m_books->currentItem() != nullptr && m_find->isEnabled();
    m_ok->setEnabled(chosen);
    m_ok->setDefault(chosen);
    m_find->setDefault(!chosen);
}

QString AddressBookDialog::text(const char *key) const
{
    return m_services.languages.langText(QLatin1StringView(key));
}
