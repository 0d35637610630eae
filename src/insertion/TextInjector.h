#pragma once

#include "platform/workspace/RunningApplication.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

class InjectionQueue;
struct InsertionServices;

// Puts finished text into the application the user last worked in: behind the permission and
// secure-input gates, it picks the target, brings it back to the front and types or pastes on
// one serial injection thread. All members are static; the state lives for the process.
class TextInjector {
public:
    enum class Strategy { unicodeEvents, clipboardPaste, hybrid };

    // The notification failures are posted under, with the text in "message".
    static const QString errorNotification;
    static const QString injectionQueueLabel;

    static QString strategyName(Strategy strategy);

    // Main thread; returns at once, everything after the gates happens later. Without any
    // application to receive the text it beeps and shows an error instead of typing. A text the
    // speed setting would paste is typed into a terminal, where Ctrl+V does not paste.
    static void inject(const QString& text, std::optional<Strategy> strategy, bool skipReactivation);
    // Main thread; the first call remembers the other application in front, if any, and from
    // then on the last other application that became active.
    static void startTrackingFrontmostApplication();
    static std::optional<RunningApplication> lastExternalApp();
    static std::optional<RunningApplication> targetApplication();
    static void activateApplication(qint64 pid);
    static void handleMissingPermission();
    static void showAccessibilityAlert();
    static std::optional<QString> secureInputHolderName();
    static void handleSecureInput();
    // Any thread: reports the failure, then beeps and posts the notification on the main thread.
    static void reportError(const QString& message);

    // Injection thread.
    static void typeText(const QString& text, std::uint32_t perCharacterDelay, std::optional<qint64> pid);
    static void pasteText(const QString& text, std::optional<qint64> pid);
    static void sendCommandZ(qint64 pid);
    static void sendCommandV(qint64 pid);
    // The run of spaces at the very end made no-break, so the target cannot drop them.
    static QString preserveTrailingSpaces(const QString& text);

    // Main thread. The undo keystroke and a picture's Ctrl+V reach the target as typed text
    // does, after its re-activation; a terminal gets neither, and the user is told.
    static void performUndo();
    static void pasteImage(const QString& path);
    static void pasteImageFromPasteboard(const QImage& image);
    static void openFile(const QString& path);

    static InjectionQueue& injectionQueue();
    // The desktop's services unless others were given; first used on the main thread.
    static InsertionServices& services();
    // Points the engine at other services and forgets the remembered application and tracking.
    static void use(const InsertionServices& services);
};
