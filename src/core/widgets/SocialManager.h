#pragma once

namespace morvale
{

/// The base of a link to a social platform (sharing, friends); the client has none of its own yet.
class SocialManager
{
public:
    virtual ~SocialManager() = 0;
};

inline SocialManager::~SocialManager() = default;

} // namespace morvale
