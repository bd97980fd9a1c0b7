/*
 * Builds pictures in memory from a size or from PNG and SVG bytes, and tells their owner's caches
 * when they die. Each constructed texture draws a fresh serial from a process-wide counter, and
 * its destructor passes that serial to a mutex-guarded list. The list records serials only while
 * listening is switched on, and a taker empties it in one swap. Decoding goes through SDL_image,
 * then one conversion to a fixed pixel layout, then a row-by-row copy into the texture's own
 * vector.
 */
#include "engine/render/Texture.h"

#include "engine/render/RetiredTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace engine
{

namespace
{

// Starts at 1, so 0 is never handed out as a serial.
std::atomic<uint64_t> s_nextSerial{1};
std::atomic<size_t> s_live{0};

// The mutex guards both other members; touch them only while holding it.
struct Retirement
{
    std::mutex mutex;
    bool listening = false;
    std::vector<uint64_t> serials;
};

Retirement& Retired()
{
    static Retirement retirement;
    return retirement;
}

// Returns its argument so that a member initialiser can check the size before any pixels are
// allocated from it. Zero sides pass, which CreateRenderTarget relies on.
Int2 CheckedSize(Int2 a_size)
{
    // 32768 squared pixels is already 4 GiB: anything larger is a corrupt size, not a picture.
    constexpr int MAX_SIDE = 32768;
    if (a_size.x < 0 || a_size.y < 0 || a_size.x > MAX_SIDE || a_size.y > MAX_SIDE)
        throw std::invalid_argument("Texture size out of range");
    return a_size;
}

struct SurfaceDeleter
{
    void operator()(SDL_Surface* a_surface) const { SDL_FreeSurface(a_surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Closing a stream over constant memory leaves the bytes alone; they stay the caller's.
struct RwDeleter
{
    void operator()(SDL_RWops* a_rw) const { SDL_RWclose(a_rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

bool IsPng(const std::vector<uint8_t>& a_bytes)
{
    static constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return a_bytes.size() >= sizeof SIGNATURE && std::memcmp(a_bytes.data(), SIGNATURE, sizeof SIGNATURE) == 0;
}

SurfacePtr DecodeSvg(const std::vector<uint8_t>& a_bytes, float a_scale)
{
    // Phrased as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(a_scale > 0 && a_scale <= 64))
        throw std::invalid_argument("SVG scale out of range");
    RwPtr rw(SDL_RWFromConstMem(a_bytes.data(), static_cast<int>(a_bytes.size())));
    SurfacePtr natural(IMG_LoadSVG_RW(rw.get()));
    if (!natural || a_scale == 1)
        return natural;
    // The reader only knows a picture's own size once it has parsed it, so the scaled picture is a second pass.
    const int width = std::max(1, ToInt(std::round(natural->w * a_scale)));
    // At scale 0.1 a side of 3 gives 0.3, which rounds to 0 and is raised to 1, so a thin picture
    // keeps at least one pixel.
    const int height = std::max(1, ToInt(std::round(natural->h * a_scale)));
    // The first pass has consumed the stream; without the rewind the second would find no
    // document.
    SDL_RWseek(rw.get(), 0, RW_SEEK_SET);
    return SurfacePtr(IMG_LoadSizedSVG_RW(rw.get(), width, height));
}

} // namespace

namespace detail
{

// Switching either way drops what was recorded, so a new listener never receives serials from an
// earlier one.
void ListenForRetiredTextures(bool a_listen)
{
    Retirement& retired = Retired();
    std::lock_guard lock(retired.mutex);
    retired.listening = a_listen;
    retired.serials.clear();
}

void TakeRetiredTextures(std::vector<uint64_t>& a_into)
{
    a_into.clear();
    Retirement& retired = Retired();
    std::lock_guard lock(retired.mutex);
    // a_into is already empty, so the swap leaves an empty list behind and hands over its old
    // buffer for reuse, all without copying under the lock.
    a_into.swap(retired.serials);
}

void RetireTexture(uint64_t a_serial)
{
    Retirement& retired = Retired();
    std::lock_guard lock(retired.mutex);
    if (retired.listening)
        retired.serials.push_back(a_serial);
}

} // namespace detail

// m_size is declared before m_pixels and so is initialised first; swapping them in the class would
// size the vector from an unset value. Pixels start as zero, fully transparent.
Texture::Texture(Int2 a_size, std::string a_name)
    : m_name(std::move(a_name)), m_size(CheckedSize(a_size)),
      m_pixels(static_cast<size_t>(m_size.x) * static_cast<size_t>(m_size.y)), m_serial(s_nextSerial++)
{
    ++s_live;
}

// The version is not copied but starts again at 1, which is enough because no cache knows the new
// serial.
Texture::Texture(const Texture& a_other)
    : smooth(a_other.smooth), m_name(a_other.m_name), m_size(a_other.m_size), m_pixels(a_other.m_pixels),
      m_serial(s_nextSerial++), m_renderTarget(a_other.m_renderTarget)
{
    ++s_live;
}

Texture& Texture::operator=(const Texture& a_other)
{
    if (this != &a_other)
    {
        smooth = a_other.smooth;
        m_name = a_other.m_name;
        m_size = a_other.m_size;
        m_pixels = a_other.m_pixels;
        m_renderTarget = a_other.m_renderTarget;
        // Raises this texture's own version instead of taking the source's, which might equal the
        // one last uploaded and hide the change.
        MarkChanged();
    }
    return *this;
}

Texture::~Texture()
{
    --s_live;
    detail::RetireTexture(m_serial);
}

size_t Texture::LiveCount()
{
    return s_live.load();
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(Int2 a_size, std::string a_name)
{
    if (a_size.x <= 0 || a_size.y <= 0)
        throw std::invalid_argument("A render texture needs a size");
    // Built with an empty size so that no pixels are allocated, then given its real one. A 256 by
    // 256 target therefore reports that size while Pixels() is empty, so check IsRenderTarget
    // before indexing by Size().
    auto texture = std::make_shared<Texture>(Int2{}, std::move(a_name));
    texture->m_size = CheckedSize(a_size);
    texture->m_renderTarget = true;
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const std::vector<uint8_t>& a_bytes, std::string a_name, float a_svgScale)
{
    // SDL takes the length as an int, so a larger buffer would not survive the casts below.
    if (a_bytes.empty() || a_bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error("Image '" + a_name + "' is empty or too large");

    SurfacePtr decoded;
    if (IsPng(a_bytes))
    {
        RwPtr rw(SDL_RWFromConstMem(a_bytes.data(), static_cast<int>(a_bytes.size())));
        decoded.reset(IMG_LoadPNG_RW(rw.get()));
    }
    else
    {
        // Serves only the format check; DecodeSvg opens a stream of its own.
        RwPtr rw(SDL_RWFromConstMem(a_bytes.data(), static_cast<int>(a_bytes.size())));
        if (!IMG_isSVG(rw.get()))
            throw std::runtime_error("Image '" + a_name + "' is neither PNG nor SVG");
        decoded = DecodeSvg(a_bytes, a_svgScale);
    }
    // Catches a null surface from either decoder.
    if (!decoded)
        throw std::runtime_error("Image '" + a_name + "' cannot be decoded: " + IMG_GetError());

    // ABGR8888 is a packed format, so on a little-endian machine its bytes lie in memory as R, G, B, A.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "Pixel layout assumes a little-endian machine");
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba)
        throw std::runtime_error("Image '" + a_name + "' cannot be converted: " + SDL_GetError());

    // The name is moved only here because the error messages above still need it. A decoded
    // picture beyond the side limit throws from this constructor.
    auto texture = std::make_shared<Texture>(Int2{rgba->w, rgba->h}, std::move(a_name));
    if (SDL_MUSTLOCK(rgba.get()))
        SDL_LockSurface(rgba.get());
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * sizeof(uint32_t);
    // Surface rows may be padded, so the source advances by pitch in bytes and the target by width
    // in pixels: row 2 of a picture 5 wide goes to pixel 10 but comes from byte 2 * pitch.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(texture->m_pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(rgba->w),
                    rows + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch), rowBytes);
    if (SDL_MUSTLOCK(rgba.get()))
        SDL_UnlockSurface(rgba.get());
    return texture;
}

} // namespace engine
