#pragma once

#include <QByteArray>

// How one upload attempt ended, as the uploader thread tells the sender.
struct UploadResult {
    enum class Outcome { nothingToSend, delivered, rateLimited, failed };

    Outcome outcome = Outcome::failed;
    // The server's "Retry-After" header with a 429 answer, as sent.
    QByteArray retryAfter;
};
