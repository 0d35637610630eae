#include "AppDriver.h"
#include "Arrival.h"
#include "WaitUntil.h"
#include "X11Session.h"

#include <gtest/gtest.h>

namespace {

// Characters no US keyboard has, of the kinds whose keysyms the applications' own tables read
// otherwise than xkbcommon: with those keysyms xterm received "⎡⎣⎤⎦" as "⌜⌝⌞⌟", "΅Ά" and the box
// drawing as nothing, GTK "⟨⟩" as "〈〉"; Latin-1 among them, which xterm reads right only from
// its Latin-1 keysyms.
const QStringList texts{
    QString::fromUtf8("΅Ά Έή ΐΰ ⎡⎣⎤⎦⎨⎬⎷ ─│┌ ㄱㅏㄴ ᇰ ㆁ\n"),      // tonos, brackets, box drawing, jamo
    QString::fromUtf8("café Łódź Œuvre ‥ ‰ ‾ „“” – — … ␣\n"), // accented letters, typographic marks
    QString::fromUtf8("☎☓☜☞✗ ▶◀▲▼◆ ▒▬▭▮▯ ␤ 「」 ⟨⟩ ©®°§\n"),  // symbols
    QString::fromUtf8("Àà Éé Āā Łł Ŋŋ Άά Ωω Жж Ёё Øø\n"),       // mixed case
    QString::fromUtf8("± × ÷ ∼ ≃ ≡ ∝ ∘ ⇔ ⊢⊣⊤⊥ ⌈⌊ ⎕ ≤ ≥ ≠ √ ∞\n"), // mathematical signs
};

// A window the user writes in and the file that holds what it received.
struct Target {
    QString window;
    QString receivedPath;

    QByteArray received() const { return contentsOf(receivedPath); }
};

// A GTK text view, whose keys GTK turns into characters through its own table.
Target startGtkTextWindow(X11Session& session)
{
    const QString path = session.filePath("gtk.text");
    QProcess& program = session.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VANTREL_GTK_TEXT_WINDOW), path});
    waitUntil([&] { return program.canReadLine(); }, 15000);
    return {QString::fromLatin1(program.readLine().trimmed()), path};
}

} // namespace

class OffLayoutTextEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.isReady()) << session.failure().toStdString(); }

    // Five fresh starts of the program, each inserting the texts at Fast and at Instant, by turns
    // the one first and the other, so that both speeds lend keys from a fresh start.
    void typeEveryTextFromFreshStarts(const Target& target)
    {
        session.activate(target.window);
        keymapBefore = session.run("xmodmap", {"-pke"});
        const QString text = texts.join(QString());
        QByteArray expected;
        for (int start = 0; start < 5; ++start) {
            AppDriver app(session);
            for (const QString& speed : start % 2 ? QStringList{"Instant", "Fast"} : QStringList{"Fast", "Instant"}) {
                app.setSpeed(speed);
                EXPECT_EQ(app.insert(text), "");
                expected += text.toUtf8();
                ASSERT_TRUE(arrives(target, expected)) << "start " << start << " at " << speed.toStdString() << ":\n"
                                                       << target.received().toStdString();
            }
            ASSERT_TRUE(keymapComesBack());
        }
    }

    // The program gives the keys it lent back once typing has paused and the target has surely
    // read them, before the next one starts.
    bool keymapComesBack()
    {
        return waitUntil([&] { return session.run("xmodmap", {"-pke"}) == keymapBefore; }, 20000);
    }

    X11Session session;
    QByteArray keymapBefore;
};

TEST_F(OffLayoutTextEndToEndTest, EveryCharacterArrivesExactlyInXterm)
{
    const auto xterm = session.startTerminal("xterm");
    typeEveryTextFromFreshStarts({xterm.window, xterm.outputPath});
}

TEST_F(OffLayoutTextEndToEndTest, EveryCharacterArrivesExactlyInKitty)
{
    const auto kitty = session.startKitty("kitty");
    typeEveryTextFromFreshStarts({kitty.window, kitty.outputPath});
}

// Typed at Fast, pasted at Instant.
TEST_F(OffLayoutTextEndToEndTest, EveryCharacterArrivesExactlyInAGtkEditor)
{
    typeEveryTextFromFreshStarts(startGtkTextWindow(session));
}
