#pragma once

#include <QObject>
#include <QString>

class LocalSocketServer;

// One running Vantrel per user's data folder. A start takes an exclusive lock on a file beside
// the socket and holds it for the life of the process; only the holder listens on the local
// socket (which only this user can reach). A start that finds the lock taken asks the holder
// to show its panel and ends. Taking the lock is one step, so two starts at the same moment
// never both become the running one.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name for the program's data folder: in the user's runtime folder when there is
    // one, named after the folder so that separate homes (and tests) never meet.
    static QString serverNameFor(const QString& dataFolder);

    // True when this process is now the running one: it holds the lock and listens. False when
    // another one runs; that one has been asked to show its panel.
    bool claim();

signals:
    // Another start of the program asked for the panel.
    void reopenRequested();

private:
    enum class Lock {
        taken,
        heldElsewhere,
        // No lock file could be had; the socket alone has to decide.
        unavailable,
    };

    Lock takeLock();
    void askRunningInstance();
    void listen();
    bool notifyRunningInstance();

    QString m_serverName;
    LocalSocketServer* m_server = nullptr;
    int m_lockFile = -1;
};
