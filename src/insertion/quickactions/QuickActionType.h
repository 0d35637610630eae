#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The closed catalogue of what a quick-action slot can hold: its stored name, the label shown
// in the picker and tooltips, the symbol drawn on the slot, the text it inserts and the picker
// section it is offered in.
class QuickActionType {
public:
    // In catalogue order; the order is part of the stored form's meaning (allCases, sections).
    enum Value : quint8 {
        date, dateShort, dateLong, time, time24h, day, month, year, dateTime,
        newLine, tab, space, comma, fullStop, colon, semicolon, dash, openBracket, closeBracket,
        forwardSlash, plus, equals, hash, at,
        left, right, bilateral, separator, doubleSeparator, bullet, numberDot,
        undo, custom1, custom2, custom3, none, imageStamp, openFile
    };

    // One group of kinds in the picker, in display order.
    struct Section {
        QString title;
        QList<QuickActionType> members;
    };

    constexpr QuickActionType(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The kind whose raw value is exactly `rawValue` (case-sensitive); none for any other text.
    static std::optional<QuickActionType> fromRawValue(const QString& rawValue);
    static const QList<QuickActionType>& allCases();
    static const QList<Section>& pickerSections();

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString label() const;
    QString iconName() const;
    // The text to insert at `moment`; dates and times in the user's current locale and time zone.
    QString insertedText(const QDateTime& moment) const;

    bool isCustomText() const;
    // Image and open-file kinds: they act on the slot's stored file path.
    bool usesFile() const;

private:
    Value m_value;
};
