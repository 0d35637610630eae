#include "X11Session.h"

#include <QProcess>

#include <gtest/gtest.h>

// The tables of key equivalents × kinds of text field (tests/app) run again on a real X server.
// There Qt's fields take the desktop's key bindings, which the offscreen platform of the unit
// tests does not have: a line edit, a spin box and an editable combo box bind Ctrl+E to the end
// of their line, and claim it over every shortcut.
TEST(FieldKeysEndToEndTest, EveryMenuKeyWorksFromEveryKindOfFieldWithTheDesktopsBindings)
{
    X11Session session;
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    QProcess& tables = session.start(QStringLiteral(VANTREL_APP_TESTS),
                                     {QStringLiteral("--gtest_filter=Fields/*"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(tables.waitForFinished(300000)) << "the tables did not finish";
    const QByteArray output = tables.readAllStandardOutput() + tables.readAllStandardError();
    EXPECT_EQ(tables.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tables.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("PASSED")) << output.toStdString();
}
