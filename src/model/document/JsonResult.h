#pragma once

#include "model/document/JsonError.h"

#include <utility>
#include <variant>

// A value read from or written to JSON, or the error that stopped it. Failures travel as
// values: nothing is thrown through Qt code.
template <typename T>
class JsonResult {
public:
    JsonResult(T value)
        : m_state(std::move(value))
    {
    }
    JsonResult(JsonError error)
        : m_state(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    const T& value() const& { return std::get<T>(m_state); }
    T value() && { return std::get<T>(std::move(m_state)); }
    const JsonError& error() const { return std::get<JsonError>(m_state); }

private:
    std::variant<T, JsonError> m_state;
};
