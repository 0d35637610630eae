#pragma once

#include "interactive/CategoryFindings.h"

#include <QWidget>

#include <functional>
#include <optional>

// "Clinical Rationale": the panel's findings by category, each with what a positive finding
// implies and the reasoning behind it. Read only.
class ClinicalRationaleSheet : public QWidget {
    Q_OBJECT
public:
    static inline const QString missingRationale = QStringLiteral("Rationale not yet documented.");

    ClinicalRationaleSheet(const std::optional<QString>& description, const QList<CategoryFindings>& findingsByCategory,
                           std::function<void()> onDone, QWidget* parent = nullptr);

    // "Category: ipsilateral" or "…: contralateral" per implication, joined with " · ".
    static QString implicationSummary(const InteractiveFinding& finding);

private:
    QWidget* content(const std::optional<QString>& description, const QList<CategoryFindings>& groups);
};
