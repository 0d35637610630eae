#pragma once

#include <memory>
#include <optional>

// A std::optional that keeps its value on the heap: one pointer when absent, for large
// values most holders go without. Copies are deep, as those of std::optional, so a copy
// never sees an edit made through another.
template <typename T>
class OutOfLineOptional {
public:
    OutOfLineOptional() = default;
    OutOfLineOptional(std::nullopt_t) { }
    OutOfLineOptional(const T& value)
        : m_value(std::make_unique<T>(value))
    {
    }
    OutOfLineOptional(T&& value)
        : m_value(std::make_unique<T>(std::move(value)))
    {
    }
    OutOfLineOptional(const std::optional<T>& value)
        : m_value(value ? std::make_unique<T>(*value) : nullptr)
    {
    }
    OutOfLineOptional(std::optional<T>&& value)
        : m_value(value ? std::make_unique<T>(std::move(*value)) : nullptr)
    {
    }
    OutOfLineOptional(const OutOfLineOptional& other)
        : OutOfLineOptional(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr)
    {
    }
    OutOfLineOptional(OutOfLineOptional&&) noexcept = default;
    OutOfLineOptional& operator=(const OutOfLineOptional& other)
    {
        if (this != &other)
            m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    OutOfLineOptional& operator=(OutOfLineOptional&&) noexcept = default;

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return m_value.get(); }
    const T* operator->() const { return m_value.get(); }
    T value_or(const T& fallback) const { return m_value ? *m_value : fallback; }
    void reset() { m_value.reset(); }

    operator std::optional<T>() const
    {
        if (!m_value)
            return std::nullopt;
        return *m_value;
    }

    friend bool operator==(const OutOfLineOptional& a, const OutOfLineOptional& b)
    {
        return a.has_value() == b.has_value() && (!a.m_value || *a.m_value == *b.m_value);
    }
    friend bool operator==(const OutOfLineOptional& a, const T& b) { return a.m_value && *a.m_value == b; }
    // Spelled out: std::optional's own template would otherwise win and call two absent values unequal.
    friend bool operator==(const OutOfLineOptional& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!b || *a.m_value == *b);
    }

private:
    explicit OutOfLineOptional(std::unique_ptr<T> value)
        : m_value(std::move(value))
    {
    }

    std::unique_ptr<T> m_value;
};
