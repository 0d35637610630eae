#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The form every text takes before a report keeps it: the user's home folder written as "~",
// because its path usually holds the login name and reports never carry who the user is; then
// cut to ReportLimits::maximumValueLength characters.
class ReportText {
public:
    // The home folder of the running process, as the environment names it now.
    ReportText();
    explicit ReportText(const QString& homeFolder);

    QString clean(const QString& text) const;
    // Every string inside the value, however deeply it sits in lists and maps.
    QVariant clean(const QVariant& value) const;
    QVariantMap clean(const QVariantMap& values) const;

private:
    QString masked(QString text) const;

    // The home folder as named and, when a link leads there, where it really lies; longest first.
    QStringList m_homes;
};
