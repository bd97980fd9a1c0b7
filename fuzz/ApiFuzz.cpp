// The web API's answers, as HTTP bodies, fed to the code of the client that reads them: the login token, the server
// token, the account and the card catalogue. The first byte says which answer it is; the rest is the body. Every
// parser must refuse what it cannot read, and the catalogue it fills must stay within its one-byte ids.
#include "core/Core.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "net/ApiManager.h"
#include "net/ApiTokens.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace
{

morvale::ApiManager& Api()
{
    static morvale::ApiManager api;
    return api;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_data, size_t a_size)
{
    using morvale::ApiManager;
    if (a_size < 1)
        return 0;
    const std::string_view body(reinterpret_cast<const char*>(a_data + 1), a_size - 1);
    morvale::Core& core = morvale::Core::Instance();
    if (!core.cardManager)
        core.cardManager = std::make_unique<morvale::CardManager>();
    switch (a_data[0] % 5)
    {
    case 0:
        if (const std::optional<morvale::TokenJWT> token = ApiManager::ParseJWT(body))
            if (token->fullTokenData.size() > morvale::tokens::MAX_JWT_LENGTH)
                std::abort();
        break;
    case 1:
        if (Api().ParseTokenServer(body) != Api().tokenServer.has_value())
            std::abort();
        break;
    case 2:
        Api().CreateUser_Callback({200, false, {}, std::string(body)}, {});
        break;
    case 3:
        Api().RetrieveCardData_Callback({200, false, {}, std::string(body)}, {});
        if (core.cardManager->GetCardList().size() > morvale::CardManager::MAX_CARD_COUNT)
            std::abort();
        break;
    default:
        // The pieces the token parsers are made of.
        morvale::tokens::IsUtf8(body);
        ApiManager::Base64urlDecode(body);
        ApiManager::Base64Decode(body);
        morvale::tokens::SplitJWT(body);
        try
        {
            morvale::tokens::MapJWTPayload(body);
        }
        catch (const std::exception&)
        {
        }
        break;
    }
    return 0;
}
