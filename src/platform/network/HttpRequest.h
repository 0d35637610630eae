#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <utility>

// One HTTP request as the program asks the network module for it.
struct HttpRequest {
    enum class Method { get, post };
    enum class Redirects {
        // The answer to a redirect is the answer.
        notFollowed,
        // Followed only to another https address; any other ends the transfer.
        onlySecure,
    };

    Method method = Method::get;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Sent with a POST.
    QByteArray body;
    Redirects redirects = Redirects::notFollowed;
    // The transfer ends once the answer's body is known to be larger; below zero, any size.
    qint64 sizeLimit = -1;
    // Without data moving for this long the transfer ends; zero waits for ever.
    std::chrono::milliseconds timeout{0};
};
