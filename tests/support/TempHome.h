#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points HOME and the XDG folders at a fresh temporary folder for the life of the object,
// so a test never touches the files of the user running it.
class TempHome {
public:
    TempHome();
    ~TempHome();

    QString path() const;
    QString dataHome() const;
    QString configHome() const;
    // An absolute path inside the temporary folder.
    QString filePath(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[4];
};
