#pragma once

#include <QByteArray>
#include <QString>

// A file that arrives piece by piece, such as a download, and never takes the place of a file
// already in its folder. The pieces go to a hidden file of its own in that folder; once complete,
// the file takes the first free one of "name.ext", "name (1).ext", "name (2).ext", … without
// replacing anything, also a file that appeared there meanwhile. A file that is not kept is
// removed when the object goes, so nothing is left under any of those names.
class DownloadFile {
public:
    DownloadFile(QString folder, QString name);
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Makes the folder when it is missing.
    bool open();
    bool write(const QByteArray& data);
    qint64 size() const { return m_size; }
    // Flushes the file to the disk and gives it its name; the path it now has, or empty when it
    // could not be kept (it is then removed).
    QString keep();
    // Removes what was written; nothing is kept.
    void discard();
    // Why the last step failed, in the system's words.
    QString errorString() const { return m_error; }

    // The name with " (number)" before its last extension; the name itself for 0.
    static QString numberedName(const QString& name, int number);

private:
    bool takeName(const QString& path);
    bool fail();

    const QString m_folder;
    const QString m_name;
    QString m_partialPath;
    int m_file = -1;
    qint64 m_size = 0;
    QString m_error;
};
