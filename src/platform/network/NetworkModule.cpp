#include "platform/network/NetworkModule.h"

#include "NetworkModuleLocation.h"
#include "platform/network/UnavailableHttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

NetworkModule::NetworkModule(QStringList folders) : m_folders(std::move(folders)) {}

NetworkModule& NetworkModule::program()
{
    // The folder list is worked out on the first call and then fixed. Without an application
    // folder it stays empty, so each client is the unavailable one.
    static NetworkModule module([] {
        const QString programFolder = QCoreApplication::applicationDirPath();
        if (programFolder.isEmpty())
            return QStringList();
        const QString installed = QDir(programFolder).filePath(QStringLiteral(VANTREL_NETWORK_MODULE_INSTALLED));
        return QStringList{programFolder, QDir::cleanPath(installed)};
    }());
    return module;
}

std::unique_ptr<HttpClient> NetworkModule::createClient()
{
    if (const HttpClient::CreateFunction create = load()) {
        // The module returns null for an interface version it does not support, which also leads
        // to the fallback.
        if (HttpClient* client = create(HttpClient::interfaceVersion))
            return std::unique_ptr<HttpClient>(client);
    }
    return std::make_unique<UnavailableHttpClient>();
}

// Tried once: a module that failed to load stays failed for the run.
HttpClient::CreateFunction NetworkModule::load()
{
    QMutexLocker lock(&m_mutex);
    // Marked as tried before the search, so later calls return the stored function, or null after
    // a failure.
    if (std::exchange(m_tried, true))
        return m_create;
    for (const QString& folder : m_folders) {
        // A relative folder would depend on the current working directory.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = QDir(folder).filePath(QStringLiteral(VANTREL_NETWORK_MODULE_FILE));
        if (!QFileInfo(path).isFile())
            continue;
        m_library.setFileName(path);
        if (!m_library.load()) {
            qWarning("The network module could not be loaded: %s", qPrintable(m_library.errorString()));
            continue;
        }
        m_create = reinterpret_cast<HttpClient::CreateFunction>(m_library.resolve(HttpClient::createFunctionName));
        if (m_create)
            return m_create;
        // A library without the entry point is released before the next folder is tried.
        m_library.unload();
    }
    return nullptr;
}
