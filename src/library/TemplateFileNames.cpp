#include "library/TemplateFileNames.h"

#include "library/TemplatesFolder.h"

QString TemplateFileNames::take(const QString& title)
{
    const QString own = TemplatesFolder::templateFileName(title).toCaseFolded();
    int number = m_lastNumbers.value(own, 1);
    QString name = TemplatesFolder::templateFileName(title, number);
    while (m_given.contains(name.toCaseFolded()))
        name = TemplatesFolder::templateFileName(title, ++number);
    m_lastNumbers.insert(own, number);
    m_given.insert(name.toCaseFolded());
    return name;
}
