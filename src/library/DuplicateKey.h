#pragma once

#include "model/document/ButtonTemplate.h"

#include <QStringView>

#include <array>

// The text two templates count as duplicates by: the label, "|" and the output joined, so
// "a|b" + "c" and "a" + "b|c" are the same. It is read where it lies instead of being built: a
// template from a file may hold megabytes, and the Panel Builder filters on every click.
class DuplicateKey {
public:
    // Reads the template's label and output where they lie: their texts must outlive the key.
    explicit DuplicateKey(const ButtonTemplate& buttonTemplate);

    qsizetype size() const;
    bool operator==(const DuplicateKey& other) const;
    friend size_t qHash(const DuplicateKey& key, size_t seed);

private:
    // Copies `length` characters of the joined text, from `from` on, into `into`.
    void copy(qsizetype from, qsizetype length, char16_t* into) const;

    std::array<QStringView, 3> m_parts;
};
