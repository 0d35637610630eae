#pragma once

#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResult.h"

#include <QByteArray>

#include <functional>

// HTTP for the updater and the report sender. The real one lives in the network module, which
// is loaded only when the network is first needed; this header is all the program and the
// module share, so it holds only Qt and standard types, and answers come through callbacks.
//
// A client belongs to the thread that made it: requests, callbacks and the client's end happen
// there. No callback comes after the client is gone.
class HttpClient {
public:
    using Transfer = quint64;
    // A piece of the answer's body as it arrives.
    using DataHandler = std::function<void(const QByteArray& data)>;
    using FinishHandler = std::function<void(const HttpResult& result)>;

    // The module's entry point, a C function taking the interface version the program was built
    // with; it makes no client for another version.
    using CreateFunction = HttpClient* (*)(int interfaceVersion);
    static constexpr const char* createFunctionName = "vantrel_create_http_client";
    static constexpr int interfaceVersion = 1;

    virtual ~HttpClient() = default;

    // Starts the request. Without a data handler the body is dropped as it arrives. The finish
    // handler is called once, never from within send().
    virtual Transfer send(const HttpRequest& request, DataHandler onData, FinishHandler onFinished) = 0;
    // A transfer still under way finishes at once with an error; a finished one is left alone.
    virtual void abort(Transfer transfer) = 0;
};
