#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running Vantrel per user's data folder. The first start listens on a local socket that
// only this user can reach; a later start finds it, asks it to show its panel and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name for the program's data folder: in the user's runtime folder when there is
    // one, named after the folder so that separate homes (and tests) never meet.
    static QString serverNameFor(const QString& dataFolder);

    // When another instance listens, asks it to show its panel and answers true.
    bool notifyRunningInstance();
    // Starts listening; a socket left behind by an instance that died is replaced.
    bool listen();

signals:
    // Another start of the program asked for the panel.
    void reopenRequested();

private:
    void acceptConnections();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
