#pragma once

#include "platform/reporting/ReportedError.h"
#include "platform/reporting/ReportingOptions.h"
#include "platform/reporting/ReportingScope.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class ReportingClient;
class UserDefaults;

// The program's facade over the reporting client. One process-wide flag gates every call:
// while it is off nothing is reported or logged.
class ErrorReporting {
public:
    // The user-defaults key of the address reports are sent to; empty or absent sends nothing.
    static const QString endpointKey;
    static const QString anonymousUserIDKey;
    // "settings.errorReportingEnabled", the user's switch.
    static const QString switchKey;

    // The switch when no Boolean is stored: on, except when the settings file could not be
    // read at launch. Then a user who had switched reporting off cannot be told apart from one
    // who never chose, and reporting stays off: the safe side for privacy.
    static bool switchDefault(const UserDefaults& store);

    // Reads the switch straight from the user defaults and, unless it is a stored false or the
    // settings could not be read (which then stores false), starts the client and sets the user
    // and the "app_info" context.
    static void start();

    static bool isEnabled();
    static void setEnabled(bool enabled);

    // The installation's anonymous identifier, made and stored on first use.
    static QString anonymousUserID();

    // Sets "error_context" to the context with every value as text; no context changes nothing.
    static void setErrorContext(ReportingScope& scope, const std::optional<QVariantMap>& context);

    // A failure as every reporting site reports it: context with "action" and facts, then the error.
    static void reportFailure(const ReportedError& error, const QVariantMap& context);
    // An error captured without a context of its own (the previous "error_context" stays).
    static void captureError(const ReportedError& error);
    static void captureWarning(const QString& message);
    static void addBreadcrumb(const QString& category, const QString& message,
                              const std::optional<QVariantMap>& data = std::nullopt);
    static void trackFeature(const QString& feature, const std::optional<QVariantMap>& data = std::nullopt);

    // The run-time switch: sets the flag, then starts a new session or closes the client.
    static void switchReporting(bool enabled);

    static ReportingOptions startOptions(const QString& endpoint);
    static QString releaseName();

    // Where reports go and where settings come from; the program's own by default.
    static void use(ReportingClient& client, UserDefaults& defaults);
    static ReportingClient& client();
};
