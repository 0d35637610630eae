#pragma once

#include "app/ExclusiveLock.h"

#include <QObject>
#include <QString>

class LocalSocketServer;

// One running Vantrel per panels file. A start takes an exclusive lock on a file beside the
// socket, and one on the folder of the panels file itself, and holds both for the life of the
// process; only the holder listens on the local socket (which only this user can reach). A start
// that finds the first lock taken asks the holder to show its panel and ends. The second lock
// catches a Vantrel of another session on the same panels file (another desktop login, `sudo -u`,
// a remote login), whose runtime folder and so whose socket this start cannot see. It is on the
// folder, not on a file in it, so that nothing lying in the folder under any name can keep it
// from being taken. Taking a lock is one step, so two starts at the same moment never both become
// the running one.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This process is the running one: it holds the locks and listens.
        running,
        // Another one runs in this session and has been asked to show its panel.
        handedOver,
        // A Vantrel this start cannot reach holds the panels file.
        panelsFileInUse,
        // The panels folder's lock could not be asked for (panelsLockFailure says why), so
        // another Vantrel may hold the panels file.
        panelsFileUnchecked,
    };

    // Without a panels folder only the socket and the lock beside it decide.
    explicit SingleInstance(const QString& serverName, const QString& panelsFolder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name for the program's data folder: in the user's runtime folder when there is
    // one, named after the folder so that separate homes (and tests) never meet.
    static QString serverNameFor(const QString& dataFolder);

    // Makes the panels folder when there is none, and touches nothing in it.
    Claim claim();
    // The system's words for why the panels folder's lock could not be asked for.
    QString panelsLockFailure() const { return m_panelsLock.failure(); }

signals:
    // Another start of the program asked for the panel.
    void reopenRequested();

private:
    ExclusiveLock::State takePanelsLock();
    bool askRunningInstance();
    void listen();
    bool notifyRunningInstance();

    QString m_serverName;
    QString m_panelsFolder;
    LocalSocketServer* m_server = nullptr;
    ExclusiveLock m_sessionLock;
    ExclusiveLock m_panelsLock;
};
