/*
 * Turns a ReportDocument into JSON and back. Writing starts at toBytes, which calls toJson, and
 * small helpers there build the nested breadcrumb and session objects; fromJson uses the matching
 * read helpers in the other direction. Both sides spell the keys as literals, so a key changed on
 * one side must be changed on the other. Optional parts are left out when unset, and their
 * presence alone decides the "kind" text. Reading is lenient: apart from the event id and the
 * timestamp, a missing or mistyped value falls back to a default.
 */
#include "platform/reporting/ReportDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <csignal>

namespace {

// Converts to UTC first, so the text ends in "Z" and does not depend on the local zone: 14:30 at
// +02:00 is written as 12:30:00.000Z.
QString isoTimestamp(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A value that is missing or not a string becomes an empty string here, which yields an invalid
// QDateTime rather than an error; the caller has to check isValid where it matters.
QDateTime readTimestamp(const QJsonValue& value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// Compares against the platform's constants because signal numbers differ between systems, SIGBUS
// for one. A signal outside the list keeps its number, so 15 gives "signal 15".
QString signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return QStringLiteral("SIGSEGV");
    case SIGBUS:
        return QStringLiteral("SIGBUS");
    case SIGILL:
        return QStringLiteral("SIGILL");
    case SIGFPE:
        return QStringLiteral("SIGFPE");
    case SIGABRT:
        return QStringLiteral("SIGABRT");
    }
    return QStringLiteral("signal ") + QString::number(signal);
}

// The order of the tests is the precedence: a document holding both a crash and an error is a
// "crash". With none of the three set it counts as a "message", even if no message text is
// present.
QString kindName(const ReportDocument& document)
{
    if (document.crash)
        return QStringLiteral("crash");
    if (document.session)
        return QStringLiteral("session");
    if (document.error)
        return QStringLiteral("error");
    return QStringLiteral("message");
}

QJsonObject breadcrumbJson(const Breadcrumb& crumb)
{
    QJsonObject object{{QStringLiteral("timestamp"), isoTimestamp(crumb.timestamp)},
                       {QStringLiteral("level"), reportLevelName(crumb.level)},
                       {QStringLiteral("category"), crumb.category},
                       {QStringLiteral("message"), crumb.message}};
    // The key is left out when there is no data, so reading back can tell "no data" from an empty
    // map.
    if (crumb.data)
        object.insert(QStringLiteral("data"), QJsonObject::fromVariantMap(*crumb.data));
    return object;
}

Breadcrumb readBreadcrumb(const QJsonObject& object)
{
    Breadcrumb crumb;
    crumb.timestamp = readTimestamp(object.value(QStringLiteral("timestamp")));
    // An unknown or missing level becomes info here, while fromJson falls back to error for the
    // report itself.
    crumb.level = reportLevelFromName(object.value(QStringLiteral("level")).toString()).value_or(ReportLevel::info);
    crumb.category = object.value(QStringLiteral("category")).toString();
    crumb.message = object.value(QStringLiteral("message")).toString();
    if (object.value(QStringLiteral("data")).isObject())
        crumb.data = object.value(QStringLiteral("data")).toObject().toVariantMap();
    return crumb;
}

QJsonObject sessionJson(const ReportDocument::Session& session)
{
    return {{QStringLiteral("id"), session.id},
            {QStringLiteral("started"), isoTimestamp(session.started)},
            {QStringLiteral("duration"), session.durationSeconds},
            {QStringLiteral("status"), session.status}};
}

ReportDocument::Session readSession(const QJsonObject& object)
{
    return {object.value(QStringLiteral("id")).toString(), readTimestamp(object.value(QStringLiteral("started"))),
            object.value(QStringLiteral("duration")).toDouble(), object.value(QStringLiteral("status")).toString()};
}

// Rebuilds the scope through its setters. A missing "user" object gives an empty identifier, and a
// context that is not an object is set as an empty map.
ReportingScope readScope(const QJsonObject& object)
{
    ReportingScope scope;
    scope.setUserID(object.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toString());
    const QJsonObject contexts = object.value(QStringLiteral("contexts")).toObject();
    for (auto it = contexts.begin(); it != contexts.end(); ++it)
        scope.setContext(it.key(), it.value().toObject().toVariantMap());
    return scope;
}

} // namespace

