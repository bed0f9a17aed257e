// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Keyset.h"

#include <algorithm>

void Keyset::append(std::int64_t rowid, std::string_view name)
{
    m_rowids.push_back(rowid);
    m_bytes.append(name);
    m_ends.push_back(m_bytes.size());
    ++m_revision;
}

void Keyset::insert(std::int64_t rowid, std::string_view name)
{
    // A new rowid is one past the largest, unless the largest possible is
    // taken and SQLite picked a free one below it.
    const auto at = m_rowids.empty() || rowid > m_rowids.back()
                        ? m_rowids.end()
                        : std::upper_bound(m_rowids.begin(), m_rowids.end(), rowid);
    const std::size_t position = std::size_t(at - m_rowids.begin());
    if (position == m_rowids.size()) {
        append(rowid, name);
        return;
    }
    const std::size_t begin = start(position);
    m_rowids.insert(at, rowid);
    m_bytes.insert(begin, name);
    m_ends.insert(m_ends.begin() + std::ptrdiff_t(position), begin + name.size());
    moveEnds(position + 1, std::int64_t(name.size()));
    ++m_revision;
}

void Keyset::erase(std::int64_t position)
{
    const auto at = std::size_t(position);
    const std::size_t begin = start(at);
    const std::size_t length = m_ends[at] - begin;
    m_rowids.erase(m_rowids.begin() + std::ptrdiff_t(at));
    m_bytes.erase(begin, length);
    m_ends.erase(m_ends.begin() + std::ptrdiff_t(at));
    moveEnds(at, -std::int64_t(length));
    ++m_revision;
}

void Keyset::rename(std::int64_t position, std::string_view name)
{
    const auto at = std::size_t(position);
    const std::size_t begin = start(at);
    const std::size_t length = m_ends[at] - begin;
    m_bytes.replace(begin, length, name);
    moveEnds(at, std::int64_t(name.size()) - std::int64_t(length));
    ++m_revision;
}

void Keyset::replace(Keyset &&fresh)
{
    m_rowids = std::move(fresh.m_rowids);
    m_ends = std::move(fresh.m_ends);
    m_bytes = std::move(fresh.m_bytes);
    ++m_revision;
}

void Keyset::reserveLike(const Keyset &other)
{
    m_rowids.reserve(other.m_rowids.size());
    m_ends.reserve(other.m_ends.size());
    m_bytes.reserve(other.m_bytes.size());
}

void Keyset::moveEnds(std::size_t from, std::int64_t by)
{
    for (auto end = m_ends.begin() + std::ptrdiff_t(from); end != m_ends.end(); ++end)
        *end = std::uint64_t(std::int64_t(*end) + by);
}
