/*
 * Reads and writes the whole definition of an interactive panel, and picks the findings out of its
 * rows. Reading settles the older layouts first, in readItems and readThresholds, which share the
 * caller's JsonReader so that their failures fail the specification too. The remaining keys are
 * optional, and those without an optional field get a default. Writing uses the current keys only
 * and leaves out some values that equal their defaults, so the defaults in both directions must
 * agree.
 */
#include "model/document/InteractivePanelSpec.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

namespace {

// Older files list bare findings, and findingFromJson makes a row of each, so the rest of the code
// meets rows only.
QList<PanelItem> readItems(JsonReader& reader)
{
    if (reader.hasValue("items"_L1))
        return reader.list("items"_L1, &PanelItem::fromJson);
    return reader.list("findings"_L1, &PanelItem::findingFromJson);
}

// The keys of one threshold setting from newest to oldest: a list, one threshold object, and a
// bare count.
struct ThresholdKeys {
    QLatin1StringView list;
    QLatin1StringView single;
    QLatin1StringView count;
};

// The first key with a value decides, even when its list is empty: an empty "criticalThresholds"
// beside a "criticalFailThreshold" of 3 gives no thresholds.
QList<NumericThreshold> readThresholds(JsonReader& reader, const ThresholdKeys& keys)
{
    if (reader.hasValue(keys.list))
        return reader.list(keys.list, &NumericThreshold::fromJson);
    if (reader.hasValue(keys.single))
        return {reader.object(keys.single, &NumericThreshold::fromJson)};
    // A count means "this many or more": 3 becomes the single threshold "at least 3.0".
    if (const std::optional<qint64> count = reader.optionalInteger(keys.count)) {
        NumericThreshold threshold;
        threshold.op = NumericOperator::greaterThanOrEqual;
        threshold.value = double(*count);
        return {threshold};
    }
    return {};
}

} // namespace

// Returns copies, so changing them leaves the rows as they are. Rows of other kinds are skipped,
// so an index in the result need not match one in `items`.
QList<InteractiveFinding> InteractivePanelSpec::findings() const
{
    QList<InteractiveFinding> result;
    for (const PanelItem& item : items) {
        if (const auto* finding = std::get_if<InteractiveFinding>(&item.row))
            result.append(*finding);
    }
    return result;
}

JsonResult<InteractivePanelSpec> InteractivePanelSpec::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    InteractivePanelSpec spec;
    spec.items = readItems(reader);
    spec.categoryOrder = reader.optionalStringList("categoryOrder"_L1);
    spec.displayBars = reader.optionalList("displayBars"_L1, &DisplayBarSpec::fromJson);
    spec.criticalThresholds =
        readThresholds(reader, {"criticalThresholds"_L1, "criticalThreshold"_L1, "criticalFailThreshold"_L1});
    spec.totalThresholds = readThresholds(reader, {"totalThresholds"_L1, "totalThreshold"_L1, "totalFailThreshold"_L1});
    // Unlike the bars above, absent category thresholds mean the same as an empty list, so the two
    // are merged here.
    spec.categoryThresholds =
        reader.optionalList("categoryThresholds"_L1, &CategoryThreshold::fromJson).value_or(QList<CategoryThreshold>{});
    spec.attributionText = reader.optionalString("attributionText"_L1);
    spec.referenceImagePath = reader.optionalString("referenceImagePath"_L1);
    spec.referenceImageData = reader.optionalString("referenceImageData"_L1);
    // The only one of these switches that is on when its key is absent.
    spec.displayVisualSummary = reader.optionalBoolean("displayVisualSummary"_L1).value_or(true);
    spec.hideValues = reader.optionalBoolean("hideValues"_L1).value_or(false);
    spec.includeDescription = reader.optionalBoolean("includeDescription"_L1).value_or(false);
    spec.includeRationaleInReview = reader.optionalBoolean("includeRationaleInReview"_L1).value_or(false);
    spec.reviewPrefix = reader.optionalString("reviewPrefix"_L1);
    spec.reviewSuffix = reader.optionalString("reviewSuffix"_L1);
    return reader.result(std::move(spec));
}

void InteractivePanelSpec::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.arrayMember("items"_L1, items);
    writer.optionalMember("categoryOrder"_L1, categoryOrder);
    // Written even when empty, because an empty list of bars differs from an absent one, which
    // stands for one bar per category.
    if (displayBars)
        writer.arrayMember("displayBars"_L1, *displayBars);
    // Empty threshold lists are left out. They read back as empty, since the older keys are not
    // written either.
    if (!criticalThresholds.isEmpty())
        writer.arrayMember("criticalThresholds"_L1, criticalThresholds);
    if (!totalThresholds.isEmpty())
        writer.arrayMember("totalThresholds"_L1, totalThresholds);
    if (!categoryThresholds.isEmpty())
        writer.arrayMember("categoryThresholds"_L1, categoryThresholds);
    writer.optionalMember("attributionText"_L1, attributionText);
    writer.optionalMember("referenceImagePath"_L1, referenceImagePath);
    writer.optionalMember("referenceImageData"_L1, referenceImageData);
    writer.member("displayVisualSummary"_L1, displayVisualSummary);
    writer.member("hideValues"_L1, hideValues);
    // This switch and the next are written only when on, which matches the false they get on
    // reading when absent.
    if (includeDescription)
        writer.member("includeDescription"_L1, true);
    if (includeRationaleInReview)
        writer.member("includeRationaleInReview"_L1, true);
    writer.optionalMember("reviewPrefix"_L1, reviewPrefix);
    writer.optionalMember("reviewSuffix"_L1, reviewSuffix);
    writer.endObject();
}