// Id128 is the UUID form without braces or dashes, which gives the 32 digits the format asks for.
QString ReportDocument::newEventID()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

QJsonObject ReportDocument::toJson() const
{
    // These keys are written even when their values are empty, unlike the optional parts inserted
    // below.
    QJsonObject object{{QStringLiteral("event_id"), eventID},
                       {QStringLiteral("timestamp"), isoTimestamp(timestamp)},
                       {QStringLiteral("kind"), kindName(*this)},
                       {QStringLiteral("level"), reportLevelName(level)},
                       {QStringLiteral("release"), releaseName},
                       {QStringLiteral("environment"), environment},
                       {QStringLiteral("platform"), QStringLiteral("native")},
                       {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), scope.userID()}}},
                       {QStringLiteral("contexts"), QJsonObject::fromVariantMap(scope.contexts())}};
    if (message)
        object.insert(QStringLiteral("message"), *message);
    if (error) {
        object.insert(QStringLiteral("error"), QJsonObject{{QStringLiteral("domain"), error->domain},
                                                           {QStringLiteral("code"), error->code},
                                                           {QStringLiteral("description"), error->description}});
    }
    if (crash) {
        // The name is stored for whoever reads the report; fromJson takes only the number, from
        // which toJson can derive the name again.
        object.insert(QStringLiteral("crash"), QJsonObject{{QStringLiteral("signal"), crash->signal},
                                                           {QStringLiteral("name"), signalName(crash->signal)}});
    }
    if (session)
        object.insert(QStringLiteral("session"), sessionJson(*session));
    QJsonArray crumbs;
    for (const Breadcrumb& crumb : breadcrumbs)
        crumbs.append(breadcrumbJson(crumb));
    // Written even when empty, in the order of the vector; nothing is sorted here, so oldest first
    // depends on how the vector was filled.
    object.insert(QStringLiteral("breadcrumbs"), crumbs);
    if (!sessionID.isEmpty())
        object.insert(QStringLiteral("session_id"), sessionID);
    return object;
}

QByteArray ReportDocument::toBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

// Fills a default document field by field. "kind" and "platform" are not read, because toJson
// derives the first from the optional parts and writes the second as a constant.
std::optional<ReportDocument> ReportDocument::fromJson(const QJsonObject& object)
{
    ReportDocument document;
    document.eventID = object.value(QStringLiteral("event_id")).toString();
    document.timestamp = readTimestamp(object.value(QStringLiteral("timestamp")));
    // These two fields are the only ones whose absence rejects the document; the check comes
    // before the rest so that nothing else is parsed in vain.
    if (document.eventID.isEmpty() || !document.timestamp.isValid())
        return std::nullopt;
    document.level = reportLevelFromName(object.value(QStringLiteral("level")).toString()).value_or(ReportLevel::error);
    // Tests for the key, not the type, so an empty message stays a message. The parts below need
    // an object and are otherwise left unset.
    if (object.contains(QStringLiteral("message")))
        document.message = object.value(QStringLiteral("message")).toString();
    if (object.value(QStringLiteral("error")).isObject()) {
        const QJsonObject error = object.value(QStringLiteral("error")).toObject();
        document.error = ReportedError{error.value(QStringLiteral("domain")).toString(),
                                       error.value(QStringLiteral("code")).toInt(),
                                       error.value(QStringLiteral("description")).toString()};
    }
    if (object.value(QStringLiteral("crash")).isObject())
        document.crash = Crash{object.value(QStringLiteral("crash")).toObject().value(QStringLiteral("signal")).toInt()};
    if (object.value(QStringLiteral("session")).isObject())
        document.session = readSession(object.value(QStringLiteral("session")).toObject());
    document.releaseName = object.value(QStringLiteral("release")).toString();
    document.environment = object.value(QStringLiteral("environment")).toString();
    document.scope = readScope(object);
    // An entry that is not an object still adds a breadcrumb, with empty texts, level info and an
    // invalid timestamp.
    for (const QJsonValue& crumb : object.value(QStringLiteral("breadcrumbs")).toArray())
        document.breadcrumbs.push_back(readBreadcrumb(crumb.toObject()));
    document.sessionID = object.value(QStringLiteral("session_id")).toString();
    return document;
}
