#pragma once

#include "model/document/JsonResult.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// One fixture file of tests/model/data/<type>/: the JSON to read under "input" (or raw text
// under "inputText"), and either the written form it must give under "output" or the error
// description it must fail with under "error". Some types check further keys.
struct DocumentFixture {
    QString type;
    QString name;
    QJsonObject document;

    QJsonValue input() const { return document.value(QStringLiteral("input")); }
    bool expectsError() const { return document.contains(QStringLiteral("error")); }
    QString expectedError() const { return document.value(QStringLiteral("error")).toString(); }
    QJsonValue expectedOutput() const { return document.value(QStringLiteral("output")); }
};

// The fixtures of one type, by file name.
std::vector<DocumentFixture> documentFixtures(const QString& type);
// A test name made of the file name.
std::string documentFixtureName(const testing::TestParamInfo<DocumentFixture>& info);
// The JSON file under tests/model/data/.
QJsonValue testDataJson(const QString& relativePath);

void PrintTo(const DocumentFixture& fixture, std::ostream* out);
void PrintTo(const QJsonValue& value, std::ostream* out);
void PrintTo(const QJsonObject& value, std::ostream* out);
void PrintTo(const QString& value, std::ostream* out);

// Checks a fixture's outcome: the error, or the written form; then that the written form
// reads back to the same written form (and, for types with equality, to an equal value).
template <typename T>
void expectFixtureOutcome(const DocumentFixture& fixture, const JsonResult<T>& read)
{
    if (fixture.expectsError()) {
        ASSERT_FALSE(read.ok()) << "read although it should fail";
        EXPECT_EQ(read.error().description(), fixture.expectedError());
        return;
    }
    ASSERT_TRUE(read.ok()) << read.error().description().toStdString();
    const QJsonObject written = read.value().toJson();
    EXPECT_EQ(QJsonValue(written), fixture.expectedOutput());
    const JsonResult<T> reread = T::fromJson(written);
    ASSERT_TRUE(reread.ok()) << reread.error().description().toStdString();
    EXPECT_EQ(reread.value().toJson(), written);
    if constexpr (std::equality_comparable<T>) {
        EXPECT_TRUE(reread.value() == read.value());
    }
}
