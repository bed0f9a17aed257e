// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Text.h"

#include <stdexcept>
#include <string>

// A failure the user is told about; what() is the whole message in English,
// text() the message to show in the user's language. The store throws it, and
// so does anything else that reads or makes a phone book; start-up and the
// windows show it.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(Text message) : std::runtime_error(message.english()), m_text(std::move(message)) { }
    // A message that has no translation yet: shown in English in every language.
    explicit StoreError(const std::string &english) : StoreError(Text::verbatim(english)) { }

    const Text &text() const { return m_text; }

private:
    Text m_text;
};

// Ends every message about a file that was refused and not changed.
inline Text leftAsItIs()
{
    return text("StoreError", "It was left as it is.");
}
