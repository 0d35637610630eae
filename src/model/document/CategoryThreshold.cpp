/*
 * Converts a category threshold to and from JSON and compares two of them. The operator travels as
 * its raw value, such as ">=".
 */
#include "model/document/CategoryThreshold.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<CategoryThreshold> CategoryThreshold::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    CategoryThreshold threshold;
    threshold.category = reader.string("category"_L1);
    threshold.op = reader.rawValue("op"_L1, numericOperatorFromRawValue);
    threshold.value = reader.number("value"_L1);
    // An absent label becomes an empty one, and write leaves an empty label out, so the two are
    // the same after a round trip.
    threshold.label = reader.optionalString("label"_L1).value_or(QString());
    return reader.result(std::move(threshold));
}

void CategoryThreshold::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("category"_L1, category);
    writer.member("op"_L1, rawValue(op));
    writer.member("value"_L1, value);
    if (!label.isEmpty())
        writer.member("label"_L1, label);
    writer.endObject();
}

bool operator==(const CategoryThreshold& a, const CategoryThreshold& b)
{
    // The value is compared exactly, so a NaN threshold differs even from itself.
    return a.category == b.category && a.op == b.op && a.value == b.value && a.label == b.label;
}
