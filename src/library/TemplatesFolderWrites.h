#pragma once

#include <QObject>

// Says when the program itself has written a template into the Templates folder, so that an
// open template library shows it without being asked to reload. Changes made to the folder by
// other programs are not watched for.
class TemplatesFolderWrites : public QObject {
    Q_OBJECT
public:
    static TemplatesFolderWrites& shared();

signals:
    // Emitted in the thread that wrote, once the file is complete in the folder.
    void templateSaved();
};
