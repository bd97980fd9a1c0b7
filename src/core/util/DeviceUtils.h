#pragma once

namespace morvale
{

/// Facts about the device that are read often and measured once.
struct DeviceUtils
{
    /// Screen width over height, measured at start-up; the values chosen by screen ratio read it.
    static inline float screenRatio = 0;

    /// Whole pixels, divided as floats.
    static void UpdateCache(int a_width, int a_height)
    {
        screenRatio = static_cast<float>(a_width) / static_cast<float>(a_height);
    }
};

} // namespace morvale
