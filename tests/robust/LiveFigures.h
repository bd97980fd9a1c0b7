#pragma once

// What the client holds alive at one moment, read cheaply, for runs that must not grow.

#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Event.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <unistd.h>

#include <fstream>
#include <ostream>

namespace morvale::robust
{

/// Whether resident memory says anything here: the address sanitizer holds freed memory back in its quarantine, so
/// that the resident size swings by tens of megabytes from one reading to the next whatever the program holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool RESIDENT_SIZE_TELLS = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool RESIDENT_SIZE_TELLS = false;
#else
constexpr bool RESIDENT_SIZE_TELLS = true;
#endif
#else
constexpr bool RESIDENT_SIZE_TELLS = true;
#endif

struct LiveFigures
{
    size_t objects = 0;
    size_t components = 0;
    size_t routines = 0;
    size_t textures = 0;
    size_t eventHandlers = 0;
    size_t residentKb = 0;

    /// The objects and components under a_excluded (a pool that may grow by design) are left out.
    static LiveFigures Of(engine::Engine& a_engine, const engine::Object* a_excluded = nullptr)
    {
        engine::World& world = a_engine.GetWorld();
        LiveFigures figures;
        figures.objects = world.LiveObjectCount();
        figures.components = world.LiveComponentCount();
        if (a_excluded)
            Subtract(*a_excluded, figures);
        figures.routines = world.RoutineCount();
        figures.textures = engine::Texture::LiveCount();
        figures.eventHandlers = engine::LiveEventHandlers();
        figures.residentKb = ResidentKb();
        return figures;
    }

    static void Subtract(const engine::Object& a_object, LiveFigures& a_figures)
    {
        --a_figures.objects;
        a_figures.components -= a_object.Components().size();
        for (const engine::Transform* child : a_object.GetTransform().Children())
            Subtract(child->GetObject(), a_figures);
    }

    /// The second figure of /proc/self/statm, in pages.
    static size_t ResidentKb()
    {
        std::ifstream statm("/proc/self/statm");
        size_t size = 0;
        size_t resident = 0;
        statm >> size >> resident;
        return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
    }

    friend std::ostream& operator<<(std::ostream& a_out, const LiveFigures& a_figures)
    {
        return a_out << a_figures.objects << " objects, " << a_figures.components << " components, "
                     << a_figures.routines << " routines, " << a_figures.textures << " textures, "
                     << a_figures.eventHandlers << " event handlers, " << a_figures.residentKb << " kB resident";
    }
};

} // namespace morvale::robust
