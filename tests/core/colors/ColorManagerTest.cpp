/*
 * Checks how a team gets its colour from the selected palette, how the palette choice is stored in
 * Prefs and announced, and whether the shipped palettes stay readable. The first tests share a
 * fixture with three small palettes and a counter of change events. The last test loads the real
 * palette files and measures colour differences: channels are made linear, passed through a vision
 * matrix, converted to Lab and compared pair by pair.
 */
#include "core/colors/ColorManager.h"
#include "ContentPath.h"
#include "core/ContentWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace morvale
{
namespace
{

using engine::Color;

const Color SELF{0.9f, 0.8f, 0.1f, 1};
const Color ALLIES{0.3f, 0.7f, 0.2f, 1};
const std::vector<Color> ENEMIES{{0.8f, 0.1f, 0.1f, 1}, {0.5f, 0.2f, 0.6f, 1}, {0.1f, 0.3f, 0.8f, 1}};

// Makes a new object on each call, so comparing pointers later tells the palettes apart even where
// their colours match.
std::shared_ptr<ColorPalette> MakePalette(std::vector<Color> a_enemies = ENEMIES)
{
    auto palette = std::make_shared<ColorPalette>();
    palette->selfColor = SELF;
    palette->alliesColor = ALLIES;
    palette->ennemiesColors = std::move(a_enemies);
    return palette;
}

class ColorManagerTest : public testing::ContentWorld
{
protected:
    ColorManagerTest()
    {
        // Ids 0, 1 and 2 have three, one and no enemy colours. The counter below lets tests prove
        // that a call announced nothing.
        m_colors.palettes = {MakePalette(), MakePalette({{0, 0, 0, 1}}), MakePalette({})};
        m_colors.OnColorPaletteChange.AddLambda(this, [this] { ++m_changes; });
    }

    ColorManager& m_colors = m_world.CreateObject("Colors").Add<ColorManager>();
    int m_changes = 0;
};

TEST_F(ColorManagerTest, OtherTeamsTakeTheirPlaceAmongEnemyColoursAndTheLocalTeamFollowsOwnership)
{
    m_colors.Init();
    const Color magenta = engine::colors::MAGENTA;
    struct Case
    {
        uint8_t localTeam;
        uint8_t team;
        EOwnership ownership;
        Color expected;
    };
    // A team numbered above the local one moves down a place: with local team 2, teams 0, 1 and 3
    // take places 0, 1 and 2. With local team 0, team 4 takes place 3, past the three colours.
    // Ownership makes no difference for other teams, so Ally and Player still give enemy colours;
    // it chooses the colour only for the local team.
    for (const Case& row : {
             // Four teams, the local one second to last: the local team is left out of the places.
             Case{2, 0, EOwnership::None, ENEMIES[0]},
             Case{2, 1, EOwnership::Ally, ENEMIES[1]},
             Case{2, 3, EOwnership::Player, ENEMIES[2]},
             Case{0, 1, EOwnership::None, ENEMIES[0]},
             // A team past the palette's colours.
             Case{0, 4, EOwnership::None, magenta},
             Case{200, 255, EOwnership::None, magenta},
             // The local team.
             Case{2, 2, EOwnership::None, SELF},
             Case{2, 2, EOwnership::Ally, ALLIES},
             Case{2, 2, EOwnership::Enemy, engine::colors::CYAN},
             Case{2, 2, EOwnership::Player, SELF},
             Case{2, 2, EOwnership::Neutral, ALLIES},
             Case{2, 2, static_cast<EOwnership>(7), magenta},
         })
    {
        SCOPED_TRACE(::testing::Message() << "local " << int(row.localTeam) << ", team " << int(row.team)
                                          << ", ownership " << static_cast<int>(row.ownership));
        m_colors.localTeamId = row.localTeam;
        EXPECT_EQ(m_colors.GetColor(row.team, row.ownership), row.expected);
    }
}

TEST_F(ColorManagerTest, InitFallsBackToTheFirstPaletteForAStoredIdOfNone)
{
    // An empty `stored` means no setting exists before Init, and an empty `storedAfter` means Init
    // must not create one.
    struct Case
    {
        std::optional<int> stored;
        int selected;
        std::optional<int> storedAfter;
    };
    // Valid ids are 0 to 2, so 3 is the first past the end. An id of no palette is replaced by 0
    // in the setting too, not only in the manager.
    for (const Case& row :
         {Case{std::nullopt, 0, std::nullopt}, Case{2, 2, 2}, Case{7, 0, 0}, Case{3, 0, 0}, Case{-1, 0, 0}})
    {
        SCOPED_TRACE(row.stored.value_or(-100));
        // Clears what the previous row left in Prefs, or the row without a setting would start
        // with one.
        Prefs::DeleteKey(ColorManager::PALETTE_SETTING);
        if (row.stored)
            Prefs::SetInt(ColorManager::PALETTE_SETTING, *row.stored);
        m_colors.Init();
        EXPECT_EQ(m_colors.selectedPaletteId, row.selected);
        EXPECT_EQ(m_colors.selectedPalette, m_colors.palettes[static_cast<size_t>(row.selected)]);
        EXPECT_EQ(Prefs::HasKey(ColorManager::PALETTE_SETTING), row.storedAfter.has_value());
        if (row.storedAfter)
        {
            EXPECT_EQ(Prefs::GetInt(ColorManager::PALETTE_SETTING), *row.storedAfter);
        }
    }
    // Init ran once for each row, and even where it corrected the setting it announced no change.
    EXPECT_EQ(m_changes, 0);
}

TEST_F(ColorManagerTest, SetColorPaletteRefusesIdsOfNoPaletteAndLeavesTheCurrentOneAlone)
{
    m_colors.Init();
    ASSERT_FALSE(Prefs::HasKey(ColorManager::PALETTE_SETTING));
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
    for (const int refused : {-1, -2147483647 - 1, 3, 1000})
    {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(m_colors.SetColorPalette(refused));
        EXPECT_EQ(m_colors.selectedPaletteId, 0);
    }
    // True means the id names a palette, not that anything changed.
    EXPECT_TRUE(m_colors.SetColorPalette(0));
    EXPECT_FALSE(Prefs::HasKey(ColorManager::PALETTE_SETTING)) << "the current id writes nothing";
    EXPECT_EQ(m_changes, 0);

    EXPECT_TRUE(m_colors.SetColorPalette(1));
    EXPECT_EQ(m_colors.selectedPaletteId, 1);
    EXPECT_EQ(m_colors.selectedPalette, m_colors.palettes[1]);
    EXPECT_EQ(Prefs::GetInt(ColorManager::PALETTE_SETTING, -1), 1);
    EXPECT_EQ(m_changes, 1);
    // The palette in use answers from now on.
    EXPECT_EQ(m_colors.GetColor(1, EOwnership::None), (Color{0, 0, 0, 1}));
    // Palette 1 has a single enemy colour: team 1 takes it and team 2 falls past the list.
    EXPECT_EQ(m_colors.GetColor(2, EOwnership::None), engine::colors::MAGENTA);
}

// --- The shipped palettes, seen by the players they are made for.

/// Simulates a colour vision on a colour: the matrices of Machado, Oliveira and Fernandes (2009) at full severity,
/// applied in linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
// Each row gives one seen channel as weights on linear red, green and blue. The weights of a row
// add up to about 1, so greys stay grey under every vision.
const std::map<std::string, Matrix> VISIONS{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deutan", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritan", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB curve for a channel from 0 to 1, with a straight piece near black. For example,
// 0.5 becomes about 0.214.
double Linear(double a_channel)
{
    return a_channel <= 0.04045 ? a_channel / 12.92 : std::pow((a_channel + 0.055) / 1.055, 2.4);
}

/// CIE L*a*b* (D65) of a colour as the given vision sees it.
std::array<double, 3> LabAsSeen(const Color& a_color, const Matrix& a_vision)
{
    const std::array<double, 3> linear{Linear(a_color.r), Linear(a_color.g), Linear(a_color.b)};
    std::array<double, 3> seen{};
    // The matrices have negative weights, so a result can leave the range: pure blue under
    // "protan" gives a red of -0.204868, which is clamped to 0.
    for (size_t i = 0; i < 3; ++i)
        seen[i] =
            std::clamp(a_vision[i][0] * linear[0] + a_vision[i][1] * linear[1] + a_vision[i][2] * linear[2], 0.0, 1.0);
    // The divisors are the white point, so white gives about 1 for x, y and z, and both colour
    // axes come out near 0.
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    // Near zero a line replaces the cube root, whose slope there grows without limit. Both pieces
    // give about 0.207 where they meet.
    const auto f = [](double a_t) { return a_t > 0.008856 ? std::cbrt(a_t) : 7.787 * a_t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// The smallest difference (CIE76) between two of the palette's team colours, as that vision sees them.
double SmallestDifference(const ColorPalette& a_palette, const Matrix& a_vision)
{
    std::vector<Color> teams{a_palette.selfColor, a_palette.alliesColor};
    teams.insert(teams.end(), a_palette.ennemiesColors.begin(), a_palette.ennemiesColors.end());
    double smallest = 1e9;
    // Starting j after i compares each pair once and no colour with itself, which would give 0.
    // Five enemy colours plus the two others make 21 pairs.
    for (size_t i = 0; i < teams.size(); ++i)
        for (size_t j = i + 1; j < teams.size(); ++j)
        {
            const auto a = LabAsSeen(teams[i], a_vision);
            const auto b = LabAsSeen(teams[j], a_vision);
            smallest = std::min(smallest, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
        }
    return smallest;
}

TEST_F(ColorManagerTest, TheShippedPalettesStayDistinctForTheVisionsTheyServe)
{
    // The real files are copied into the test's content before Pack(), then loaded below through
    // m_resources by path without extension.
    const std::filesystem::path shipped = std::filesystem::path(MORVALE_CONTENT_SOURCE) / "resources" / "Palettes";
    for (const char* name : {"Frontier", "BlueOrange", "HighContrast"})
        Write(std::string("resources/Palettes/") + name + ".yaml", ReadText(shipped / (std::string(name) + ".yaml")));
    Pack();

    // Team colours this far apart are told apart at a glance on a health bar.
    constexpr double DISTINCT = 15;
    struct Case
    {
        const char* palette;
        std::vector<const char*> visions;
        size_t enemies;
    };
    // A palette is measured only under the visions listed for it. The enemy count also catches a
    // colour dropped from a file.
    for (const Case& row : {Case{"Frontier", {"normal"}, 5}, Case{"BlueOrange", {"normal", "protan", "deutan"}, 5},
                            Case{"HighContrast", {"normal", "tritan"}, 4}})
    {
        const auto palette = m_resources->Load<ColorPalette>(std::string("Palettes/") + row.palette);
        ASSERT_TRUE(palette) << row.palette;
        EXPECT_EQ(palette->paletteName, std::string("Palette_") + row.palette);
        EXPECT_EQ(palette->ennemiesColors.size(), row.enemies);
        for (const char* vision : row.visions)
            EXPECT_GE(SmallestDifference(*palette, VISIONS.at(vision)), DISTINCT) << row.palette << ", " << vision;
    }
    // The warm default is not one of them: the check can tell.
    const auto frontier = m_resources->Load<ColorPalette>("Palettes/Frontier");
    EXPECT_LT(SmallestDifference(*frontier, VISIONS.at("deutan")), DISTINCT);
}

} // namespace
} // namespace morvale
