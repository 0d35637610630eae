#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

// UUIDs as the documents write them: 36 characters, hexadecimal in groups of 8-4-4-4-12
// joined by hyphens. Written in upper case; read in either case and only in that form
// (QUuid would also take braces, which no document holds).
QString uuidText(const QUuid& uuid);
std::optional<QUuid> uuidFromText(QStringView text);
