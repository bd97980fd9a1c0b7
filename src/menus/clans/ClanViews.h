#pragma once

#include "core/ui/Views.h"

#include <memory>
#include <string>

namespace morvale
{

struct ClientToServerInfo;
class PlayerManager;

// Small steps that every clan view takes: a missing authored object is skipped rather than failing a whole screen.
namespace clanviews
{

/// Home server, channel 0, reliable.
void SendHome(const ClientToServerInfo& a_record);
PlayerManager& Player();
using views::SetActive;
using views::SetLabel;
using views::SetSprite;
/// The average written with one decimal: 12 reads "12.0".
std::string OneDecimal(double a_value);

} // namespace clanviews

} // namespace morvale
