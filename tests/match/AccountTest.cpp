/*
 * Checks that account values survive a restart and that the clan cached on the player follows the
 * clan's member list. The account tests write through player(), call StartPlayer to begin again on
 * the same folder, then read back, so what they see has come from storage. The last test needs no
 * session and works on a Clan alone.
 */
#include "net/SessionFixture.h"

#include "menus/clans/Clan.h"

#include <fstream>
#include <iterator>

namespace morvale::test
{
namespace
{

using AccountTest = SessionFixture;

// Joins the raw bytes of the regular files at any depth under the folder. Binary mode keeps the
// bytes unaltered, so a search in the result sees what is on disk.
std::string ReadFolder(const std::filesystem::path& a_folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(a_folder))
        if (entry.is_regular_file())
        {
            std::ifstream file(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(file), {});
        }
    return all;
}

TEST_F(AccountTest, TheAccountOutlivesARestartAndThePasswordStaysOutOfPlainFiles)
{
    EXPECT_EQ(player().playerGuid(), "");
    EXPECT_EQ(player().playerPassword(), "");
    EXPECT_EQ(player().playerAvatarPortrait(), "Portrait_Farmer_Stun");
    EXPECT_EQ(player().playerAvatarFrame(), "Frame_Normal");

    player().playerGuid("0f1e2d3c-guid");
    player().playerPassword("s3cret-Pa55word");
    player().playerName("Ana");
    player().playerAvatarFrame("Frame_Gold");

    StartPlayer();
    EXPECT_EQ(player().playerGuid(), "0f1e2d3c-guid");
    EXPECT_EQ(player().playerPassword(), "s3cret-Pa55word");
    EXPECT_EQ(player().playerName(), "Ana");
    EXPECT_EQ(player().playerAvatarFrame(), "Frame_Gold");
    EXPECT_EQ(ReadFolder(folder).find("s3cret-Pa55word"), std::string::npos);
    EXPECT_FALSE(Prefs::HasKey("PlayerPassword"));

    // An empty password must read back as empty after a restart, not raise the error that an
    // unreadable one does.
    player().playerPassword("");
    StartPlayer();
    EXPECT_EQ(player().playerPassword(), "");
}

TEST_F(AccountTest, AStoredPasswordThatCannotBeReadIsAnErrorNotAnEmptyPassword)
{
    player().playerGuid("guid");
    player().playerPassword("pw");
    // The stored password stays but its key is gone, so reading it throws. The caller can thus
    // tell a lost password from one never set.
    std::filesystem::remove(folder / "secrets.key");
    StartPlayer();
    EXPECT_THROW((void)player().playerPassword(), engine::SecretStoreError);

    // The request has to absorb that error itself, since an exception escaping here would fail the
    // test. The guid does not depend on the key and still reads back.
    api().RequestTokenJWT();
    EXPECT_FALSE(api().waitingForTokenJWT()) << "no login is attempted with a password it could not read";
    EXPECT_EQ(player().playerGuid(), "guid");
}

TEST_F(AccountTest, TheClanCacheFollowsThePlayersEntry)
{
    player().playerGuid("me");
    auto clan = std::make_shared<Clan>("clan-1");
    // The member entry must exist before SetClan, which takes the role from the entry whose guid
    // equals the player's.
    clan->UpdateMember("me", nullptr, "Me", EClanRole::Lieutenant, 3, 10);
    player().SetClan(clan);
    EXPECT_TRUE(player().hasClan);
    EXPECT_EQ(player().clanGuid, "clan-1");
    EXPECT_EQ(player().clanRole, EClanRole::Lieutenant);

    player().SetClan(std::make_shared<Clan>("clan-2"));
    EXPECT_EQ(player().clanRole, EClanRole::Solitary) << "not a member of that one";
    player().Enter();
    EXPECT_FALSE(player().hasClan);
    EXPECT_EQ(player().clanGuid, "");
}

TEST(ClanTest, MembersKeepTheirPlacesAndANewcomerTakesAFreedOne)
{
    Clan clan("c");
    for (const char* guid : {"A", "B", "C"})
        clan.UpdateMember(guid, nullptr, guid, EClanRole::Recruit, 1, 0);
    // Removing B frees the second place, D fills it, and A is updated where it stands, giving A,
    // D, C.
    clan.RemoveMember("B");
    clan.UpdateMember("D", nullptr, "D", EClanRole::Recruit, 1, 0);
    clan.UpdateMember("A", nullptr, "A2", static_cast<EClanRole>(42), 9, 7);
    // Changes to an unknown guid do nothing; in particular they add no member, as the order below
    // shows.
    clan.SetMemberRole("nobody", EClanRole::Leader);
    clan.RemoveMember("nobody");

    std::vector<std::string> order;
    for (const auto& member : clan.GetMembers())
        order.push_back(member->guid);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "D", "C"}));
    EXPECT_EQ(clan.GetMember("A")->name, "A2");
    EXPECT_EQ(static_cast<int>(clan.GetMember("A")->role), 42) << "an unlisted role is kept";
    EXPECT_FALSE(clan.GetMember("B"));
}

} // namespace
} // namespace morvale::test
