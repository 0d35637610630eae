#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// How one HTTP transfer ended.
struct HttpResult {
    enum class Failure {
        none,
        // The network's own failure, an HTTP error status or an abort; errorString says which.
        error,
        timedOut,
        tooLarge,
        insecureRedirect,
    };

    Failure failure = Failure::error;
    QString errorString;
    // The answer's status, also with an error status; 0 without an answer.
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;

    // The answer's header of that name in any case; empty when it has none.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};
