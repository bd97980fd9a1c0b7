#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class Image;
}

namespace morvale
{

/// A row of stars showing a rating: the first `value` stars lit, the others greyed.
class UIRate : public engine::Component
{
public:
    /// In order, from the first star.
    std::vector<engine::Ref<engine::Image>> rates;

    static constexpr engine::Color STAR_ON{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color STAR_OFF{0.5f, 0.5f, 0.5f, 1};

    void SetValue(int32_t a_value);
    /// -1 until set.
    int32_t GetValue() const { return m_value; }

    static void Describe(engine::Class<UIRate>& a_class);

private:
    int32_t m_value = -1;
};

} // namespace morvale
