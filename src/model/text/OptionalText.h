#pragma once

#include <QString>

#include <optional>

// A text that may be absent, in the space of one QString rather than the 32 bytes of a
// std::optional<QString>: a null QString stands for absence. A present text is therefore
// always held non-null, so an empty text that is there stays there and is written back.
// Only read access is handed out, because an edit through a reference (clear(), for one)
// could turn a present text null and so make it absent.
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(std::nullopt_t) { }
    OptionalText(const QString& text);
    OptionalText(const char* text)
        : OptionalText(QString::fromUtf8(text))
    {
    }
    OptionalText(const std::optional<QString>& text);

    bool has_value() const { return !m_text.isNull(); }
    explicit operator bool() const { return has_value(); }
    const QString& operator*() const { return m_text; }
    const QString* operator->() const { return &m_text; }
    QString value_or(const QString& fallback) const { return has_value() ? m_text : fallback; }
    void reset() { m_text = QString(); }

    operator std::optional<QString>() const;

    friend bool operator==(const OptionalText& a, const OptionalText& b)
    {
        return a.has_value() == b.has_value() && a.m_text == b.m_text;
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) { return !a.has_value(); }
    // Spelled out: std::optional's own template would otherwise win and call two absent texts unequal.
    friend bool operator==(const OptionalText& a, const std::optional<QString>& b) { return a == OptionalText(b); }
    friend bool operator==(const OptionalText& a, const QString& b) { return a.has_value() && a.m_text == b; }
    friend bool operator==(const OptionalText& a, const char* b) { return a.has_value() && a.m_text == QString::fromUtf8(b); }

private:
    QString m_text;
};
