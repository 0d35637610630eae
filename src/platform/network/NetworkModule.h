#pragma once

#include "platform/network/HttpClient.h"

#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <memory>

// Hands out HTTP clients made by the network module, a library of the program's own that alone
// links Qt's network stack. Most runs never use the network, and loading that stack costs
// start-up time and memory, so the module is loaded on the first client asked for. It is looked
// for only in the folders given, never along a search path or in the current folder.
class NetworkModule {
public:
    // Folders to look in, in order; only absolute ones count.
    explicit NetworkModule(QStringList folders);

    // The program's: the folder of its executable, then where the module is installed beside it.
    static NetworkModule& program();

    // A client for the calling thread. When the module cannot be loaded, one whose every request
    // fails as one without a network does.
    std::unique_ptr<HttpClient> createClient();

private:
    HttpClient::CreateFunction load();

    const QStringList m_folders;
    QMutex m_mutex;
    bool m_tried = false;
    HttpClient::CreateFunction m_create = nullptr;
    QLibrary m_library;
};
