#include "WaitUntil.h"
#include "X11Session.h"

#include "platform/keyboard/X11ClientPing.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// A Qt window answers the ping the way Qt sends it, to the root window for those who watch the
// root window itself: the answer must be heard, or every wait for the target runs to its limit.
TEST(X11ClientPingEndToEndTest, AQtWindowAnswersThePing)
{
    X11Session session;
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    QProcess& program = session.start(QStringLiteral(VANTREL_TEXT_WINDOW),
                                      {session.filePath("ping.text"), session.filePath("ping.keys")});
    ASSERT_TRUE(waitUntil([&] { return program.canReadLine(); }, 15000));
    bool parsed = false;
    const uint32_t window = program.readLine().trimmed().toUInt(&parsed, 0);
    ASSERT_TRUE(parsed);

    X11ClientPing ping(xcb_connect(session.display().toLatin1().constData(), nullptr));
    ASSERT_TRUE(ping.takesPing(window));
    EXPECT_TRUE(ping.ping(window, 5000ms).has_value());
}
