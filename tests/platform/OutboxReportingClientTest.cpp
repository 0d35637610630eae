#include "platform/reporting/OutboxReportingClient.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QList<QJsonObject> outboxReports(const QString& folder)
{
    QList<QJsonObject> reports;
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Time)) {
        QFile file(info.absoluteFilePath());
        file.open(QIODevice::ReadOnly);
        reports << QJsonDocument::fromJson(file.readAll()).object();
    }
    return reports;
}

ReportingOptions options()
{
    ReportingOptions o;
    o.environment = QStringLiteral("production");
    o.releaseName = QStringLiteral("1.0.0 (1)");
    o.maximumBreadcrumbs = 3;
    o.automaticSessionTracking = true;
    return o;
}

} // namespace

TEST(OutboxReportingClientTest, ACapturedErrorIsWrittenWithTheScopeAndTheNewestBreadcrumbs)
{
    QTemporaryDir dir;
    OutboxReportingClient client(QDir(dir.path()).filePath(QStringLiteral("outbox")));
    client.captureError({QStringLiteral("early"), 1, QStringLiteral("before start")});
    client.start(options());
    client.configureScope([](ReportingScope& scope) {
        scope.setUserID(QStringLiteral("USER"));
        scope.setContext(QStringLiteral("error_context"), {{QStringLiteral("action"), QStringLiteral("save_panels")}});
    });
    for (int i = 0; i < 5; ++i)
        client.addBreadcrumb({ReportLevel::info, QStringLiteral("usage"), QString::number(i), std::nullopt, {}});
    client.captureError({QStringLiteral("PanelsStore"), 4, QStringLiteral("disk full")});

    const auto reports = outboxReports(client.outboxDirectory());
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject report = reports.first();
    EXPECT_EQ(report.value("event_id").toString().size(), 32);
    EXPECT_EQ(report.value("level").toString(), "error");
    EXPECT_EQ(report.value("release").toString(), "1.0.0 (1)");
    EXPECT_EQ(report.value("environment").toString(), "production");
    EXPECT_EQ(report.value("user").toObject().value("id").toString(), "USER");
    EXPECT_EQ(report.value("contexts")["error_context"]["action"].toString(), "save_panels");
    EXPECT_EQ(report.value("error")["description"].toString(), "disk full");
    EXPECT_EQ(report.value("error")["code"].toInt(), 4);
    const QJsonArray crumbs = report.value("breadcrumbs").toArray();
    ASSERT_EQ(crumbs.size(), 3);
    EXPECT_EQ(crumbs.first()["message"].toString(), "2");
    EXPECT_FALSE(report.value("session_id").toString().isEmpty());
}

TEST(OutboxReportingClientTest, AClosedClientRecordsNothingUntilANewSession)
{
    QTemporaryDir dir;
    OutboxReportingClient client(dir.path());
    client.start(options());
    client.close();
    client.captureMessage(ReportLevel::warning, QStringLiteral("while closed"));
    EXPECT_TRUE(outboxReports(dir.path()).isEmpty());
    client.startSession();
    client.captureMessage(ReportLevel::warning, QStringLiteral("after"));
    const auto reports = outboxReports(dir.path());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().value("message").toString(), "after");
    EXPECT_EQ(reports.first().value("level").toString(), "warning");
}

TEST(OutboxReportingClientTest, ANeverStartedClientIgnoresSessionStarts)
{
    QTemporaryDir dir;
    OutboxReportingClient client(dir.path());
    client.startSession();
    client.captureMessage(ReportLevel::warning, QStringLiteral("x"));
    EXPECT_FALSE(client.isRunning());
    EXPECT_TRUE(outboxReports(dir.path()).isEmpty());
}

TEST(OutboxReportingClientTest, AnOutboxThatCannotBeMadeIsSwallowed)
{
    QTemporaryDir dir;
    QFile blocker(QDir(dir.path()).filePath(QStringLiteral("file")));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    OutboxReportingClient client(QDir(dir.path()).filePath(QStringLiteral("file/outbox")));
    client.start(options());
    client.captureError({QStringLiteral("d"), 1, QStringLiteral("x")});
    SUCCEED();
}
