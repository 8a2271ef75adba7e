#include "platform/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <QTimer>

namespace {
enum class Action { Read, Write, Delete };

SecretStore::Result outcomeOf(const QKeychain::Job &job)
{
    SecretStore::Result result;
    switch (job.error()) {
    case QKeychain::NoError:
        result.outcome = SecretStore::Outcome::Done;
        break;
    case QKeychain::EntryNotFound:
        result.outcome = SecretStore::Outcome::NoPasswordStored;
        break;
    case QKeychain::NoBackendAvailable:
        result.outcome = SecretStore::Outcome::NoSecretStore;
        break;
    default:
        result.outcome = SecretStore::Outcome::Failed;
        result.errorText = job.errorString();
        break;
    }
    return result;
}

// The password argument is used only for Write; Read takes its password from the finished job, and
// Delete needs none.
SecretStore::Result run(Action action, const QUrl &addressBook, const QString &password,
                        std::chrono::milliseconds deadline)
{
    QKeychain::Job *job = nullptr;
    const QString service = SecretStore::serviceName();
    switch (action) {
    case Action::Read:
        job = new QKeychain::ReadPasswordJob(service);
        break;
    case Action::Write: {
        auto *write = new QKeychain::WritePasswordJob(service);
        write->setTextData(password);
        job = write;
        break;
    }
    case Action::Delete:
        job = new QKeychain::DeletePasswordJob(service);
        break;
    }
    // All three actions use the same key, so a read finds what a write stored for the same URL,
    // even when one of the URLs carried a password or a fragment.
    job->setKey(SecretStore::keyOf(addressBook));
    // Never a plain-text file where no store answers.
    job->setInsecureFallback(false);
    // The job deletes itself when it finishes, also after the deadline has passed here.
    job->setAutoDelete(true);

    QEventLoop loop;
    SecretStore::Result result;
    // Preset as the timeout answer: the outcome stays at the default Failed unless the finished
    // handler replaces the whole result.
    result.errorText = QStringLiteral("The secret store did not answer in time.");
    bool finished = false;
    // The lambda captures locals by reference; with the loop as context object, the connection
    // ends when the loop is destroyed at return, so a late finished signal cannot write into this
    // stack frame.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        result = outcomeOf(*done);
        // The static cast holds because only the Read action creates a ReadPasswordJob.
        if (action == Action::Read && result.outcome == SecretStore::Outcome::Done)
            result.password = static_cast<QKeychain::ReadPasswordJob *>(done)->textData();
        loop.quit();
    });
    // The timer quits the loop without touching result, leaving the preset timeout answer; being
    // tied to the loop, it goes away with it.
    QTimer::singleShot(deadline, &loop, &QEventLoop::quit);
    job->start();
    // A job that already finished during start() needs no loop; entering one then would wait for
    // the deadline timer, since nothing else would quit it.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}
} // namespace

const QStringList &SecretStore::serviceNames()
{
    static const QStringList names{QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                                   QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
    return names;
}

QString SecretStore::serviceName()
{
    return QStringLiteral("Vornelle");
}

QString SecretStore::keyOf(const QUrl &addressBook)
{
    // A URL with user name, password and fragment gives the same key as the same URL with the user
    // name alone; the user name stays, so two accounts on one server keep separate entries.
    return addressBook.adjusted(QUrl::RemovePassword | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

SecretStore::SecretStore(std::chrono::milliseconds deadline) : m_deadline(deadline) {}

bool SecretStore::isAvailable() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Fetched once before the loop; a failed query counts as no name being startable.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    for (const QString &name : serviceNames()) {
        // An unanswered query gives false through value(), and the next name is tried.
        if (bus.interface()->isServiceRegistered(name).value())
            return true;
        if (activatable.isValid() && activatable.value().contains(name))
            return true;
    }
    return false;
}

SecretStore::Result SecretStore::readPassword(const QUrl &addressBook) const
{
    // The check runs before each call, so a missing store answers at once instead of waiting out
    // the deadline.
    if (!isAvailable())
        return {Outcome::NoSecretStore, {}, {}};
    return run(Action::Read, addressBook, {}, m_deadline);
}

SecretStore::Result SecretStore::writePassword(const QUrl &addressBook, const QString &password) const
{
    if (!isAvailable())
        return {Outcome::NoSecretStore, {}, {}};
    return run(Action::Write, addressBook, password, m_deadline);
}

SecretStore::Result SecretStore::deletePassword(const QUrl &addressBook) const
{
    if (!isAvailable())
        return {Outcome::NoSecretStore, {}, {}};
    return run(Action::Delete, addressBook, {}, m_deadline);
}
