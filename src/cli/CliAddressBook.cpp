/*
 * Brings a CardDAV address book up to date for the command line. refreshAddressBook checks the
 * address, picks the user, and takes the password from a file or the secret store. It then syncs
 * the local cached copy through AddressBookSync and returns the book's address as the list name.
 * When the server is out of reach but the cached copy loads, that copy is used and stderr gives
 * its time; other failures return an empty name and a reason.
 */
#include "cli/CliAddressBook.h"

#include "cli/CliCommandLine.h"
#include "cli/CliCommands.h"
#include "files/AddressBookCache.h"
#include "internet/AddressBookSync.h"
#include "internet/CardDavClient.h"
#include "platform/SecretStore.h"
#include "settings/Settings.h"

#include <QFile>
#include <QNetworkAccessManager>

namespace {
// A password file holds one line; anything this long is some other file.
constexpr qint64 MaxPasswordFileBytes = 4096;

// The first line of the password file, without its line end; nullopt with the reason when it
// cannot be read.
std::optional<QString> passwordFrom(const QString &fileName, QString &reason)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("the password file '%1' cannot be read").arg(fileName);
        return std::nullopt;
    }
    // One byte past the limit is read, so a file of exactly MaxPasswordFileBytes passes and any
    // larger file is caught.
    const QByteArray bytes = file.read(MaxPasswordFileBytes + 1);
    if (bytes.size() > MaxPasswordFileBytes) {
        reason = QStringLiteral("the password file '%1' is larger than %2 bytes").arg(fileName).arg(MaxPasswordFileBytes);
        return std::nullopt;
    }
    // Only the first line counts: "secret\r\n" and "secret" both give "secret", and an empty file
    // gives an empty password.
    qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        end = bytes.size();
    if (end > 0 && bytes.at(end - 1) == '\r')
        --end;
    return QString::fromUtf8(bytes.left(end));
}

// The password Vornelle keeps for the book in the desktop's secret store; nullopt with the reason
// when there is none to take.
std::optional<QString> storedPassword(const QUrl &book, QString &reason)
{
    // Each outcome other than Done sets a reason that points to --password-file as the way around
    // it.
    const SecretStore::Result stored = SecretStore().readPassword(book);
    switch (stored.outcome) {
    case SecretStore::Outcome::Done:
        return stored.password;
    case SecretStore::Outcome::NoPasswordStored:
        reason = QStringLiteral("no password: the secret store holds none for this address book; give the name of a file "
                                "that holds it with --password-file FILE");
        break;
    case SecretStore::Outcome::NoSecretStore:
        reason = QStringLiteral("no password: no secret store answers on this desktop; give the name of a file that holds "
                                "it with --password-file FILE");
        break;
    case SecretStore::Outcome::Failed:
        reason = QStringLiteral("no password: the secret store failed (%1); give the name of a file that holds it with "
                                "--password-file FILE")
                     .arg(stored.errorText);
        break;
    }
    return std::nullopt;
}
} // namespace

QString shownListName(const QString &file)
{
    if (!AddressBookCache::isAddressBookName(file))
        return file;
    const QUrl url(file);
    // The address is rewritten only when it holds a password, so every other address keeps its
    // exact spelling.
    return url.password().isEmpty() ? file : url.adjusted(QUrl::RemovePassword).toString();
}

QString refreshAddressBook(CliContext &context, const QString &address, QString &reason)
{
    const QUrl given(address);
    // A password written into the address is refused rather than used.
    if (!given.password().isEmpty()) {
        reason = QStringLiteral("a password does not belong in the address; give it with --password-file FILE");
        return {};
    }
    // --user takes precedence over a user name written in the address.
    const QString user = context.commandLine.isSet(QStringLiteral("user")) ? context.commandLine.value(QStringLiteral("user"))
                                                                           : given.userName();
    if (user.isEmpty()) {
        reason = QStringLiteral("no user name: give it with --user NAME or in the address (https://NAME@host/...)");
        return {};
    }
    // The book's address is built from the given address with the chosen user, and that same
    // address is used to look up the stored password below.
    const QUrl book = AddressBookCache::bookAddress(CardDavClient::withUser(given, user));
    const std::optional<QString> password = context.commandLine.isSet(QStringLiteral("password-file"))
                                                ? passwordFrom(context.commandLine.value(QStringLiteral("password-file")), reason)
                                                : storedPassword(book, reason);
    if (!password)
        return {};

    QNetworkAccessManager network;
    CardDavClient client(network, user, *password);
    client.setAcceptedCertificates(AcceptedCertificates::fromText(context.settings.value<Setting::AcceptedCertificates>()));
    AddressBookCache copy(book);
    const AddressBookSync::Result result = AddressBookSync(client, copy).runAndWait();
    if (result.outcome.ok())
        return book.toString();
    // Being offline with a copy that loads counts as success; the note gives the copy's last read
    // time in local time.
    if (result.offline && copy.load()) {
        context.err << "vornelle-cli: " << terminalText(shownListName(address)) << ": offline, as of "
                    << copy.lastRead().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) << "\n";
        context.err.flush();
        return book.toString();
    }
    reason = result.outcome.errorString;
    // Accepted certificates come only from the settings read above, so the reason says where to
    // accept one.
    if (result.outcome.error == CardDavClient::Error::Certificate)
        reason += QStringLiteral("; accept it in Vornelle to use this server");
    return {};
}
