// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Text.h"

Text text(const char *context, const char *source)
{
    Text made;
    made.m_context = context;
    made.m_source = source;
    return made;
}

Text Text::verbatim(std::string text)
{
    Text made;
    made.m_source = std::move(text);
    return made;
}

std::string Text::english() const
{
    return render([](const char *, const char *source) { return std::string(source); });
}

std::string Text::render(const Translate &translate) const
{
    std::string out;
    if (!m_context) {
        out = m_source;
    } else {
        const std::string wording = translate(m_context, m_source.c_str());
        // Each %n is replaced once, from the wording alone: an argument that
        // holds a "%2" of its own stays as it is.
        for (std::size_t i = 0; i < wording.size(); ++i) {
            const char next = i + 1 < wording.size() ? wording[i + 1] : '\0';
            if (wording[i] == '%' && next >= '1' && next <= '9'
                && static_cast<std::size_t>(next - '1') < m_arguments.size()) {
                out += m_arguments[static_cast<std::size_t>(next - '1')].render(translate);
                ++i;
            } else {
                out += wording[i];
            }
        }
    }
    for (const Text &sentence : m_following)
        out += sentence.m_separator + sentence.render(translate);
    return out;
}

Text Text::arg(Text argument) const
{
    Text with = *this;
    with.m_arguments.push_back(std::move(argument));
    return with;
}

Text &Text::operator+=(Text sentence)
{
    m_following.push_back(std::move(sentence));
    return *this;
}

Text &Text::addLine(Text line)
{
    line.m_separator = '\n';
    return *this += std::move(line);
}

Text counted(std::int64_t n, const Text &one, const Text &many)
{
    return n == 1 ? one : many.arg(std::to_string(n));
}
