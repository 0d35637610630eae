// What applications read from a key bound to a keysym: for every character that xkbcommon gives a
// keysym of the old X11 sets (below 0x1000000: Latin-1, and the legacy tables above it), binds
// spare keycodes of the display to that keysym ("legacy") or to the character's Unicode keysym
// (0x1000000 + code point, "unicode") and presses each into the focused window in a numbered line
// of its own ("N.c." and Return), then records which characters arrived. The window must put what
// it receives into a file, a line for each Return (a terminal running `cat >> FILE`, an editor that
// writes its text to FILE); with --save Ctrl+S is pressed after each batch, for editors that write
// only then.
//
//   keysym_survey type legacy|unicode FILE RESULT [--save]
//   keysym_survey summarize DIR
//
// `type` writes RESULT as tab-separated lines: code point, the character, the keysym pressed, the
// code points that arrived in its line ("-" for none) and "ok", "wrong", "missing" or "line lost"
// (the key swallowed what came after it). `summarize` reads DIR/<target>.<kind>.tsv and prints
// the counts per target and, for every character some target read otherwise than pressed, what
// each such target made of it.
// Run it through bench/keysym_survey.sh, which starts the display and each target.

#include "LegacyKeysymCharacters.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

// After Qt's headers: Xlib's macros (Bool, None, …) would break them.
#include <xkbcommon/xkbcommon.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// A batch arrives within a second or two; one that has not by then has lost keys.
constexpr int arrivalTimeoutMs = 10000;

struct Character {
    char32_t codePoint;
    unsigned long keysym;
};

