#pragma once

#include "model/document/DocumentEnums.h"
#include "model/document/JsonResult.h"

#include <QString>
#include <QUuid>

class JsonWriter;
class JsonNode;

// An interpretation threshold of one category, tested on the number of its flagged findings.
// Like NumericThreshold, its id is never written, new on every reading and not compared.
struct CategoryThreshold {
    QUuid id = QUuid::createUuid();
    QString category;
    NumericOperator op = NumericOperator::equalTo;
    double value = 0;
    QString label;

    static JsonResult<CategoryThreshold> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    friend bool operator==(const CategoryThreshold& a, const CategoryThreshold& b);
};
