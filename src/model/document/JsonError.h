#pragma once

#include <QString>

// Why a document could not be read or written, and where: the path of the failing member
// from the outermost value, as in "panels[3].buttons[0].x: expected a number". Paths and
// messages name keys and JSON types only, never text from the document, so they may be
// shown and reported.
class JsonError {
public:
    explicit JsonError(QString message);

    // Places the error inside member `key` or element `index` of an enclosing value.
    JsonError& inKey(const QString& key);
    JsonError& atIndex(qsizetype index);

    const QString& path() const { return m_path; }
    const QString& message() const { return m_message; }
    // "path: message", or the message alone at the outermost value.
    QString description() const;

private:
    QString m_path;
    QString m_message;
};