QString hex(char32_t c)
{
    return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString codePoints(const std::u32string& text)
{
    if (text.empty())
        return QStringLiteral("-");
    QStringList points;
    for (const char32_t c : text)
        points << hex(c);
    return points.join(QLatin1Char(' '));
}

class Keyboard {
public:
    explicit Keyboard(Display* display) : m_display(display)
    {
        m_original = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
        for (int keycode = m_original->min_key_code; keycode <= m_original->max_key_code; ++keycode) {
            bool empty = true;
            for (int i = 0; i < XkbKeyNumSyms(m_original, keycode); ++i)
                empty = empty && XkbKeySymsPtr(m_original, keycode)[i] == NoSymbol;
            if (empty && m_original->map->modmap[keycode] == 0)
                m_spare.push_back(unsigned(keycode));
        }
    }

    // The spare keys back as they were.
    ~Keyboard()
    {
        change([this](XkbDescPtr map, unsigned keycode, size_t) {
            const int count = XkbKeyNumSyms(m_original, keycode);
            std::copy_n(XkbKeySymsPtr(m_original, keycode), count, XkbResizeKeySyms(map, int(keycode), count));
            XkbSymMapRec& key = map->map->key_sym_map[keycode];
            const XkbSymMapRec& original = m_original->map->key_sym_map[keycode];
            std::copy(std::begin(original.kt_index), std::end(original.kt_index), std::begin(key.kt_index));
            key.group_info = original.group_info;
            key.width = original.width;
        });
        XkbFreeKeyboard(m_original, XkbAllComponentsMask, True);
    }

    size_t spareKeys() const { return m_spare.size(); }

    // The spare keys hold the keysyms on their one level, the rest nothing.
    void bind(const std::vector<unsigned long>& keysyms)
    {
        change([&keysyms](XkbDescPtr map, unsigned keycode, size_t index) {
            KeySym* syms = XkbResizeKeySyms(map, int(keycode), 1);
            XkbSymMapRec& key = map->map->key_sym_map[keycode];
            key.kt_index[0] = XkbOneLevelIndex;
            key.group_info = XkbSetGroupInfo(1, XkbWrapIntoRange, 0);
            key.width = 1;
            syms[0] = index < keysyms.size() ? keysyms[index] : NoSymbol;
        });
    }

    void pressSpare(size_t index) { tap(m_spare[index]); }
    void pressKeysym(KeySym keysym) { tap(XKeysymToKeycode(m_display, keysym)); }

    void pressControlS()
    {
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        XTestFakeKeyEvent(m_display, control, True, CurrentTime);
        tap(XKeysymToKeycode(m_display, XK_s));
        XTestFakeKeyEvent(m_display, control, False, CurrentTime);
        XFlush(m_display);
    }

private:
    // Each spare key as `edit` makes it, in one keymap change.
    template <typename Edit>
    void change(Edit edit)
    {
        XkbDescPtr map = XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
        for (size_t i = 0; i < m_spare.size(); ++i)
            edit(map, m_spare[i], i);
        XkbMapChangesRec changes{};
        changes.changed = XkbKeySymsMask;
        changes.first_key_sym = KeyCode(m_spare.front());
        changes.num_key_syms = (unsigned char)(m_spare.back() - m_spare.front() + 1);
        XkbChangeMap(m_display, map, &changes);
        XSync(m_display, False);
        XkbFreeKeyboard(map, XkbAllComponentsMask, True);
    }

    void tap(unsigned keycode)
    {
        XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
        XFlush(m_display);
    }

    Display* m_display;
    XkbDescPtr m_original;
    std::vector<unsigned> m_spare;
};

int lineCount(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

bool awaitLines(const QString& path, int lines)
{
    QElapsedTimer waited;
    waited.start();
    while (lineCount(path) < lines) {
        if (waited.elapsed() > arrivalTimeoutMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// What arrived for each numbered line "N.c.", by N: a key that starts a compose sequence can
// swallow the keys after it, its line's end among them.
QHash<int, std::u32string> arrivals(const QString& path)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\.(.*)\\.$"));
    QHash<int, std::u32string> found;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        const QRegularExpressionMatch match = numbered.match(line);
        if (match.hasMatch())
            found.insert(match.captured(1).toInt(), match.captured(2).toStdU32String());
    }
    return found;
}

// Presses the characters' keys, each in a line of its own, "N.c.", N its number, in batches of
// `batch`, waiting for each batch to arrive before the keys are bound anew. After a batch that
// lost keys, Escape ends a compose sequence the target may still be in.
void pressBatches(Keyboard& keyboard, const std::vector<Character>& characters, const std::vector<size_t>& numbers,
                  size_t batch, const QString& output, bool save)
{
    int lines = lineCount(output);
    for (size_t first = 0; first < numbers.size(); first += batch) {
        const size_t count = std::min(batch, numbers.size() - first);
        std::vector<unsigned long> keysyms;
        for (size_t i = 0; i < count; ++i)
            keysyms.push_back(characters[numbers[first + i]].keysym);
        keyboard.bind(keysyms);
        for (size_t i = 0; i < count; ++i) {
            for (const char digit : std::to_string(numbers[first + i]))
                keyboard.pressKeysym(XK_0 + KeySym(digit - '0'));
            keyboard.pressKeysym(XK_period);
            keyboard.pressSpare(i);
            keyboard.pressKeysym(XK_period);
            keyboard.pressKeysym(XK_Return);
        }
        if (save)
            keyboard.pressControlS();
        lines += int(count);
        if (!awaitLines(output, lines)) {
            keyboard.pressKeysym(XK_Escape);
            keyboard.pressKeysym(XK_Return);
            if (save)
                keyboard.pressControlS();
            QThread::msleep(1000);
            lines = lineCount(output);
        }
    }
}

// Every character once in batches as many as the spare keys, then those whose lines a key before
// them swallowed once more, each alone.
void pressAll(Display* display, const std::vector<Character>& characters, const QString& output, bool save)
{
    Keyboard keyboard(display);
    std::vector<size_t> all(characters.size());
    std::iota(all.begin(), all.end(), size_t(0));
    pressBatches(keyboard, characters, all, keyboard.spareKeys(), output, save);
    const QHash<int, std::u32string> arrived = arrivals(output);
    std::vector<size_t> lost;
    std::copy_if(all.begin(), all.end(), std::back_inserter(lost), [&](size_t i) { return !arrived.contains(int(i)); });
    pressBatches(keyboard, characters, lost, 1, output, save);
}

Display* openDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0, opcode = 0;
    int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    if (display && XTestQueryExtension(display, &event, &error, &major, &minor)
        && XkbQueryExtension(display, &opcode, &event, &error, &xkbMajor, &xkbMinor))
        return display;
    if (display)
        XCloseDisplay(display);
    return nullptr;
}

// A line of the result for each character; how many arrived otherwise than pressed.
int writeResults(const std::vector<Character>& characters, const QHash<int, std::u32string>& arrived, QTextStream& out)
{
    int otherwise = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i].codePoint;
        const auto line = arrived.constFind(int(i));
        const std::u32string text = line == arrived.constEnd() ? std::u32string() : *line;
        const char* verdict = line == arrived.constEnd() ? "line lost"
                              : text == std::u32string(1, c) ? "ok"
                              : text.empty()                 ? "missing"
                                                             : "wrong";
        otherwise += verdict != std::string_view("ok");
        out << hex(c) << '\t' << QString::fromStdU32String(std::u32string(1, c)) << '\t'
            << QStringLiteral("0x%1").arg(characters[i].keysym, 0, 16) << '\t' << codePoints(text) << '\t' << verdict
            << '\n';
    }
    return otherwise;
}

