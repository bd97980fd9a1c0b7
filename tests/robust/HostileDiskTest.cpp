// The data folder fills up or turns read-only while the player plays. A settings change must then neither crash nor
// vanish without a word: the player is told, the log says why, the change stays in memory, and once the disk is
// usable again the next save writes it. The folder lives on a small tmpfs of the test's own, in a mount namespace
// of its own; where those cannot be made (no privilege), the test skips.
#include "RobustFixture.h"
#include "core/colors/ColorManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/platform/Prefs.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace morvale::robust
{
namespace
{

class HostileDiskTest : public RobustFixture
{
protected:
    fs::path Data() const { return m_folder / "client"; }

    /// A private mount namespace with a small tmpfs on the data folder; false where that cannot be done.
    bool MountSmallDisk(std::string& a_why)
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        {
            a_why = std::strerror(errno);
            return false;
        }
        fs::create_directories(Data());
        if (::mount("tmpfs", Data().c_str(), "tmpfs", 0, "size=4m") != 0)
        {
            a_why = std::strerror(errno);
            return false;
        }
        m_mounted = true;
        return true;
    }

    ~HostileDiskTest() override
    {
        m_client.reset();
        if (m_mounted)
            ::umount2(Data().c_str(), MNT_DETACH);
    }

    void ReadOnly(bool a_readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (a_readOnly ? MS_RDONLY : 0);
        ASSERT_EQ(::mount("tmpfs", Data().c_str(), "tmpfs", flags, "size=4m"), 0) << std::strerror(errno);
    }

    /// Fills the disk with one file, to the last byte.
    void Fill()
    {
        std::ofstream filler(Data() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }

    static bool PopUpSays(const std::string& a_text)
    {
        const PopUpPanel* popup = Core::Instance().popupPanel();
        return popup && popup->popupContainer && popup->popupContainer->ActiveInHierarchy() &&
               popup->message->text.find(a_text) != std::string::npos;
    }

    static int StoredPalette(const fs::path& a_folder)
    {
        engine::Settings settings(a_folder);
        return settings.GetInt("ColorPalette", -1);
    }

    bool m_mounted = false;
};

TEST_F(HostileDiskTest, AFullOrReadOnlyDataFolderIsToldToThePlayerAndTheChangeIsSavedOnceItCanBe)
{
    std::string why;
    if (!MountSmallDisk(why))
        GTEST_SKIP() << "no private tmpfs here: " << why;
    StartServers(11);
    Boot();
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
    ColorManager& colors = *Core::Instance().colorManager;
    ASSERT_GE(colors.palettes.size(), 2u);

    struct Fault
    {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    const Fault faults[] = {
        {"full", [this] { Fill(); }, [this] { fs::remove(Data() / "filler"); }},
        {"read-only", [this] { ReadOnly(true); }, [this] { ReadOnly(false); }},
    };
    int palette = colors.selectedPaletteId;
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(fault.name);
        fault.apply();
        palette = palette == 0 ? 1 : 0;
        ::testing::internal::CaptureStderr();
        EXPECT_NO_THROW(colors.SetColorPalette(palette));
        Frames(2);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Settings not saved"), std::string::npos) << log;
        EXPECT_TRUE(PopUpSays("could not be saved")) << "the player is told";
        EXPECT_EQ(StateName(), "MainMenuTabState");
        EXPECT_NE(StoredPalette(Data()), palette) << "nothing was written";
        Core::Instance().popupPanel()->PopupAction(PopUpPanel::EResponse::Close);

        // Usable again: the next change of any setting saves the one kept in memory with it.
        fault.undo();
        Prefs::SetInt("ClickSpawnToggle", Prefs::GetInt("ClickSpawnToggle") == 0 ? 1 : 0);
        EXPECT_EQ(StoredPalette(Data()), palette);
    }
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale::robust
