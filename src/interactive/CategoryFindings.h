#pragma once

#include "model/document/InteractiveFinding.h"

#include <QList>
#include <QString>

// The findings listed under one category heading: those whose first implication names it,
// or, under the empty category, those that fit under no heading.
struct CategoryFindings {
    QString category;
    QList<InteractiveFinding> findings;

    bool operator==(const CategoryFindings& other) const = default;
};
