// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A message for the user, kept as its English wording with %1, %2 ... where
// its arguments go, so that the windows can show it in the user's language:
// the store knows no translations, it only marks its texts for them.
class Text
{
public:
    // Gives the wording of source in the user's language; context is the
    // group the texts are translated in.
    using Translate = std::function<std::string(const char *context, const char *source)>;

    // A file name, a number or the system's own words: shown as they are.
    static Text verbatim(std::string text);

    // This text with the next %n taking argument.
    Text arg(Text argument) const;
    Text arg(std::string verbatim) const { return arg(Text::verbatim(std::move(verbatim))); }

    // The English message, and the message as translate gives it. Each %n
    // takes the n-th argument; a further text is appended after a space.
    std::string english() const;
    std::string render(const Translate &translate) const;

    // Another sentence, to follow this one.
    Text &operator+=(Text sentence);
    // Another line, below this text.
    Text &addLine(Text line);

private:
    friend Text text(const char *context, const char *source);
    Text() = default;

    const char *m_context = nullptr; // null for verbatim text
    std::string m_source;
    std::vector<Text> m_arguments;
    std::vector<Text> m_following;
    char m_separator = ' '; // between the text this follows and this one
};

// A text to translate. The translation tools read every call of it, so both
// context and source are string literals.
Text text(const char *context, const char *source);

// A text with a count in it: the wording for one of a thing when n is 1, else
// the one for n of them, with n as its %1.
Text counted(std::int64_t n, const Text &one, const Text &many);
