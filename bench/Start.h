#pragma once

#include <string>

namespace morvale::bench
{

struct StartTimes
{
    /// Wall-clock milliseconds from launching the client's process to its main menu.
    double coldMs = 0;
    double warmMs = 0;
    /// Resident memory of the warm client at its main menu.
    double warmResidentMiB = 0;
};

/// Starts the stand-in servers, then launches this binary's boot mode twice on one data folder: the first start
/// fills the folder, the second is the warm start.
StartTimes MeasureStarts(const std::string& a_self);

/// The boot mode: the client on a real clock against a_apiUrl, framed until its main menu stands with its first
/// answers; prints the steady clock's reading at that moment (ns) and the resident MiB. Returns the exit code.
int BootToMenu(const std::string& a_apiUrl, const std::string& a_dataDir);

} // namespace morvale::bench
