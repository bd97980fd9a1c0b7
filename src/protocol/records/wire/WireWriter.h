#pragma once

#include "protocol/records/wire/WireError.h"
#include "protocol/records/wire/WireFields.h"

#include <glm/vec2.hpp>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace morvale
{

/// Writes a message body in the wire's big-endian form into a growing buffer. A record's `Fields` list drives it:
/// `a_wire(requestId, Arr32(entitiesId))` puts the fields in that order, with no padding. A text or an array that its
/// count cannot express throws `WireError` (`TooLong`); the caller hands on nothing of a body that threw.
class WireWriter
{
public:
    /// Writes every field of a record. The field list is shared with the reader, so it takes the record by non-const
    /// reference; writing only reads it.
    template <class T>
    void Write(const T& a_record)
    {
        const_cast<T&>(a_record).Fields(*this);
    }

    template <class... F>
    void operator()(F&&... a_fields)
    {
        (Put(a_fields), ...);
    }

    void PutByte(uint8_t a_byte) { m_bytes.push_back(a_byte); }

    template <WireInteger T>
    void PutInteger(T a_value)
    {
        using Bits = std::make_unsigned_t<T>;
        const Bits bits = static_cast<Bits>(a_value);
        for (int shift = 8 * (static_cast<int>(sizeof(T)) - 1); shift >= 0; shift -= 8)
        {
            m_bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }

    void PutFloat(float a_value) { PutInteger(std::bit_cast<uint32_t>(a_value)); }

    /// 7-bit ASCII goes as it is and every other character as one "?", so the count is that of the bytes sent.
    template <class Count>
    void PutText(const std::string& a_text)
    {
        const std::string sent = ToWireText(a_text);
        PutCount<Count>(sent.size(), "text");
        m_bytes.insert(m_bytes.end(), sent.begin(), sent.end());
    }

    /// The bytes that a text is sent as: a character is a UTF-8 lead byte with the continuation bytes after it.
    static std::string ToWireText(const std::string& a_text);

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }

private:
    template <class Count>
    void PutCount(std::size_t a_count, const char* a_what)
    {
        if (a_count > std::numeric_limits<Count>::max())
        {
            throw WireError(EWireFailure::TooLong, std::string(a_what) + " of " + std::to_string(a_count) +
                                                       " does not fit a " + std::to_string(8 * sizeof(Count)) +
                                                       "-bit count");
        }
        PutInteger(static_cast<Count>(a_count));
    }

    template <class T>
    void Put(T& a_field)
    {
        using V = std::remove_const_t<T>;
        if constexpr (std::is_same_v<V, bool>)
        {
            PutByte(a_field ? 1 : 0);
        }
        else if constexpr (WireInteger<V>)
        {
            PutInteger(a_field);
        }
        else if constexpr (std::is_same_v<V, float>)
        {
            PutFloat(a_field);
        }
        else if constexpr (std::is_same_v<V, glm::vec2>)
        {
            PutFloat(a_field.x);
            PutFloat(a_field.y);
        }
        else if constexpr (IsTextField<V>::value)
        {
            PutTextField(a_field);
        }
        else if constexpr (IsArrayField<V>::value)
        {
            PutArray(a_field);
        }
        else if constexpr (IsFixedField<V>::value)
        {
            for (auto& item : a_field.items)
            {
                Put(item);
            }
        }
        else if constexpr (requires { a_field.Fields(*this); })
        {
            a_field.Fields(*this);
        }
        else
        {
            static_assert(sizeof(V) == 0, "no wire form for this field; wrap a text or an array in Str8, Arr16...");
        }
    }

    template <class Count>
    void PutTextField(TextField<Count>& a_field)
    {
        PutText<Count>(a_field.text);
    }

    template <class Item, class Count>
    void PutArray(ArrayField<Item, Count>& a_field)
    {
        if constexpr (sizeof(Count) == 4)
        {
            // Readers refuse a 32-bit count with its top bit set.
            if (a_field.items.size() > std::numeric_limits<int32_t>::max())
            {
                throw WireError(EWireFailure::TooLong, "array too long for a 32-bit count");
            }
        }
        PutCount<Count>(a_field.items.size(), "array");
        for (auto& item : a_field.items)
        {
            Put(item);
        }
    }

    std::vector<uint8_t> m_bytes;
};

} // namespace morvale
