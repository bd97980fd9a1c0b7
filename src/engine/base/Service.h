#pragma once

#include <stdexcept>

namespace engine
{

/// Base of a subsystem that exists once, for as long as the Engine that owns it, and is reached through T::Get().
template <class T>
class Service
{
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static bool Exists() { return s_instance != nullptr; }

    static T& Get()
    {
        if (!s_instance) [[unlikely]]
            throw std::logic_error("This engine service is not running");
        return static_cast<T&>(*s_instance);
    }

protected:
    Service()
    {
        if (s_instance)
            throw std::logic_error("This engine service is already running");
        s_instance = this;
    }

    ~Service() { s_instance = nullptr; }

private:
    static inline Service* s_instance = nullptr;
};

} // namespace engine
