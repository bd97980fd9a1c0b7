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

    /// Hands a_apply every damage due at or before the time a_now() gives, earliest time first, and forgets them.
    /// a_now is called once, and only when some damage waits: the server clock is read under a lock.
    template <class Now, class Apply>
    void ApplyDue(Now&& a_now, Apply&& a_apply)
    {
        if (m_byTime.empty())
            return;
        const uint64_t now = a_now();
        while (!m_byTime.empty())
        {
            auto earliest = m_byTime.begin();
            if (now < earliest->first)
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
