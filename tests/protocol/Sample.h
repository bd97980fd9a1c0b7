#pragma once

#include "protocol/records/wire/WireFields.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace morvale::test
{

/// Fills every field of a record through its field list: numbers with distinct non-zero values, flags true, texts
/// with a few characters and each array with two items, so that no field of a sample encodes as nothing.
class SampleFiller
{
public:
    template <class... F>
    void operator()(F&&... a_fields)
    {
        (Fill(a_fields), ...);
    }

private:
    template <class T>
    void Fill(T& a_field)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            a_field = true;
        }
        else if constexpr (WireInteger<T>)
        {
            a_field = static_cast<T>(m_next++ * 37 + 1);
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            a_field = 0.25f * static_cast<float>(m_next++);
        }
        else if constexpr (std::is_same_v<T, glm::vec2>)
        {
            Fill(a_field.x);
            Fill(a_field.y);
        }
        else if constexpr (IsTextField<T>::value)
        {
            a_field.text = "t" + std::to_string(m_next++);
        }
        else if constexpr (IsArrayField<T>::value)
        {
            a_field.items.resize(ITEMS);
            for (auto& item : a_field.items)
            {
                Fill(item);
            }
        }
        else if constexpr (IsFixedField<T>::value)
        {
            for (auto& item : a_field.items)
            {
                Fill(item);
            }
        }
        else
        {
            a_field.Fields(*this);
        }
    }

    static constexpr std::size_t ITEMS = 2;
    uint64_t m_next = 1;
};

template <class T>
T Sample()
{
    T record;
    SampleFiller filler;
    record.Fields(filler);
    return record;
}

} // namespace morvale::test
