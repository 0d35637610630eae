#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The names of the template files of one run that keeps every panel it saves, such as the
// export of all panels: a title whose name the run gave already gets the first free of " 2",
// " 3", … before its ".vtp". Names alike but for letter case count as the same name, as a file
// system that ignores case (a FAT stick holding the data folder) keeps them as one file.
class TemplateFileNames {
public:
    // A name for `title` that this run has not given before.
    QString take(const QString& title);

private:
    // Case-folded, as all keys here.
    QSet<QString> m_given;
    // For each title's own name, the number last given to a title of that name: the numbers
    // below it are given already, so many panels of one title do not try them all again.
    QHash<QString, int> m_lastNumbers;
};
