#pragma once

#include <cstdint>
#include <filesystem>

namespace httplib
{
class Server;
}

namespace backend
{

class BackendState;

/// The web API's answers, under "/v{N}/" for any API version N, plus the start-up version check at "/version":
///
///     POST /version             form version            200 "OK", or 426 when no content exists for it
///     POST user/create          -                       200 {"guid": ..., "password": ...}
///     POST user/connect         form guid, password     200 the login token (a JWT) as text;
///                                                       403 unknown guid, 401 wrong password, 400 fields missing
///     POST connect              bearer                  200 the server token, standard base64 of 512 bytes
///     PUT  user/nickname        bearer, body nickname   204; 400 for a name over 24 letters
///     GET  gamedata/cards       bearer                  200 {"cards": [...]}: the card catalogue
///     POST bugs                 bearer, form matchGuid, description   204
///     PUT  user/avatar          bearer, body portrait, frame          204; 400 for an empty or outsized name
///
/// "bearer" is the header "Authorization: Bearer <login token>"; without a sound, unexpired token of an existing
/// account the answer is 401. A missing field answers 400. PUT bodies are key=value pairs joined with "&", each side
/// percent-encoded, whatever their content type.
struct WebApiSettings
{
    std::filesystem::path contentDir;
    bool refuseEveryVersion = false;
    /// Put in the server tokens: where the client's home connection goes.
    uint16_t homePort = 0;
};

void AddWebApi(httplib::Server& a_server, const WebApiSettings& a_settings, BackendState& a_state);

} // namespace backend
