/*
 * Checks where the network module may be loaded from and how transfers end, with real requests to
 * a local test server. A NetworkModule gets a list of folders and hands out clients; when no
 * listed folder yields a library, its clients still answer, with the error of the unavailable
 * client. Callers therefore see one kind of result in both cases. The second test uses the
 * program's own module to follow a transfer through abort and through the death of its client.
 */
#include "NetworkModuleLocation.h"
#include "ReportTestServer.h"
#include "WaitUntil.h"
#include "platform/network/NetworkModule.h"
#include "platform/network/UnavailableHttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

HttpRequest getFrom(const QString& url)
{
    HttpRequest request;
    request.url = QUrl(url);
    return request;
}

// One GET through a fresh client of `module`, run until it ended.
HttpResult getThrough(NetworkModule& module, const QString& url)
{
    const std::unique_ptr<HttpClient> client = module.createClient();
    std::optional<HttpResult> result;
    client->send(getFrom(url), nullptr, [&result](const HttpResult& ended) { result = ended; });
    // The answer comes through the event loop, so the client must outlive this wait.
    EXPECT_TRUE(waitUntil([&result] { return result.has_value(); }));
    // After a timeout the failure is already recorded, and an empty result lets the caller go on
    // instead of throwing.
    return result.value_or(HttpResult());
}

} // namespace

TEST(NetworkModuleTest, IsLoadedOnlyFromTheFoldersGivenAndOtherwiseFailsAsWithoutANetwork)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QTemporaryDir empty;
    QTemporaryDir broken;
    // The right file name with the wrong content, so that loading fails on the file itself and not
    // on a missing name.
    QFile notALibrary(broken.filePath(QStringLiteral(VANTREL_NETWORK_MODULE_FILE)));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    notALibrary.close();
    // The module lies in the current folder too, where it must never be taken from.
    const QString previousFolder = QDir::currentPath();
    // Makes the relative folder "." point at a real module, so that case fails because the folder
    // is relative, not because nothing is there.
    ASSERT_TRUE(QDir::setCurrent(programFolder));

    const struct {
        const char* name;
        QStringList folders;
        bool loads;
    } cases[] = {
        {"beside the program", {programFolder}, true},
        {"in a later folder", {empty.path(), programFolder}, true},
        {"in no folder given", {}, false},
        {"in a relative folder", {QStringLiteral(".")}, false},
        {"a file that is no library", {broken.path()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkModule module(c.folders);
        ReportTestServer server;
        const HttpResult result = getThrough(module, server.url());
        if (c.loads) {
            EXPECT_EQ(result.failure, HttpResult::Failure::none);
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(server.requests().size(), 1);
        } else {
            EXPECT_EQ(result.failure, HttpResult::Failure::error);
            EXPECT_EQ(result.errorString, UnavailableHttpClient::reason);
            EXPECT_TRUE(server.requests().isEmpty());
        }
    }
    QDir::setCurrent(previousFolder);
}

TEST(NetworkModuleTest, AnAbortEndsATransferAtOnceAndAClientThatIsGoneCallsNoOneBack)
{
    ReportTestServer server;
    ReportTestServer::Answer silent;
    // Both requests stay unanswered, so a callback can come only from the abort or from the
    // client's end.
    silent.silent = true;
    server.script(silent);
    server.script(silent);
    std::unique_ptr<HttpClient> client = NetworkModule::program().createClient();
    std::optional<HttpResult> aborted;
    int finished = 0;
    const HttpClient::Transfer first = client->send(getFrom(server.url()), nullptr, [&](const HttpResult& result) {
        aborted = result;
        ++finished;
    });
    ASSERT_TRUE(waitUntil([&server] { return server.requests().size() == 1; }));
    client->abort(first);
    // No events are processed since the abort: the callback ran inside abort() itself.
    ASSERT_TRUE(aborted.has_value());
    EXPECT_EQ(aborted->failure, HttpResult::Failure::error);
    // Aborting a transfer that has ended does nothing; a second callback would raise the count
    // checked at the end.
    client->abort(first);

    client->send(getFrom(server.url()), nullptr, [&finished](const HttpResult&) { ++finished; });
    ASSERT_TRUE(waitUntil([&server] { return server.requests().size() == 2; }));
    client.reset();
    // Gives a callback left in the event queue the chance to arrive before the count is read.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
}
