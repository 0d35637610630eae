#include "platform/keyboard/RecordingKeyboardDevice.h"
#include "platform/keyboard/SpareKeyboardSource.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Types the text as typing does, key down and key up for each character.
void type(SpareKeyboardSource& source, const std::u32string& text)
{
    source.prepareText(text);
    for (const char32_t c : text) {
        source.postCharacter(c, true, std::nullopt);
        source.postCharacter(c, false, std::nullopt);
    }
    source.endJob();
}

struct Layout {
    const char* name;
    size_t spareKeys;
    size_t levels;
    bool secondGroup;
};

// How long the target takes to read a key: at once, within and beyond a fixed wait's reach, and
// far beyond it, as on a starved machine.
const std::chrono::milliseconds readDelays[] = {0ms, 100ms, 151ms, 2s, 60s};

const Layout layouts[] = {{"two levels", 2, 2, false}, {"four levels", 2, 4, false}, {"second group", 1, 2, true}};

// Types the two texts as two jobs on every layout, for every read delay, and hands the device's
// log with the case's name to `check`.
template <typename Check>
void typeTwoJobsEverywhere(const std::u32string& first, const std::u32string& second, Check check)
{
    for (const Layout& layout : layouts) {
        for (const auto delay : readDelays) {
            RecordingKeyboardDevice::Log device;
            {
                SpareKeyboardSource source(std::make_unique<RecordingKeyboardDevice>(
                    device, layout.spareKeys, layout.levels, layout.secondGroup, delay));
                type(source, first);
                type(source, second);
            }
            check(device, std::string(layout.name) + ", read after " + std::to_string(delay.count()) + " ms");
        }
    }
}

} // namespace

// More missing characters than the spare keys hold, in one job and the next: however late the
// target reads its keys, no spare key changes, and none goes back, before it has read every
// press of that key, and it reads exactly the text.
TEST(SpareKeyboardSourceTest, NoSpareKeyChangesBeforeTheTargetHasReadItsPresses)
{
    const std::u32string first = U"a\u00e9b\u00e0c\u00fc\u00f1d\u00e7\u00ea\u00eb\u00ee\u00ef\u00e9\u00f4\u00e0z";
    const std::u32string second = U"\u00f6\u00e9x\u00fb\u00f1\u00e0\u00e2";
    typeTwoJobsEverywhere(first, second, [&](const RecordingKeyboardDevice::Log& device, const std::string& name) {
        EXPECT_EQ(device.changesBeforeRead, QStringList()) << name;
        EXPECT_TRUE(device.typed == first + second) << name;
        EXPECT_TRUE(device.spareKeys.isEmpty()) << name;
        ASSERT_GE(device.steps.size(), 2) << name;
        EXPECT_TRUE(device.steps.at(device.steps.size() - 2).startsWith("give back")) << name;
        EXPECT_EQ(device.steps.last(), "announce the state") << name;
    });
}

// A target that takes a new keymap in only at its next keyboard event reads the keyboard's state
// afresh then, as it is by the time the target gets there (kitty does). Late, it would read the
// first key after a change at the level of a key pressed well after: "Ελληνικά" arrived as
// "λλληνικά". However late it reads, every key reaches it at its own level and group.
TEST(SpareKeyboardSourceTest, ATargetThatReadsTheStateWithANewMapReadsEveryKeyAtItsLevel)
{
    const std::u32string first = U"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u03b1\u03b2\u03b3 \u03a9\u03a3\u03a6";
    const std::u32string second = U"\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u0416\u0401\u042f \u0451\u0436";
    typeTwoJobsEverywhere(first, second, [&](const RecordingKeyboardDevice::Log& device, const std::string& name) {
        EXPECT_TRUE(device.typedUnderLateState == first + second)
            << name << ": " << QString::fromStdU32String(device.typedUnderLateState).toStdString();
    });
}

// A character a job before lent keeps its key, and a new one goes to a key the target has not
// been sent since the last confirmation: the job types at once, without waiting for the target.
TEST(SpareKeyboardSourceTest, ANextJobKeepsLentCharactersAndLendsUntouchedKeysWithoutWaiting)
{
    RecordingKeyboardDevice::Log device;
    SpareKeyboardSource source(std::make_unique<RecordingKeyboardDevice>(device, 3, 2, false, 60s));
    type(source, U"\u00e9\u00e0\u00fc");
    const qsizetype before = device.steps.size();

    type(source, U"\u00fc\u00e9\u00f1");
    EXPECT_EQ(device.steps.mid(before),
              (QStringList{"lend 202", "announce the state", "press 201", "press 200", "press 202"}));
    EXPECT_TRUE(device.typed == U"\u00e9\u00e0\u00fc\u00fc\u00e9\u00f1");
}
