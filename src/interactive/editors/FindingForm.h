#pragma once

#include "model/document/InteractiveFinding.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The working copy that the finding form edits, apart from its widgets. Each answer kind keeps
// its own values side by side (attempts and failure types, the failing answer, the thresholds),
// so switching the kind and back restores what was entered; `inputType` is the kind exactly as
// it will be saved and is rebuilt from them after every edit of the kind's values.
struct FindingForm {
    // One category row of the finding's implications. A row carries no weight: every saved
    // implication weighs 1.
    struct ImplicationRow {
        QUuid id = QUuid::createUuid();
        // One of the offered categories, or customCategory for the text in customCategoryText.
        QString category;
        QString customCategoryText;
        InteractiveSideRule rule = InteractiveSideRule::sameSide;

        bool operator==(const ImplicationRow& other) const = default;
    };

    // The indices of the type picker.
    enum InputIndex { sideSelectIndex = 0, gradedBySideIndex = 1, yesNoIndex = 2, numericIndex = 3 };
    // yesNoFailsOn: either answer flags the finding.
    static constexpr int anyAnswer = -1;
    static const QString customCategory;

    QStringList availableCategories;
    QString testName;
    QString findingDescription;
    QString rationale;
    QList<ImplicationRow> implicationRows;
    bool isCritical = false;
    InteractiveFindingInput inputType;
    int selectedInputTypeIndex = sideSelectIndex;
    qint64 maxAttempts = 10;
    QList<GradedFailureType> failureTypes;
    // -1 any answer, 1 yes, 0 no.
    int yesNoFailsOn = anyAnswer;
    QList<NumericThreshold> numericThresholds;
    // The text each threshold's value field shows, as typed, by threshold id.
    QHash<QUuid, QString> thresholdStrings;
    bool reverseScore = false;
    QMap<QString, GradedResponseInfo> gradedResponses;
    std::optional<InteractiveImageSize> imageSize;
    std::optional<ImageAspectRatio> imageAspectRatio;

    // The form of a new finding (none) or of one to edit; `availableCategories` are the
    // categories the rows offer, matched exactly when the finding's implications are read.
    static FindingForm seeded(const std::optional<InteractiveFinding>& finding, const QStringList& availableCategories);
    // The one failure type a graded finding starts with.
    static QList<GradedFailureType> defaultFailureTypes();

    // Sets inputType from the kind at `index` and that kind's current values; any index other
    // than 1 to 3 gives side select.
    void applyInputType(int index);
    // The same for the kind the picker shows, after an edit of that kind's values.
    void rebuildInputType() { applyInputType(selectedInputTypeIndex); }
    // The picker index of the kind inputType holds.
    int heldInputTypeIndex() const;

    void setMaxAttempts(qint64 attempts);
    void setYesNoFailsOn(int failsOn);
    void setFailureTypeLabel(qsizetype position, const QString& label);
    void setFailureTypeWeight(qsizetype position, qint64 weight);
    void removeFailureType(qsizetype position);
    // Appends "Type N" of weight 1 under a new id, N being the new count.
    void addFailureType();

    // The value field's text: the text typed, else the value in the shortest form.
    QString thresholdText(const QUuid& id) const;
    // Keeps the text as typed; the threshold takes its number only when the whole text is one.
    void setThresholdText(const QUuid& id, const QString& text);
    // Whether the value field's text is the threshold's number, that is, reads as a number.
    bool thresholdTextIsUsed(const QUuid& id) const;
    void setThresholdOperator(const QUuid& id, NumericOperator op);
    void removeThreshold(const QUuid& id);
    // Appends "at least 1" (greaterThanOrEqual, 1.0, no label) with the text "1".
    void addThreshold();

    // A row of the first offered category (or a custom one when none is offered), same side.
    void addImplicationRow();
    void removeImplicationRow(const QUuid& id);

    // The grades the current kind lists, in order: "L", "R", "selected"; per failure type its
    // id, id|L and id|R, then "L", "R"; "yes", "no"; "0" to "5".
    QStringList gradedResponseKeys() const;
    // A text for the grade, kept beside its picture; an empty text removes a response that has
    // no picture and keeps only the picture of one that has.
    void setResponseText(const QString& text, const QString& grade);
    // The picture alone: the grade's earlier text goes with its earlier response.
    void setResponseImage(const QString& imagePath, const QString& grade);
    void clearResponse(const QString& grade);
    // Whether any response, listed or not, points at a picture.
    bool hasResponseImage() const;

    // A test name that is not blank, and for a graded kind failure types that all have a label.
    bool canSave() const;
    // The finding to hand over under `id`: texts trimmed of blanks, every implication of weight
    // 1, a rationale only when it is not blank, responses without embedded images and none at
    // all when the map is empty, always included in the output and with no category of its own.
    InteractiveFinding built(const QString& id) const;
};
