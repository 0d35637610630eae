#include "X11Session.h"

#include "platform/x11/X11Properties.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

// Property reads against a real X server, which answers with exactly as many bytes as the
// property's items take: a read that counts them twice runs past the reply.
class X11PropertiesEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
        connection = xcb_connect(session.display().toLatin1().constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        properties.emplace(connection);
    }

    void TearDown() override
    {
        if (connection)
            xcb_disconnect(connection);
    }

    void set(const char* name, uint32_t type, uint8_t format, uint32_t items, const void* data)
    {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, properties->atom(name), type, format, items,
                            data);
        sync();
    }

    // Waits until the server has handled every request sent so far.
    void sync() { free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    X11Session session;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    std::optional<X11Properties> properties;
};

TEST_F(X11PropertiesEndToEndTest, ReadsHoldExactlyTheItemsOfEachSize)
{
    const uint32_t windows[] = {0x11, 0x22, 0x33};
    set("_VANTREL_WORDS", XCB_ATOM_WINDOW, 32, 3, windows);
    EXPECT_EQ(properties->words(window, "_VANTREL_WORDS", XCB_ATOM_WINDOW), (QList<uint32_t>{0x11, 0x22, 0x33}));
    EXPECT_EQ(properties->bytes(window, "_VANTREL_WORDS", XCB_ATOM_WINDOW).size(), 12);
    EXPECT_EQ(properties->word(window, "_VANTREL_WORDS", XCB_ATOM_WINDOW), 0x11u);

    const char wmClass[] = "xterm\0XTerm";
    set("WM_CLASS", XCB_ATOM_STRING, 8, sizeof(wmClass), wmClass);
    EXPECT_EQ(properties->bytes(window, "WM_CLASS", XCB_ATOM_STRING), QByteArray(wmClass, sizeof(wmClass)));

    const uint16_t halves[] = {1, 2, 3};
    set("_VANTREL_HALVES", XCB_ATOM_INTEGER, 16, 3, halves);
    EXPECT_EQ(properties->bytes(window, "_VANTREL_HALVES", XCB_ATOM_INTEGER),
              QByteArray(reinterpret_cast<const char*>(halves), sizeof(halves)));
}

TEST_F(X11PropertiesEndToEndTest, MissingMistypedAndNarrowPropertiesReadAsNothing)
{
    EXPECT_TRUE(properties->bytes(window, "_VANTREL_ABSENT", XCB_ATOM_STRING).isEmpty());
    EXPECT_FALSE(properties->word(window, "_VANTREL_ABSENT", XCB_ATOM_CARDINAL).has_value());

    const uint32_t pid = 4242;
    set("_NET_WM_PID", XCB_ATOM_CARDINAL, 32, 1, &pid);
    EXPECT_TRUE(properties->words(window, "_NET_WM_PID", XCB_ATOM_WINDOW).isEmpty()) << "asked with another type";

    const char text[] = "abcdefgh";
    set("_VANTREL_TEXT", XCB_ATOM_CARDINAL, 8, 8, text);
    EXPECT_TRUE(properties->words(window, "_VANTREL_TEXT", XCB_ATOM_CARDINAL).isEmpty()) << "8-bit items are no words";

    xcb_destroy_window(connection, window);
    sync();
    EXPECT_FALSE(properties->word(window, "_NET_WM_PID", XCB_ATOM_CARDINAL).has_value());
}
