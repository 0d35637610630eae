#pragma once

#include "platform/permissions/InputPermissions.h"

// Permissions for tests: set by hand; counts the prompts asked for.
class RecordingInputPermissions final : public InputPermissions {
public:
    bool isProcessTrusted(bool prompt = false) override;
    bool isSecureInputEnabled() override;
    std::optional<qint64> secureInputHolder() override;

    void setTrusted(bool trusted) { m_trusted = trusted; }
    // Sets both values together: leaving out the holder clears an earlier one.
    void setSecureInput(bool enabled, std::optional<qint64> holder = std::nullopt);
    int prompts() const { return m_prompts; }

private:
    // Trusted from the start; a test of the refusal calls setTrusted(false) first.
    bool m_trusted = true;
    bool m_secureInput = false;
    std::optional<qint64> m_holder;
    int m_prompts = 0;
};
