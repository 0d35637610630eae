#pragma once

#include "model/document/ButtonTemplate.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Which templates the "Panel Builder" shows, worked out anew on every use.
struct TemplateFilter {
    static const QString allCategories;

    // "All" for every category; none shows nothing.
    std::optional<QString> selectedCategory;
    bool sortAlphabetically = true;
    bool hideDuplicates = true;

    // The chosen category's templates ("All": every category in key order, each keeping its
    // own order), then stably sorted by label, locale-aware and ignoring case, then without
    // the later templates of each "label|output" (DuplicateKey).
    QList<ButtonTemplate> apply(const QMap<QString, QList<ButtonTemplate>>& templates) const;
};