int type(const QString& kind, const QString& output, const QString& resultPath, bool save)
{
    Display* display = openDisplay();
    if (!display) {
        std::fprintf(stderr, "no X display with XTEST and XKB\n");
        return 1;
    }
    std::vector<Character> characters;
    for (const char32_t c : legacyKeysymCharacters())
        characters.push_back({c, kind == QLatin1String("unicode") ? 0x1000000 + c : xkb_utf32_to_keysym(c)});
    pressAll(display, characters, output, save);
    XCloseDisplay(display);

    QFile result(resultPath);
    if (!result.open(QIODevice::WriteOnly))
        return 1;
    QTextStream out(&result);
    const int otherwise = writeResults(characters, arrivals(output), out);
    std::printf("%s: %d of %zu characters read otherwise\n", qPrintable(kind), otherwise, characters.size());
    return 0;
}

// One target's answers for one kind: the code point's line by code point.
using Answers = QMap<QString, QStringList>;

Answers readAnswers(const QString& path)
{
    Answers answers;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return answers;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 5)
            answers.insert(fields.at(0), fields);
    }
    return answers;
}

bool isOk(const QStringList& fields)
{
    return fields.at(4) == QLatin1String("ok");
}

// For each character some target read otherwise: the code point, the character, the keysym and
// what each such target received.
void printReadOtherwise(const QStringList& targets, const QMap<QString, Answers>& answers, QTextStream& out)
{
    for (const char32_t c : legacyKeysymCharacters()) {
        const QString point = hex(c);
        QStringList differing;
        QString keysym;
        for (const QString& target : targets) {
            const QStringList fields = answers.value(target).value(point);
            if (fields.isEmpty())
                continue;
            keysym = fields.at(2);
            if (!isOk(fields))
                differing << target + QStringLiteral(": ") + fields.at(3);
        }
        if (!differing.isEmpty())
            out << point << '\t' << QString::fromStdU32String(std::u32string(1, c)) << '\t' << keysym << '\t'
                << differing.join(QStringLiteral("; ")) << '\n';
    }
}

int summarize(const QString& folder)
{
    const QDir dir(folder);
    QStringList targets;
    for (const QString& name : dir.entryList({QStringLiteral("*.legacy.tsv")}, QDir::Files, QDir::Name))
        targets << name.section(QLatin1Char('.'), 0, 0);
    QMap<QString, Answers> legacy;
    QMap<QString, Answers> unicode;
    for (const QString& target : targets) {
        legacy.insert(target, readAnswers(dir.filePath(target + QStringLiteral(".legacy.tsv"))));
        unicode.insert(target, readAnswers(dir.filePath(target + QStringLiteral(".unicode.tsv"))));
    }
    QTextStream out(stdout);
    const auto otherwise = [](const Answers& answers) {
        return std::count_if(answers.begin(), answers.end(), [](const QStringList& fields) { return !isOk(fields); });
    };
    out << "target\tlegacy read otherwise\tunicode read otherwise\n";
    for (const QString& target : targets)
        out << target << '\t' << otherwise(legacy[target]) << '\t' << otherwise(unicode[target]) << '\n';
    out << "\ncharacters some target read otherwise with legacy keysyms (target: code points received)\n";
    printReadOtherwise(targets, legacy, out);
    out << "\ncharacters some target read otherwise with unicode keysyms (target: code points received)\n";
    printReadOtherwise(targets, unicode, out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 5 && arguments.at(1) == QLatin1String("type")
        && (arguments.at(2) == QLatin1String("legacy") || arguments.at(2) == QLatin1String("unicode")))
        return type(arguments.at(2), arguments.at(3), arguments.at(4), arguments.contains(QStringLiteral("--save")));
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("summarize"))
        return summarize(arguments.at(2));
    std::fprintf(stderr, "usage: keysym_survey type legacy|unicode FILE RESULT [--save]\n"
                         "       keysym_survey summarize DIR\n");
    return 2;
}
