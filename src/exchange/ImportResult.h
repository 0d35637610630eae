#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The outcome of an import: the final ids of the panels it added, in file order, or the
// description of why nothing was added. Failures travel as values: nothing is thrown through
// Qt code.
class ImportResult {
public:
    static ImportResult added(QStringList panelIDs);
    static ImportResult failed(QString description);

    bool ok() const { return !m_error.has_value(); }
    const QStringList& panelIDs() const { return m_panelIDs; }
    // The first added panel's id; empty when none was added or the import failed.
    QString panelID() const { return m_panelIDs.value(0); }
    QString error() const { return m_error.value_or(QString()); }

private:
    QStringList m_panelIDs;
    std::optional<QString> m_error;
};
