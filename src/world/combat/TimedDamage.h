#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace morvale
{

/// Damage stamped with the server time at which it lands, held until the server clock reaches that time. Times are
/// server milliseconds; each time keeps its damages in order of arrival.
class TimedDamage
{
public:
    void Add(uint16_t a_damage, uint64_t a_time) { m_byTime[a_time].push_back(a_damage); }

    /// Hands a_apply every damage due at or before a_now, earliest time first, and forgets them.
    template <class Apply>
    void ApplyDue(uint64_t a_now, Apply&& a_apply)
    {
        while (!m_byTime.empty())
        {
            auto earliest = m_byTime.begin();
            if (a_now < earliest->first)
                return;
            // Taken out first, so that what a_apply does cannot touch the list being walked.
            const std::vector<uint16_t> damages = std::move(earliest->second);
            m_byTime.erase(earliest);
            for (const uint16_t damage : damages)
                a_apply(damage);
        }
    }

    void Clear() { m_byTime.clear(); }
    bool Empty() const { return m_byTime.empty(); }
    const std::map<uint64_t, std::vector<uint16_t>>& Pending() const { return m_byTime; }

private:
    std::map<uint64_t, std::vector<uint16_t>> m_byTime;
};

} // namespace morvale
