// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the Access reader reports to the conversion, over a pipe: "TelInfo"
// (JetTable.h) or the ReadError, frame by frame.

#include "access_import/JetTable.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace jet::wire {

// The report is a stream of frames: a tag byte, the payload's length (4
// bytes) and the payload.
enum Tag : std::uint8_t {
    Columns = 'C', // u64 declared rows, u32 count, then per column u32 type, string name
    Row = 'R',     // one value per column
    End = 'E',     // all rows sent
    Failure = 'F', // u8 ReadProblem, string detail
};

// Numbers in the byte order of the machine: both ends run on the same one.
class Encoder
{
public:
    void u8(std::uint8_t v) { raw(&v, 1); }
    void u32(std::uint32_t v) { raw(&v, sizeof v); }
    void u64(std::uint64_t v) { raw(&v, sizeof v); }
    void string(std::string_view s)
    {
        u64(s.size());
        raw(s.data(), s.size());
    }
    void value(const Value &v)
    {
        u8(static_cast<std::uint8_t>(v.kind));
        switch (v.kind) {
        case Value::Kind::Null:
            break;
        case Value::Kind::Integer:
            raw(&v.integer, sizeof v.integer);
            break;
        case Value::Kind::Real:
            raw(&v.real, sizeof v.real);
            break;
        case Value::Kind::Text:
        case Value::Kind::Blob:
            string(v.bytes);
            break;
        }
    }
    // Ends the frame begun with the tag, for the next to begin.
    void frame(Tag tag, const Encoder &payload)
    {
        u8(tag);
        u32(static_cast<std::uint32_t>(payload.m_out.size()));
        m_out += payload.m_out;
    }

    const std::string &bytes() const { return m_out; }
    void clear() { m_out.clear(); }

private:
    void raw(const void *data, std::size_t n) { m_out.append(static_cast<const char *>(data), n); }

    std::string m_out;
};

// Reads a payload; anything that does not fit throws the ReadError of a
// reader gone wrong.
class Decoder
{
public:
    explicit Decoder(std::string_view data) : m_data(data) { }

    bool atEnd() const { return m_data.empty(); }
    std::uint8_t u8() { return pod<std::uint8_t>(); }
    std::uint32_t u32() { return pod<std::uint32_t>(); }
    std::uint64_t u64() { return pod<std::uint64_t>(); }
    std::string string()
    {
        const std::uint64_t n = u64();
        if (n > m_data.size())
            fail();
        std::string s(m_data.substr(0, n));
        m_data.remove_prefix(n);
        return s;
    }
    Value value()
    {
        Value v;
        const std::uint8_t kind = u8();
        if (kind > static_cast<std::uint8_t>(Value::Kind::Blob))
            fail();
        v.kind = static_cast<Value::Kind>(kind);
        switch (v.kind) {
        case Value::Kind::Null:
            break;
        case Value::Kind::Integer:
            v.integer = pod<std::int64_t>();
            break;
        case Value::Kind::Real:
            v.real = pod<double>();
            break;
        case Value::Kind::Text:
        case Value::Kind::Blob:
            v.bytes = string();
            break;
        }
        return v;
    }

    // Takes the next whole frame off the front of the stream: false when the
    // stream does not hold one yet.
    static bool nextFrame(std::string_view &stream, Tag &tag, std::string_view &payload)
    {
        constexpr std::size_t Head = 1 + sizeof(std::uint32_t);
        if (stream.size() < Head)
            return false;
        std::uint32_t length = 0;
        std::memcpy(&length, stream.data() + 1, sizeof length);
        if (stream.size() - Head < length)
            return false;
        tag = static_cast<Tag>(stream[0]);
        payload = stream.substr(Head, length);
        stream.remove_prefix(Head + length);
        return true;
    }

    [[noreturn]] static void fail() { throw ReadError{ReadProblem::ReaderFailed, "sent a report that makes no sense"}; }

private:
    template<typename T>
    T pod()
    {
        T v;
        if (sizeof v > m_data.size())
            fail();
        std::memcpy(&v, m_data.data(), sizeof v);
        m_data.remove_prefix(sizeof v);
        return v;
    }

    std::string_view m_data;
};

} // namespace jet::wire
