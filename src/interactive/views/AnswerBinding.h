#pragma once

#include <functional>
#include <optional>

// Read and write access to one finding's entry in one of the view model's answer stores;
// writing none removes the entry. The rows keep no answer of their own.
template <typename T>
struct AnswerBinding {
    std::function<std::optional<T>()> get;
    std::function<void(std::optional<T>)> set;
};
