#include "engine/render/Texture.h"

namespace engine
{

// The glyph atlas needs only a picture in memory. This definition is weak so that the renderer's own, when it is
// linked in, is the one used.
[[gnu::weak]] Texture::Texture(Int2 a_size, std::string a_name)
    : m_name(std::move(a_name)), m_size(glm::max(a_size, Int2(0))),
      m_pixels(static_cast<size_t>(m_size.x) * static_cast<size_t>(m_size.y), 0)
{
}

} // namespace engine
