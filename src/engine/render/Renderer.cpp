#include "engine/render/Renderer.h"

#include "engine/render/RetiredTextures.h"
#include "engine/render/SortKey.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace engine
{

// Vertices go to SDL as they are: these keep the two layouts the same.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(Vec2) == sizeof(SDL_FPoint) && sizeof(Rgba8) == sizeof(SDL_Color));

namespace
{

// Packed ABGR8888 lies in memory as R, G, B, A on a little-endian machine: the byte order of Texture::Pixels.
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_ABGR8888;
constexpr int RULE_COUNT = 3;
constexpr float FALLBACK_DPI = 96;

/// The triangles of a quad, whose four corners come bottom-left, bottom-right, top-right, top-left.
constexpr int QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};
/// An item of this many corners or more goes out in a call of its own, straight from where it lies: copying it to
/// merge it with its neighbours would cost more than the call it saves.
constexpr uint32_t LARGE_ITEM = 1536;

/// A frame's growing array of plain values: appending hands out room to write into, with neither the elements set
/// first nor a call out per append, as a vector's resize would cost.
template <class T>
class AppendBuffer
{
public:
    size_t size() const { return m_size; }
    const T* data() const { return m_data.get(); }
    T* data() { return m_data.get(); }
    void clear() { m_size = 0; }

    /// Room for a_count more elements, whose values are to be written.
    T* Append(size_t a_count)
    {
        if (m_size + a_count > m_capacity)
            Reserve(std::max(m_size + a_count, m_capacity * 2));
        T* room = m_data.get() + m_size;
        m_size += a_count;
        return room;
    }

private:
    void Reserve(size_t a_capacity)
    {
        auto grown = std::make_unique_for_overwrite<T[]>(a_capacity);
        std::copy_n(m_data.get(), m_size, grown.get());
        m_data = std::move(grown);
        m_capacity = a_capacity;
    }

    std::unique_ptr<T[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

/// Triangles that draw alike, as a list of corners in a lane of the frame: four by four for quads, which go out with
/// the shared list of quad indices, else three by three.
struct Item
{
    uint64_t key;
    const Texture* texture;
    EBlend blend;
    EColorRule rule;
    bool clipped;
    bool quads;
    SDL_Rect clip;
    uint32_t lane;
    uint32_t firstCorner;
    uint32_t cornerCount;

    /// Whether the two draw with the same texture, blend, colour rule and clip, and so can go out in one call.
    bool DrawsLike(const Item& a_other) const
    {
        return texture == a_other.texture && blend == a_other.blend && rule == a_other.rule &&
               clipped == a_other.clipped && (!clipped || SDL_RectEquals(&clip, &a_other.clip) == SDL_TRUE);
    }
    /// Whether a_other's corners can be added to this item's: they draw alike and come in the same groups.
    bool TakesOn(const Item& a_other) const { return quads == a_other.quads && DrawsLike(a_other); }
};

/// Writes a quad's four corners as its two triangles.
Vertex* QuadAsTriangles(const Vertex* a_corners, Vertex* a_out)
{
    for (const int index : QUAD_INDICES)
        *a_out++ = a_corners[index];
    return a_out;
}

/// Sorting these by key, then by submission number, is a stable sort of the items by key.
struct SortEntry
{
    uint64_t key;
    uint32_t item;

    bool operator<(const SortEntry& a_other) const
    {
        return key != a_other.key ? key < a_other.key : item < a_other.item;
    }
};

/// What the GPU holds of one Texture: a copy per colour rule, each as fresh as the version it was made from.
struct Upload
{
    std::array<SDL_Texture*, RULE_COUNT> textures{};
    std::array<uint64_t, RULE_COUNT> versions{};
    Int2 size{};

    void Free()
    {
        for (SDL_Texture*& texture : textures)
        {
            if (texture)
                SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        versions = {};
    }
};

SDL_BlendMode ToSdl(EBlend a_blend)
{
    switch (a_blend)
    {
    case EBlend::Additive:
        return SDL_BLENDMODE_ADD;
    case EBlend::Multiply:
        return SDL_BLENDMODE_MUL;
    case EBlend::Opaque:
        return SDL_BLENDMODE_NONE;
    case EBlend::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

uint8_t MultiplyChannel(uint8_t a_left, uint8_t a_right)
{
    return static_cast<uint8_t>((a_left * a_right + 127) / 255);
}

/// Orders a_entries, given in submission order, by key and then submission: a least-significant-byte radix sort,
/// stable, that skips every byte all the keys share.
void RadixSortByKey(std::vector<SortEntry>& a_entries, std::vector<SortEntry>& a_scratch)
{
    uint64_t differing = 0;
    const uint64_t firstKey = a_entries.front().key;
    for (const SortEntry& entry : a_entries)
        differing |= entry.key ^ firstKey;
    a_scratch.resize(a_entries.size());
    for (int shift = 0; shift < 64; shift += 8)
    {
        if ((differing >> shift & 0xff) == 0)
            continue;
        std::array<size_t, 257> starts{};
        for (const SortEntry& entry : a_entries)
            ++starts[(entry.key >> shift & 0xff) + 1];
        for (size_t digit = 1; digit < starts.size(); ++digit)
            starts[digit] += starts[digit - 1];
        for (const SortEntry& entry : a_entries)
            a_scratch[starts[entry.key >> shift & 0xff]++] = entry;
        a_entries.swap(a_scratch);
    }
}

/// The distinct keys of a frame while they are few: a small open-addressed table from key to its place in the list.
class FewKeys
{
public:
    static constexpr size_t MOST = 64;

    /// The key's number in order of first sight, or -1 once there are more than MOST distinct keys.
    int Number(uint64_t a_key)
    {
        // Fibonacci hashing: the keys differ mostly in their low and middle bits, the product mixes them upwards.
        size_t slot = static_cast<size_t>((a_key * 0x9E3779B97F4A7C15ull) >> (64 - SLOT_BITS));
        while (true)
        {
            if (m_used[slot] == 0)
            {
                if (m_count == MOST)
                    return -1;
                m_used[slot] = 1;
                m_slotKeys[slot] = a_key;
                m_slotNumbers[slot] = static_cast<uint8_t>(m_count);
                m_keys[m_count] = a_key;
                return static_cast<int>(m_count++);
            }
            if (m_slotKeys[slot] == a_key)
                return m_slotNumbers[slot];
            slot = (slot + 1) & (SLOTS - 1);
        }
    }
    size_t Count() const { return m_count; }
    uint64_t Key(size_t a_number) const { return m_keys[a_number]; }
    void Clear()
    {
        m_used.fill(0);
        m_count = 0;
    }

private:
    static constexpr int SLOT_BITS = 8;
    static constexpr size_t SLOTS = size_t{1} << SLOT_BITS;

    std::array<uint8_t, SLOTS> m_used{};
    std::array<uint64_t, SLOTS> m_slotKeys{};
    std::array<uint8_t, SLOTS> m_slotNumbers{};
    std::array<uint64_t, MOST> m_keys{};
    size_t m_count = 0;
};

/// Orders a_entries, given in submission order, by key and then submission. A frame draws thousands of items with a
/// handful of keys (a layer, an order and a depth for each kind of thing): while there are few, each entry goes
/// straight to its place after those of the smaller keys; more distinct keys than that take the radix sort.
void SortByKey(std::vector<SortEntry>& a_entries, std::vector<SortEntry>& a_scratch)
{
    constexpr size_t SMALL = 64;
    if (a_entries.size() < SMALL)
    {
        std::sort(a_entries.begin(), a_entries.end());
        return;
    }
    FewKeys keys;
    std::array<uint32_t, FewKeys::MOST> counts{};
    for (const SortEntry& entry : a_entries)
    {
        const int number = keys.Number(entry.key);
        if (number < 0)
        {
            RadixSortByKey(a_entries, a_scratch);
            return;
        }
        ++counts[static_cast<size_t>(number)];
    }
    if (keys.Count() == 1)
        return;
    // Where each key's run starts: the keys in order, each after the runs of those below it.
    std::array<uint8_t, FewKeys::MOST> byKey{};
    for (size_t i = 0; i < keys.Count(); ++i)
        byKey[i] = static_cast<uint8_t>(i);
    std::sort(byKey.begin(), byKey.begin() + static_cast<std::ptrdiff_t>(keys.Count()),
              [&keys](uint8_t a_left, uint8_t a_right) { return keys.Key(a_left) < keys.Key(a_right); });
    std::array<uint32_t, FewKeys::MOST> starts{};
    uint32_t start = 0;
    for (size_t i = 0; i < keys.Count(); ++i)
    {
        starts[byKey[i]] = start;
        start += counts[byKey[i]];
    }
    a_scratch.resize(a_entries.size());
    for (const SortEntry& entry : a_entries)
        a_scratch[starts[static_cast<size_t>(keys.Number(entry.key))]++] = entry;
    a_entries.swap(a_scratch);
}

const Material& DefaultMaterial()
{
    static const Material material{"Default"};
    return material;
}

/// The material a submission draws with (null: the default), once it is known to suit the texture.
const Material& Accepted(const Texture* a_texture, const Material* a_material)
{
    const Material& material = a_material ? *a_material : DefaultMaterial();
    if (a_texture && a_texture->IsRenderTarget() && material.rule != EColorRule::Tint)
        throw std::invalid_argument("A render texture draws with the Tint rule only");
    return material;
}

/// Whether a clip rectangle leaves nothing to draw.
bool ClippedAway(const Box* a_clip)
{
    return a_clip && (!(a_clip->Width() > 0) || !(a_clip->Height() > 0));
}

[[noreturn]] void ThrowSdl(const char* a_what)
{
    throw std::runtime_error(std::string(a_what) + ": " + SDL_GetError());
}

} // namespace

struct Renderer::Backend
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool headless = false;

    std::unordered_map<uint64_t, Upload> uploads;
    std::vector<uint64_t> retired;

    /// The corners of a frame's quads and triangles, in the order submitted. While a frame has few sort keys each has
    /// a lane of its own, and one more takes all the others; the last item of a key's lane grows by each submission
    /// of that key that draws like it, so that a key's thousands of quads reach SDL as one list, as they lie. Quads
    /// keep their four corners, with one list of indices for all: writing six corners a quad instead was measured
    /// about a tenth slower over a whole battle frame, SDL's walk over the indices included.
    struct Lane
    {
        AppendBuffer<Vertex> corners;
        /// The item that a submission of this lane's key may still join, or -1.
        int32_t lastItem = -1;
    };
    static constexpr size_t OTHER_KEYS = FewKeys::MOST;

    // The frame's submissions. They only grow: a steady frame reuses them without allocating.
    std::array<Lane, FewKeys::MOST + 1> lanes;
    FewKeys laneKeys;
    std::vector<Item> items;
    std::vector<SortEntry> order;
    std::vector<SortEntry> orderScratch;
    std::vector<Vertex> batchVertices;
    std::vector<uint32_t> converted;
    /// 0, 1, 2, 0, 2, 3, then the same four further on, and so on: the triangles of quads laid one after another.
    std::vector<int> quadIndices;

    /// The indices of a_quads quads in a row, grown only.
    const int* QuadIndices(size_t a_quads)
    {
        const size_t have = quadIndices.size() / std::size(QUAD_INDICES);
        if (a_quads > have)
        {
            const size_t quads = std::max(a_quads, have * 2);
            quadIndices.resize(quads * std::size(QUAD_INDICES));
            for (size_t quad = have; quad < quads; ++quad)
                for (size_t i = 0; i < std::size(QUAD_INDICES); ++i)
                    quadIndices[quad * std::size(QUAD_INDICES) + i] = static_cast<int>(quad * 4) + QUAD_INDICES[i];
        }
        return quadIndices.data();
    }

    std::shared_ptr<Texture> target;
    Int2 targetSize{};

    ~Backend()
    {
        for (auto& [serial, upload] : uploads)
            upload.Free();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }

    Int2 OutputSize() const
    {
        Int2 size{};
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
        return size;
    }

    void FreeRetired()
    {
        detail::TakeRetiredTextures(retired);
        for (uint64_t serial : retired)
        {
            if (auto found = uploads.find(serial); found != uploads.end())
            {
                found->second.Free();
                uploads.erase(found);
            }
        }
    }

    /// Fills `converted` with a_texture's pixels as a_rule wants them.
    const uint32_t* Convert(const Texture& a_texture, EColorRule a_rule)
    {
        const std::vector<uint32_t>& pixels = a_texture.Pixels();
        if (a_rule == EColorRule::Tint)
            return pixels.data();
        converted.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            const uint32_t texel = pixels[i];
            const uint32_t alpha = texel & 0xff000000u;
            if (a_rule == EColorRule::Silhouette)
            {
                converted[i] = alpha | 0x00ffffffu;
                continue;
            }
            // Rec. 601 luma weights in 8-bit fixed point.
            const uint32_t red = texel & 0xff;
            const uint32_t green = texel >> 8 & 0xff;
            const uint32_t blue = texel >> 16 & 0xff;
            const uint32_t grey = (red * 77 + green * 150 + blue * 29 + 128) >> 8;
            converted[i] = alpha | grey << 16 | grey << 8 | grey;
        }
        return converted.data();
    }

    /// The GPU copy of a_texture for a_rule, uploaded again if the texture changed since. Null for an empty picture.
    SDL_Texture* Prepare(const Texture& a_texture, EColorRule a_rule, bool* a_created = nullptr)
    {
        if (a_texture.Width() == 0 || a_texture.Height() == 0)
            return nullptr;
        Upload& upload = uploads[a_texture.Serial()];
        if (upload.size != a_texture.Size())
        {
            upload.Free();
            upload.size = a_texture.Size();
        }
        const int slot = a_texture.IsRenderTarget() ? 0 : static_cast<int>(a_rule);
        SDL_Texture*& gpu = upload.textures[slot];
        if (!gpu)
        {
            const int access = a_texture.IsRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
            gpu = SDL_CreateTexture(renderer, PIXEL_FORMAT, access, a_texture.Width(), a_texture.Height());
            if (!gpu)
                ThrowSdl("Cannot create a texture");
            if (a_created)
                *a_created = true;
        }
        if (!a_texture.IsRenderTarget() && upload.versions[slot] != a_texture.Version())
        {
            const int pitch = a_texture.Width() * static_cast<int>(sizeof(uint32_t));
            if (SDL_UpdateTexture(gpu, nullptr, Convert(a_texture, a_rule), pitch) != 0)
                ThrowSdl("Cannot upload a texture");
            upload.versions[slot] = a_texture.Version();
        }
        SDL_SetTextureScaleMode(gpu, a_texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return gpu;
    }

    SDL_Rect ToSdlRect(const Box& a_box) const
    {
        const int left = ToInt(std::round(a_box.min.x));
        const int right = ToInt(std::round(a_box.max.x));
        const int bottom = ToInt(std::round(a_box.min.y));
        const int top = ToInt(std::round(a_box.max.y));
        return {left, targetSize.y - top, right - left, top - bottom};
    }
};

Renderer::Renderer(const Options& a_options) : m_backend(std::make_unique<Backend>())
{
    Backend& backend = *m_backend;
    backend.headless = a_options.headless || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
    // Only a default: SDL_VIDEODRIVER in the environment still chooses another driver.
    if (backend.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        ThrowSdl("Cannot start video");

    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI | (backend.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (a_options.resizable)
        windowFlags |= SDL_WINDOW_RESIZABLE;
    backend.window = SDL_CreateWindow(a_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      a_options.size.x, a_options.size.y, windowFlags);
    if (!backend.window)
    {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + error);
    }

    // OpenGL where it works, else SDL's software renderer, which draws the same pixels more slowly.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (a_options.vsync && !backend.headless)
        flags |= SDL_RENDERER_PRESENTVSYNC;
    backend.renderer = SDL_CreateRenderer(backend.window, -1, flags);
    if (!backend.renderer)
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        backend.renderer = SDL_CreateRenderer(backend.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!backend.renderer)
    {
        const std::string error = SDL_GetError();
        m_backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot create a renderer: " + error);
    }
    backend.targetSize = backend.OutputSize();
    detail::ListenForRetiredTextures(true);
}

Renderer::~Renderer()
{
    detail::ListenForRetiredTextures(false);
    m_backend.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Int2 Renderer::ScreenSize() const
{
    return m_backend->OutputSize();
}

void Renderer::SetScreenSleep(bool a_allowed)
{
    if (a_allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

float Renderer::Dpi() const
{
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(m_backend->window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
    {
        // No figure from the system: assume a desktop screen, scaled by the window's pixel density.
        int windowWidth = 0;
        SDL_GetWindowSize(m_backend->window, &windowWidth, nullptr);
        const float density =
            windowWidth > 0 ? static_cast<float>(ScreenSize().x) / static_cast<float>(windowWidth) : 1;
        dpi = FALLBACK_DPI * density;
    }
    return dpi;
}

std::string Renderer::DriverName() const
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_backend->renderer, &info) == 0 && info.name ? info.name : "";
}

uint64_t Renderer::SortKey(int a_sortingLayer, int a_order, float a_depth)
{
    return PackSortKey(a_sortingLayer, a_order, a_depth);
}

void Renderer::SetTarget(const std::shared_ptr<Texture>& a_renderTexture, std::optional<Color> a_clear)
{
    if (a_renderTexture && !a_renderTexture->IsRenderTarget())
        throw std::invalid_argument("Texture '" + a_renderTexture->Name() + "' is not a render texture");
    Flush();

    Backend& backend = *m_backend;
    bool created = false;
    SDL_Texture* gpu = a_renderTexture ? backend.Prepare(*a_renderTexture, EColorRule::Tint, &created) : nullptr;
    if (SDL_SetRenderTarget(backend.renderer, gpu) != 0)
        ThrowSdl("Cannot draw into a render texture");
    backend.target = a_renderTexture;
    backend.targetSize = a_renderTexture ? a_renderTexture->Size() : backend.OutputSize();
    // A new render texture holds whatever the GPU had there.
    if (a_clear)
        Clear(*a_clear);
    else if (created)
        Clear(colors::CLEAR);
}

void Renderer::Clear(const Color& a_color)
{
    Flush();
    const Rgba8 color = Rgba8::From(a_color);
    SDL_SetRenderDrawColor(m_backend->renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_backend->renderer);
}

void Renderer::Submit(uint64_t a_sortKey, const Texture* a_texture, const Material* a_material,
                      std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip)
{
    const Material& material = Accepted(a_texture, a_material);
    const size_t indexCount = a_indices.empty() ? a_vertices.size() : a_indices.size();
    if (indexCount % 3 != 0)
        throw std::invalid_argument("Triangles need indices in threes");
    const int vertexCount = static_cast<int>(a_vertices.size());
    for (int index : a_indices)
    {
        if (index < 0 || index >= vertexCount)
            throw std::out_of_range("Triangle index out of range");
    }
    if (indexCount == 0 || ClippedAway(a_clip))
        return;

    Append(a_sortKey, a_texture, material, a_vertices, a_indices, a_clip);
}

void Renderer::SubmitQuad(uint64_t a_sortKey, const Texture* a_texture, const Material* a_material,
                          std::span<const Vertex, 4> a_corners, const Box* a_clip)
{
    SubmitQuads(a_sortKey, a_texture, a_material, a_corners, a_clip);
}

void Renderer::SubmitQuads(uint64_t a_sortKey, const Texture* a_texture, const Material* a_material,
                           std::span<const Vertex> a_corners, const Box* a_clip)
{
    if (a_corners.size() % 4 != 0)
        throw std::invalid_argument("Quads need corners in fours");
    const Material& material = Accepted(a_texture, a_material);
    if (a_corners.empty() || ClippedAway(a_clip))
        return;
    // The bulk of a frame's corners pass here: four a quad, its triangles left to the shared indices.
    Vertex* const first = Room(a_sortKey, a_texture, material, a_clip, a_corners.size(), true);
    Vertex* out = first;
    const float height = static_cast<float>(m_backend->targetSize.y);
    for (const Vertex& corner : a_corners)
    {
        *out = corner;
        out++->position.y = height - corner.position.y;
    }
    Tint(first, out, material);
}

Vertex* Renderer::Room(uint64_t a_sortKey, const Texture* a_texture, const Material& a_material, const Box* a_clip,
                       size_t a_cornerCount, bool a_quads)
{
    Backend& backend = *m_backend;
    const int number = backend.laneKeys.Number(a_sortKey);
    const size_t laneIndex = number < 0 ? Backend::OTHER_KEYS : static_cast<size_t>(number);
    Backend::Lane& lane = backend.lanes[laneIndex];
    const Item item{a_sortKey,
                    a_texture,
                    a_material.blend,
                    a_material.rule,
                    a_clip != nullptr,
                    a_quads,
                    a_clip ? backend.ToSdlRect(*a_clip) : SDL_Rect{},
                    static_cast<uint32_t>(laneIndex),
                    static_cast<uint32_t>(lane.corners.size()),
                    static_cast<uint32_t>(a_cornerCount)};
    // The lane of the other keys holds several keys: its items never grow, or one key's corners would join another's.
    if (lane.lastItem >= 0 && backend.items[static_cast<size_t>(lane.lastItem)].TakesOn(item))
        backend.items[static_cast<size_t>(lane.lastItem)].cornerCount += item.cornerCount;
    else
    {
        lane.lastItem = laneIndex == Backend::OTHER_KEYS ? -1 : static_cast<int32_t>(backend.items.size());
        backend.items.push_back(item);
    }
    return lane.corners.Append(a_cornerCount);
}

void Renderer::Tint(Vertex* a_first, Vertex* a_last, const Material& a_material)
{
    // A colour a shade off white may still round to white: that tints by 255, which leaves every channel as it is.
    const Color& color = a_material.color;
    if (color.r == 1 && color.g == 1 && color.b == 1 && color.a == 1)
        return;
    const Rgba8 tint = Rgba8::From(color);
    for (Vertex* vertex = a_first; vertex != a_last; ++vertex)
        vertex->color = {MultiplyChannel(vertex->color.r, tint.r), MultiplyChannel(vertex->color.g, tint.g),
                         MultiplyChannel(vertex->color.b, tint.b), MultiplyChannel(vertex->color.a, tint.a)};
}

void Renderer::Append(uint64_t a_sortKey, const Texture* a_texture, const Material& a_material,
                      std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip)
{
    const size_t cornerCount = a_indices.empty() ? a_vertices.size() : a_indices.size();
    // Flipped to SDL's top-left origin and tinted on the way in, so that a lane goes out as it lies.
    Vertex* const first = Room(a_sortKey, a_texture, a_material, a_clip, cornerCount, false);
    Vertex* out = first;
    const float height = static_cast<float>(m_backend->targetSize.y);
    if (a_indices.empty())
        for (const Vertex& vertex : a_vertices)
        {
            *out = vertex;
            out++->position.y = height - vertex.position.y;
        }
    else
        for (const int index : a_indices)
        {
            const Vertex& vertex = a_vertices[static_cast<size_t>(index)];
            *out = vertex;
            out++->position.y = height - vertex.position.y;
        }
    Tint(first, out, a_material);
}

void Renderer::Flush()
{
    Backend& backend = *m_backend;
    backend.FreeRetired();
    if (backend.items.empty())
        return;

    // However the drawing ends, the next frame starts with empty lanes.
    struct Reset
    {
        Backend& backend;
        ~Reset()
        {
            backend.items.clear();
            for (Backend::Lane& lane : backend.lanes)
            {
                lane.corners.clear();
                lane.lastItem = -1;
            }
            backend.laneKeys.Clear();
            SDL_RenderSetClipRect(backend.renderer, nullptr);
        }
    } reset{backend};

    const std::vector<Item>& items = backend.items;
    backend.order.resize(items.size());
    for (uint32_t i = 0; i < items.size(); ++i)
        backend.order[i] = {items[i].key, i};
    SortByKey(backend.order, backend.orderScratch);

    bool clipped = false;
    SDL_Rect clip{};
    SDL_RenderSetClipRect(backend.renderer, nullptr);
    for (size_t start = 0; start < backend.order.size();)
    {
        const Item& first = items[backend.order[start].item];
        size_t end = start + 1;
        if (first.cornerCount < LARGE_ITEM)
            while (end < backend.order.size() && items[backend.order[end].item].cornerCount < LARGE_ITEM &&
                   first.DrawsLike(items[backend.order[end].item]))
                ++end;

        const Vertex* corners = backend.lanes[first.lane].corners.data() + first.firstCorner;
        size_t cornerCount = first.cornerCount;
        // A run of quads alone keeps four corners a quad; one that mixes them with triangles has them as triangles.
        bool quads = true;
        for (size_t i = start; i < end; ++i)
            quads = quads && items[backend.order[i].item].quads;
        if (end - start > 1)
        {
            // Small neighbours that draw alike, gathered into one list. Sized once for the whole run, then filled
            // through a pointer.
            cornerCount = 0;
            for (size_t i = start; i < end; ++i)
            {
                const Item& item = items[backend.order[i].item];
                cornerCount += item.quads && !quads ? item.cornerCount / 4 * std::size(QUAD_INDICES) : item.cornerCount;
            }
            // Grown only: every element of the run is written below, so what lies past it needs no clearing.
            if (backend.batchVertices.size() < cornerCount)
                backend.batchVertices.resize(cornerCount);
            Vertex* out = backend.batchVertices.data();
            for (size_t i = start; i < end; ++i)
            {
                const Item& item = items[backend.order[i].item];
                const Vertex* from = backend.lanes[item.lane].corners.data() + item.firstCorner;
                if (item.quads && !quads)
                    for (uint32_t corner = 0; corner < item.cornerCount; corner += 4)
                        out = QuadAsTriangles(from + corner, out);
                else
                    out = std::copy_n(from, item.cornerCount, out);
            }
            corners = backend.batchVertices.data();
        }
        start = end;

        if (first.clipped != clipped || (clipped && SDL_RectEquals(&clip, &first.clip) != SDL_TRUE))
        {
            clipped = first.clipped;
            clip = first.clip;
            SDL_RenderSetClipRect(backend.renderer, clipped ? &clip : nullptr);
        }
        SDL_Texture* texture = first.texture ? backend.Prepare(*first.texture, first.rule) : nullptr;
        if (first.texture && !texture)
            continue;
        if (texture)
            SDL_SetTextureBlendMode(texture, ToSdl(first.blend));
        else
            SDL_SetRenderDrawBlendMode(backend.renderer, ToSdl(first.blend));
        const size_t quadCount = quads ? cornerCount / 4 : 0;
        if (SDL_RenderGeometry(backend.renderer, texture, reinterpret_cast<const SDL_Vertex*>(corners),
                               static_cast<int>(cornerCount), quads ? backend.QuadIndices(quadCount) : nullptr,
                               quads ? static_cast<int>(quadCount * std::size(QUAD_INDICES)) : 0) != 0)
            ThrowSdl("Cannot draw triangles");
        ++m_stats.drawCalls;
        m_stats.triangles += static_cast<int>(quads ? quadCount * 2 : cornerCount / 3);
    }
}

void Renderer::Present()
{
    Flush();
    Backend& backend = *m_backend;
    if (backend.target)
    {
        SDL_SetRenderTarget(backend.renderer, nullptr);
        backend.target.reset();
    }
    if (backend.headless)
    {
        // The offscreen driver never waits for the GPU; reading a pixel does, so queued frames cannot pile up.
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(backend.renderer, &one, PIXEL_FORMAT, &pixel, sizeof pixel);
    }
    SDL_RenderPresent(backend.renderer);
    backend.targetSize = backend.OutputSize();
    m_lastStats = m_stats;
    m_stats = {};
}

size_t Renderer::UploadedTextures() const
{
    size_t count = 0;
    for (const auto& [serial, upload] : m_backend->uploads)
        count += static_cast<size_t>(std::ranges::count_if(upload.textures, [](SDL_Texture* a_gpu) { return a_gpu; }));
    return count;
}

std::vector<uint32_t> Renderer::ReadPixels(Box a_rect)
{
    Flush();
    const Backend& backend = *m_backend;
    const SDL_Rect rect = backend.ToSdlRect(a_rect);
    if (rect.w <= 0 || rect.h <= 0)
        return {};
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.w > backend.targetSize.x || rect.y + rect.h > backend.targetSize.y)
        throw std::out_of_range("Pixels read outside the target");
    std::vector<uint32_t> pixels(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
    if (SDL_RenderReadPixels(backend.renderer, &rect, PIXEL_FORMAT, pixels.data(),
                             rect.w * static_cast<int>(sizeof(uint32_t))) != 0)
        ThrowSdl("Cannot read pixels");
    return pixels;
}

} // namespace engine
