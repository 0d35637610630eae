#include "model/reporting/ErrorReporting.h"

#include "model/text/UuidText.h"

#include "AppVersion.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/reporting/OutboxReportingClient.h"

#include <QSysInfo>
#include <QUuid>

#include <atomic>
#include <cmath>

namespace {

std::atomic<bool> enabledFlag{true};
ReportingClient* currentClient = nullptr;
UserDefaults* currentDefaults = nullptr;

UserDefaults& defaults()
{
    return currentDefaults ? *currentDefaults : UserDefaults::standard();
}

// Values become text as the platform describes them: whole doubles keep their ".0".
QString describe(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (std::isfinite(d) && d == std::trunc(d) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

QVariantMap appInfo()
{
    return {{QStringLiteral("app_version"), QStringLiteral(VANTREL_VERSION_STRING)},
            {QStringLiteral("build_number"), QStringLiteral(VANTREL_BUILD_NUMBER)},
            {QStringLiteral("os_version"), QSysInfo::prettyProductName() + QStringLiteral(" (kernel ")
                                                + QSysInfo::kernelVersion() + QLatin1Char(')')},
            {QStringLiteral("platform"), QStringLiteral("Linux")}};
}

} // namespace

const QString ErrorReporting::endpointKey = QStringLiteral("com.vantrel.errorReportingEndpoint");
const QString ErrorReporting::anonymousUserIDKey = QStringLiteral("com.vantrel.anonymousUserID");
const QString ErrorReporting::switchKey = QStringLiteral("settings.errorReportingEnabled");

bool ErrorReporting::switchDefault(const UserDefaults& store)
{
    return store.loadState() == UserDefaults::LoadState::read;
}

void ErrorReporting::use(ReportingClient& client, UserDefaults& store)
{
    currentClient = &client;
    currentDefaults = &store;
}

ReportingClient& ErrorReporting::client()
{
    return currentClient ? *currentClient : OutboxReportingClient::shared();
}

bool ErrorReporting::isEnabled()
{
    return enabledFlag.load();
}

void ErrorReporting::setEnabled(bool enabled)
{
    enabledFlag.store(enabled);
}

void ErrorReporting::start()
{
    const QVariant stored = defaults().object(switchKey);
    const bool enabled = stored.typeId() == QMetaType::Bool ? stored.toBool() : switchDefault(defaults());
    // Kept, so the switch stays off in later runs too, until the user turns it on.
    if (!enabled && stored.typeId() != QMetaType::Bool)
        defaults().set(switchKey, false);
    setEnabled(enabled);
    if (!enabled)
        return;
    client().start(startOptions(defaults().stringValue(endpointKey)));
    const QString userID = anonymousUserID();
    client().configureScope([&userID](ReportingScope& scope) {
        scope.setUserID(userID);
        scope.setContext(QStringLiteral("app_info"), appInfo());
    });
}

ReportingOptions ErrorReporting::startOptions(const QString& endpoint)
{
    ReportingOptions options;
    options.endpoint = endpoint;
    options.environment = QStringLiteral("production");
    options.releaseName = releaseName();
    options.tracesSampleRate = 0.2;
    options.sendDefaultPersonalData = false;
    options.automaticSessionTracking = true;
    options.sessionTrackingIntervalMs = 30000;
    options.maximumBreadcrumbs = 100;
    options.debug = false;
    return options;
}

QString ErrorReporting::releaseName()
{
    return QStringLiteral(VANTREL_VERSION_STRING " (" VANTREL_BUILD_NUMBER ")");
}

QString ErrorReporting::anonymousUserID()
{
    const QVariant stored = defaults().object(anonymousUserIDKey);
    if (stored.typeId() == QMetaType::QString)
        return stored.toString();
    const QString id = uuidText(QUuid::createUuid());
    defaults().set(anonymousUserIDKey, id);
    return id;
}

void ErrorReporting::setErrorContext(ReportingScope& scope, const std::optional<QVariantMap>& context)
{
    if (!context)
        return;
    QVariantMap texts;
    for (auto it = context->begin(); it != context->end(); ++it)
        texts.insert(it.key(), describe(it.value()));
    scope.setContext(QStringLiteral("error_context"), texts);
}

void ErrorReporting::reportFailure(const ReportedError& error, const QVariantMap& context)
{
    if (!isEnabled())
        return;
    client().configureScope([&context](ReportingScope& scope) { setErrorContext(scope, context); });
    client().captureError(error);
}

void ErrorReporting::captureError(const ReportedError& error)
{
    if (!isEnabled())
        return;
    client().configureScope([](ReportingScope& scope) { setErrorContext(scope, std::nullopt); });
    client().captureError(error);
}

void ErrorReporting::captureWarning(const QString& message)
{
    if (isEnabled())
        client().captureMessage(ReportLevel::warning, message);
}

void ErrorReporting::addBreadcrumb(const QString& category, const QString& message,
                                   const std::optional<QVariantMap>& data)
{
    if (!isEnabled())
        return;
    Breadcrumb crumb;
    crumb.level = ReportLevel::info;
    crumb.category = category;
    crumb.message = message;
    crumb.data = data;
    crumb.timestamp = QDateTime::currentDateTimeUtc();
    client().addBreadcrumb(crumb);
}

void ErrorReporting::trackFeature(const QString& feature, const std::optional<QVariantMap>& data)
{
    addBreadcrumb(QStringLiteral("usage"), QStringLiteral("Feature: ") + feature, data);
}

void ErrorReporting::switchReporting(bool enabled)
{
    setEnabled(enabled);
    if (enabled)
        client().startSession();
    else
        client().close();
}
