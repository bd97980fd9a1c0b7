/*
 * Moves and draws units with bare SDL in a window of its own. Each frame updates flat arrays,
 * writes every unit's quads into one vertex array and submits them in a single geometry call. The
 * arrays are rebuilt only when the unit count changes, so repeated frames of one size reuse them.
 */
#include "Floor.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvale::bench
{

namespace
{

std::unique_ptr<Floor> s_floor;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr float DT = 1.0f / 60;
// Has to equal the number of quad calls per unit in Frame, which writes through a bare pointer
// into arrays sized by it.
constexpr int QUADS = 4;

} // namespace

struct Floor::State
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<float> x, y, vx, vy, angle;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Resize(size_t a_units)
    {
        // The same count keeps positions and buffers as they are; any other count starts all units
        // afresh, not just the added ones.
        if (x.size() == a_units)
            return;
        x.resize(a_units);
        y.resize(a_units);
        vx.resize(a_units);
        vy.resize(a_units);
        angle.resize(a_units);
        for (size_t i = 0; i < a_units; ++i)
        {
            // Starts lie from 20 to below 1260 across, clear of the borders at 10 and 1270: unit
            // 21 gives 1297.87 - 1240 + 20, about 77.9.
            x[i] = std::fmod(static_cast<float>(i) * 61.8034f, WIDTH - 40.0f) + 20;
            y[i] = std::fmod(static_cast<float>(i) * 38.1966f, HEIGHT - 40.0f) + 20;
            vx[i] = std::cos(static_cast<float>(i)) * 30;
            vy[i] = std::sin(static_cast<float>(i)) * 30;
            angle[i] = 0;
        }
        vertices.resize(a_units * QUADS * 4);
        indices.resize(a_units * QUADS * 6);
        // Two triangles share the diagonal of each quad: quad 1 gets 4, 5, 6 and 4, 6, 7. The
        // indices do not depend on positions, so Frame never rewrites them.
        for (size_t q = 0; q < a_units * QUADS; ++q)
        {
            const int base = static_cast<int>(q * 4);
            const int quad[] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
    }
};

Floor& Floor::Instance()
{
    if (!s_floor)
        s_floor.reset(new Floor());
    return *s_floor;
}

void Floor::Shutdown()
{
    s_floor.reset();
}

Floor::Floor() : m_state(new State())
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot start video: ") + SDL_GetError());
    m_state->window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, SDL_WINDOW_SHOWN);
    // SDL reads the hint when it creates a renderer, so it has to be set before that call.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    m_state->renderer =
        m_state->window ? SDL_CreateRenderer(m_state->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                        : nullptr;
    if (!m_state->renderer)
        throw std::runtime_error(std::string("Cannot create an OpenGL renderer: ") + SDL_GetError());
    // One small atlas: every quad samples it, as sprites packed together do.
    m_state->texture = SDL_CreateTexture(m_state->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    // Opaque white texels leave each quad's vertex colour and alpha unchanged.
    std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFF);
    SDL_UpdateTexture(m_state->texture, nullptr, pixels.data(), 64 * 4);
    SDL_SetTextureBlendMode(m_state->texture, SDL_BLENDMODE_BLEND);
}

Floor::~Floor()
{
    // Texture, renderer, window: destroying a renderer also frees its textures, so the reverse
    // order would free the texture twice.
    if (m_state->texture)
        SDL_DestroyTexture(m_state->texture);
    if (m_state->renderer)
        SDL_DestroyRenderer(m_state->renderer);
    if (m_state->window)
        SDL_DestroyWindow(m_state->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    delete m_state;
}

void Floor::Frame(size_t a_units)
{
    State& s = *m_state;
    s.Resize(a_units);
    SDL_Vertex* out = s.vertices.data();
    // Turns the four corners about the centre and appends them at out, sampling a quarter of the
    // texture's width from a_u.
    const auto quad = [&out](float a_x, float a_y, float a_halfW, float a_halfH, float a_cos, float a_sin,
                             SDL_Color a_color, float a_u)
    {
        const float corners[4][2] = {
            {-a_halfW, -a_halfH}, {a_halfW, -a_halfH}, {a_halfW, a_halfH}, {-a_halfW, a_halfH}};
        for (int k = 0; k < 4; ++k)
        {
            const float cx = corners[k][0] * a_cos - corners[k][1] * a_sin;
            const float cy = corners[k][0] * a_sin + corners[k][1] * a_cos;
            *out++ =
                SDL_Vertex{{a_x + cx, a_y + cy}, a_color, {a_u + (k == 1 || k == 2 ? 0.25f : 0), k >= 2 ? 1.0f : 0}};
        }
    };
    for (size_t i = 0; i < a_units; ++i)
    {
        s.x[i] += s.vx[i] * DT;
        s.y[i] += s.vy[i] * DT;
        // A step is at most half a pixel, and the reversed step is as long as the one that crossed
        // the border, so the next frame brings the unit back inside.
        if (s.x[i] < 10 || s.x[i] > WIDTH - 10)
            s.vx[i] = -s.vx[i];
        if (s.y[i] < 10 || s.y[i] > HEIGHT - 10)
            s.vy[i] = -s.vy[i];
        s.angle[i] += 0.05f;
        const float c = std::cos(s.angle[i]);
        const float n = std::sin(s.angle[i]);
        // Later quads cover earlier ones. The gauge spans x - 10 to x + 2 over a bar from x - 10
        // to x + 10, so it shows 60 percent.
        quad(s.x[i], s.y[i] + 6, 8, 4, 1, 0, {0, 0, 0, 96}, 0);
        quad(s.x[i], s.y[i], 8, 10, c, n, {255, 255, 255, 255}, 0.25f);
        quad(s.x[i], s.y[i] - 16, 10, 2, 1, 0, {40, 40, 40, 255}, 0.5f);
        quad(s.x[i] - 4, s.y[i] - 16, 6, 2, 1, 0, {200, 40, 40, 255}, 0.75f);
    }
    SDL_SetRenderDrawColor(s.renderer, 40, 60, 40, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderGeometry(s.renderer, s.texture, s.vertices.data(), static_cast<int>(s.vertices.size()), s.indices.data(),
                       static_cast<int>(s.indices.size()));
    SDL_RenderPresent(s.renderer);
}

} // namespace morvale::bench
