#pragma once

#include "protocol/records/wire/WireError.h"
#include "protocol/records/wire/WireFields.h"

#include <glm/vec2.hpp>

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace morvale
{

/// The fewest bytes that a value of T takes on the wire: what it takes with every text empty and every array
/// without items. A count is checked against it, so that no packet makes room for more items than it can carry.
template <class T>
std::size_t MinWireSize();

namespace detail
{

/// Walks a field list and adds up the fewest bytes of each field.
struct WireSizer
{
    std::size_t size = 0;

    template <class... F>
    void operator()(F&&... a_fields)
    {
        (Add(a_fields), ...);
    }

    template <class T>
    void Add(T& a_field)
    {
        if constexpr (std::is_same_v<T, bool> || WireInteger<T> || std::is_same_v<T, float> ||
                      std::is_same_v<T, glm::vec2>)
        {
            size += sizeof(T);
        }
        else if constexpr (IsTextField<T>::value || IsArrayField<T>::value)
        {
            size += CountSize(a_field);
        }
        else if constexpr (IsFixedField<T>::value)
        {
            size += FixedSize(a_field);
        }
        else
        {
            a_field.Fields(*this);
        }
    }

    template <class Count>
    static constexpr std::size_t CountSize(const TextField<Count>&)
    {
        return sizeof(Count);
    }

    template <class Item, class Count>
    static constexpr std::size_t CountSize(const ArrayField<Item, Count>&)
    {
        return sizeof(Count);
    }

    template <class Item, std::size_t N>
    static std::size_t FixedSize(const FixedField<Item, N>&)
    {
        return N * MinWireSize<Item>();
    }
};

} // namespace detail

template <class T>
std::size_t MinWireSize()
{
    if constexpr (std::is_same_v<T, bool> || WireInteger<T> || std::is_same_v<T, float> || std::is_same_v<T, glm::vec2>)
    {
        return sizeof(T);
    }
    else
    {
        static const std::size_t size = []
        {
            T empty{};
            detail::WireSizer sizer;
            empty.Fields(sizer);
            return sizer.size;
        }();
        return size;
    }
}

/// Reads a message body written in the wire's big-endian form, field by field, as a record's `Fields` list says.
/// Throws `WireError` when the body ends early (`ShortBody`), when an arr32 count is 2^31 or more (`CountOverflow`,
/// before any item is read), or when a count promises more items than the rest of the body could hold (`ShortBody`,
/// before anything is allocated for them). Bytes after the last field are left unread. Texts are decoded as UTF-8,
/// with U+FFFD in place of each invalid sequence.
class WireReader
{
public:
    explicit WireReader(std::span<const uint8_t> a_bytes) : m_bytes(a_bytes) {}

    template <class T>
    void Read(T& a_record)
    {
        a_record.Fields(*this);
    }

    template <class... F>
    void operator()(F&&... a_fields)
    {
        (Get(a_fields), ...);
    }

    uint8_t GetByte() { return *Take(1); }

    template <WireInteger T>
    T GetInteger()
    {
        using Bits = std::make_unsigned_t<T>;
        const uint8_t* bytes = Take(sizeof(T));
        Bits bits;
        std::memcpy(&bits, bytes, sizeof(T));
        if constexpr (std::endian::native == std::endian::little && sizeof(T) == 2)
        {
            bits = __builtin_bswap16(bits);
        }
        else if constexpr (std::endian::native == std::endian::little && sizeof(T) == 4)
        {
            bits = __builtin_bswap32(bits);
        }
        else if constexpr (std::endian::native == std::endian::little && sizeof(T) == 8)
        {
            bits = __builtin_bswap64(bits);
        }
        return static_cast<T>(bits);
    }

    float GetFloat() { return std::bit_cast<float>(GetInteger<uint32_t>()); }

    template <class Count>
    std::string GetText()
    {
        const std::size_t count = GetInteger<Count>();
        return DecodeText(Take(count), count);
    }

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

private:
    /// The next a_count bytes, or a `ShortBody` failure. Inline: every field of every item passes here.
    const uint8_t* Take(std::size_t a_count)
    {
        if (a_count > Remaining()) [[unlikely]]
        {
            ThrowShortBody(a_count);
        }
        const uint8_t* bytes = m_bytes.data() + m_position;
        m_position += a_count;
        return bytes;
    }

    [[noreturn]] void ThrowShortBody(std::size_t a_count) const;

    static std::string DecodeText(const uint8_t* a_bytes, std::size_t a_count);

    /// An array's count, refused when its items could not fit in the rest of the body.
    template <class Count>
    std::size_t GetCount(std::size_t a_minItemSize);

    template <class T>
    void Get(T& a_field)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            a_field = GetByte() != 0;
        }
        else if constexpr (WireInteger<T>)
        {
            a_field = GetInteger<T>();
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            a_field = GetFloat();
        }
        else if constexpr (std::is_same_v<T, glm::vec2>)
        {
            a_field.x = GetFloat();
            a_field.y = GetFloat();
        }
        else if constexpr (IsTextField<T>::value)
        {
            GetTextField(a_field);
        }
        else if constexpr (IsArrayField<T>::value)
        {
            GetArray(a_field);
        }
        else if constexpr (IsFixedField<T>::value)
        {
            for (auto& item : a_field.items)
            {
                Get(item);
            }
        }
        else if constexpr (requires { a_field.Fields(*this); })
        {
            a_field.Fields(*this);
        }
        else
        {
            static_assert(sizeof(T) == 0, "no wire form for this field; wrap a text or an array in Str8, Arr16...");
        }
    }

    template <class Count>
    void GetTextField(TextField<Count>& a_field)
    {
        a_field.text = GetText<Count>();
    }

    template <class Item, class Count>
    void GetArray(ArrayField<Item, Count>& a_field)
    {
        const std::size_t count = GetCount<Count>(MinWireSize<Item>());
        a_field.items.clear();
        a_field.items.resize(count);
        for (auto& item : a_field.items)
        {
            Get(item);
        }
    }

    std::span<const uint8_t> m_bytes;
    std::size_t m_position = 0;
};

template <class Count>
std::size_t WireReader::GetCount(std::size_t a_minItemSize)
{
    const std::size_t count = GetInteger<Count>();
    if constexpr (sizeof(Count) == 4)
    {
        constexpr std::size_t COUNT_LIMIT = std::size_t{1} << 31;
        if (count >= COUNT_LIMIT)
        {
            throw WireError(EWireFailure::CountOverflow, "array count " + std::to_string(count) + " overflows");
        }
    }
    // Every item takes at least one byte: no record of the protocol is empty.
    const std::size_t itemSize = a_minItemSize > 0 ? a_minItemSize : 1;
    if (count > Remaining() / itemSize)
    {
        throw WireError(EWireFailure::ShortBody,
                        "array of " + std::to_string(count) + " items in " + std::to_string(Remaining()) + " bytes");
    }
    return count;
}

} // namespace morvale
