#pragma once

#include "model/document/JsonResult.h"
#include "model/document/JsonWriter.h"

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
// The value written by a document type, read back as JSON.
template <typename T>
QJsonValue writtenJson(const T& value)
{
    const JsonResult<QByteArray> text = JsonWriter::textOf(value);
    return text.ok() ? QJsonValue(QJsonDocument::fromJson("[" + text.value() + "]").array().at(0)) : QJsonValue();
}
// A test name made of the file name.
std::string documentFixtureName(const testing::TestParamInfo<DocumentFixture>& info);
// The JSON file under tests/model/data/.
QJsonValue testDataJson(const QString& relativePath);

void PrintTo(const DocumentFixture& fixture, std::ostream* out);
void PrintTo(const QJsonValue& value, std::ostream* out);
void PrintTo(const QJsonObject& value, std::ostream* out);
void PrintTo(const QString& value, std::ostream* out);

// Checks a fixture's outcome: the error, or the written form; then that the written text
// reads back and writes again to the same bytes (and, for types with equality, reads back
// as an equal value).
template <typename T>
void expectFixtureOutcome(const DocumentFixture& fixture, const JsonResult<T>& read)
{
    if (fixture.expectsError()) {
        ASSERT_FALSE(read.ok()) << "read although it should fail";
        EXPECT_EQ(read.error().description(), fixture.expectedError());
        return;
    }
    ASSERT_TRUE(read.ok()) << read.error().description().toStdString();
    const JsonResult<QByteArray> written = JsonWriter::textOf(read.value());
    ASSERT_TRUE(written.ok()) << written.error().description().toStdString();
    EXPECT_EQ(writtenJson(read.value()), fixture.expectedOutput());
    const JsonResult<T> reread = T::fromJson(writtenJson(read.value()));
    ASSERT_TRUE(reread.ok()) << reread.error().description().toStdString();
    EXPECT_EQ(JsonWriter::textOf(reread.value()).value(), written.value());
    if constexpr (std::equality_comparable<T>) {
        EXPECT_TRUE(reread.value() == read.value());
    }
}
