// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The records of "TelInfo" in the cursor's order, each as its rowid and its
// name: as the last read of the table found them, and as the cursor's own
// writes have changed them since. The names lie end to end in one buffer, so
// that a large book costs little more than its names' bytes and two numbers a
// record; the name list reads them from here and keeps no copies of its own.
class Keyset
{
public:
    std::int64_t size() const { return static_cast<std::int64_t>(m_rowids.size()); }
    std::int64_t rowid(std::int64_t position) const { return m_rowids[std::size_t(position)]; }
    std::string_view name(std::int64_t position) const
    {
        const std::size_t begin = start(std::size_t(position));
        return std::string_view(m_bytes).substr(begin, m_ends[std::size_t(position)] - begin);
    }

    // Grows with every change, so that a reader can tell whether the keyset
    // is still as it last saw it.
    std::uint64_t revision() const { return m_revision; }

    // For reading a table in rowid order: adds a record after the last.
    void append(std::int64_t rowid, std::string_view name);
    // Puts a record where its rowid belongs.
    void insert(std::int64_t rowid, std::string_view name);
    void erase(std::int64_t position);
    void rename(std::int64_t position, std::string_view name);
    // Takes the records of a keyset read anew.
    void replace(Keyset &&fresh);
    // Makes room for as many records and name bytes as other holds: a table
    // seldom changes size much between two reads.
    void reserveLike(const Keyset &other);

private:
    std::size_t start(std::size_t position) const { return position == 0 ? 0 : m_ends[position - 1]; }
    void moveEnds(std::size_t from, std::int64_t by);

    std::vector<std::int64_t> m_rowids;
    // Where each record's name ends in m_bytes; the next one starts there.
    std::vector<std::uint64_t> m_ends;
    std::string m_bytes;
    std::uint64_t m_revision = 0;
};
