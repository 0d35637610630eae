#include "platform/reporting/ReportDocument.h"

#include <QJsonArray>

namespace {

QString isoTimestamp(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject breadcrumbJson(const Breadcrumb& crumb)
{
    QJsonObject object{{QStringLiteral("timestamp"), isoTimestamp(crumb.timestamp)},
                       {QStringLiteral("level"), reportLevelName(crumb.level)},
                       {QStringLiteral("category"), crumb.category},
                       {QStringLiteral("message"), crumb.message}};
    if (crumb.data)
        object.insert(QStringLiteral("data"), QJsonObject::fromVariantMap(*crumb.data));
    return object;
}

} // namespace

QJsonObject ReportDocument::toJson() const
{
    QJsonObject object{{QStringLiteral("event_id"), eventID},
                       {QStringLiteral("timestamp"), isoTimestamp(timestamp)},
                       {QStringLiteral("kind"), error ? QStringLiteral("error") : QStringLiteral("message")},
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
    QJsonArray crumbs;
    for (const Breadcrumb& crumb : breadcrumbs)
        crumbs.append(breadcrumbJson(crumb));
    object.insert(QStringLiteral("breadcrumbs"), crumbs);
    if (!sessionID.isEmpty())
        object.insert(QStringLiteral("session_id"), sessionID);
    return object;
}
