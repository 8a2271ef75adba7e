#include "internet/AddressBookWriter.h"

#include "files/VcardCardEdit.h"
#include "files/VcardReader.h"
#include "internet/AddressBookSync.h"

#include <QEventLoop>
#include <QUuid>

namespace {
// Runs a call of the client on a local event loop until its done function ran.
template <typename Value, typename Call>
Value waitFor(Call call)
{
    QEventLoop loop;
    Value value{};
    bool finished = false;
    call([&](const Value &result) {
        value = result;
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
    return value;
}
} // namespace

AddressBookWriter::AddressBookWriter(CardDavClient &client, AddressBookCache &cache)
    : m_client(client)
    , m_cache(cache)
{
}

AddressBookWriter::Result AddressBookWriter::change(const QString &href, const Person &before, const Person &after)
{
    const AddressBookCache::Card *card = m_cache.card(href);
    if (!card)
        return write(href, VcardCardEdit::newCard(after, QUuid::createUuid()), {});
    const VcardReader::Result read = VcardReader::read(card->data);
    Person person = read.people.size() == 1 ? read.people[0] : before;
    if (after.name != before.name)
        person.name = after.name;
    if (after.email != before.email)
        person.email = after.email;
    if (after.birthdate != before.birthdate)
        person.birthdate = after.birthdate;
    const std::optional<QByteArray> edited = VcardCardEdit::edited(card->data, person);
    if (!edited) {
        Result result;
        result.href = href;
        result.outcome = {CardDavClient::Error::MalformedAnswer, 0,
                          QStringLiteral("%1: the card holds no vCard that can be changed")
                              .arg(CardDavClient::cardUrl(m_cache.book(), href)
                                       .adjusted(QUrl::RemoveUserInfo)
                                       .toDisplayString()),
                          {}};
        return result;
    }
    return write(href, *edited, card->etag);
}

AddressBookWriter::Result AddressBookWriter::add(const Person &person)
{
    const QUuid uid = QUuid::createUuid();
    // The UID names the card's resource too, so that no two clients choose the same one.
    const QString href = m_cache.book().path() + uid.toString(QUuid::WithoutBraces) + QStringLiteral(".vcf");
    return write(href, VcardCardEdit::newCard(person, uid), {});
}

AddressBookWriter::Result AddressBookWriter::write(const QString &href, const QByteArray &data, const QByteArray &etag)
{
    const CardDavClient::WriteResult written =
        waitFor<CardDavClient::WriteResult>([&](std::function<void(const CardDavClient::WriteResult &)> done) {
            m_client.putCard(CardDavClient::cardUrl(m_cache.book(), href), data, etag, std::move(done));
        });
    if (written.outcome.ok()) {
        m_cache.putCard({href, written.etag, data});
        m_cache.save();
        // Without the new ETag the next write would conflict with this one: it is read back.
        if (written.etag.isEmpty())
            refresh();
    }
    return finished(href, written.outcome);
}

AddressBookWriter::Result AddressBookWriter::remove(const QString &href)
{
    const AddressBookCache::Card *card = m_cache.card(href);
    if (!card)
        return {{}, false, href};
    CardDavClient::Outcome outcome =
        waitFor<CardDavClient::Outcome>([&](std::function<void(const CardDavClient::Outcome &)> done) {
            m_client.deleteCard(CardDavClient::cardUrl(m_cache.book(), href), card->etag, std::move(done));
        });
    // What is gone already needs no deleting.
    if (outcome.error == CardDavClient::Error::NotFound)
        outcome = {};
    if (outcome.ok()) {
        m_cache.removeCard(href);
        m_cache.save();
    }
    return finished(href, outcome);
}

AddressBookWriter::Result AddressBookWriter::finished(const QString &href, const CardDavClient::Outcome &outcome)
{
    Result result;
    result.outcome = outcome;
    result.href = href;
    result.offline = AddressBookSync::isOffline(outcome.error);
    // After a conflict the copy takes the server's version, which the caller shows. After a
    // write the copy's sync token stays as it was, so that the next read brings the card as
    // the server keeps it.
    if (outcome.error == CardDavClient::Error::Conflict)
        refresh();
    return result;
}

void AddressBookWriter::refresh()
{
    AddressBookSync(m_client, m_cache).runAndWait();
}

QStringList AddressBookWriter::hrefsOfPeople(const AddressBookCache &cache, const PeopleList &people)
{
    QStringList hrefs(static_cast<qsizetype>(people.size()));
    std::size_t next = 0;
    // The list holds the cards' persons in the cards' order, less any it left out.
    for (const AddressBookCache::Card &card : cache.cards()) {
        const VcardReader::Result read = VcardReader::read(card.data);
        for (std::size_t at = 0; at < read.people.size() && next < people.size(); ++at) {
            if (read.people[at] == people[next])
                hrefs[static_cast<qsizetype>(next++)] = card.href;
        }
    }
    return hrefs;
}
