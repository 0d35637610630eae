#pragma once

#include "insertion/TextInjector.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Turns a button's text into what is inserted: the whole-text commands (undo, open a file or a
// link, paste an image) and the variables in double braces. All members are static.
class VariablesSystem {
public:
    struct VariableDocumentation {
        QString name;
        QString description;
        // Example text → the result shown for it; the order carries no meaning.
        QMap<QString, QString> examples;
    };

    // What "{{undo}}" becomes inside a longer text, removed again before insertion.
    static const QString undoMarker;

    // Main thread.
    static void processAndInject(const QString& text, std::optional<TextInjector::Strategy> strategy,
                                 bool skipReactivation);
    // Every variable replaced by its value now; values are not scanned again. Main thread.
    static QString process(const QString& text);
    // The value of one variable, given what stands between its braces.
    static QString resolve(const QString& content);

    static QString formatDate(const std::optional<QString>& argument);
    static QString formatTime(const std::optional<QString>& argument);
    static QString formatDateTime(const std::optional<QString>& argument);
    static QString formatMonth(const std::optional<QString>& argument);
    static QString formatWeekday(const std::optional<QString>& argument);

    // The documented variables, in the order the reference window lists them.
    static const QList<VariableDocumentation>& documentation();
};
