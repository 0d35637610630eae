#pragma once

#include "model/document/DocumentEnums.h"
#include "model/document/JsonResult.h"

#include <QString>
#include <QUuid>

class JsonWriter;
class JsonNode;

// A comparison with the interpretation text shown when it holds ("" for none). The id only
// tells rows of an editor apart: it is never written, every reading makes a new one, and
// equality ignores it, so the same threshold read twice compares equal.
struct NumericThreshold {
    QUuid id = QUuid::createUuid();
    NumericOperator op = NumericOperator::equalTo;
    double value = 0;
    QString label;

    static JsonResult<NumericThreshold> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    friend bool operator==(const NumericThreshold& a, const NumericThreshold& b);
};
