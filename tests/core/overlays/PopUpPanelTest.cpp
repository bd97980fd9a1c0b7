/*
 * Tests the pop-up's texts, answers and independent parts, then measures the layout of the pop-up,
 * loading screen and floating messages at 1280 x 720. The first fixture builds the pop-up and
 * collects the responses it reports. The second adds an optional renderer that saves pictures when
 * an environment variable names a folder; the layout checks run with or without it.
 */
#include "core/CoreFixture.h"

#include "core/assets/AssetLoader.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/MessagePanel.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace morvale::test
{
namespace
{

using EResponse = PopUpPanel::EResponse;

/// The built-in pop-up at the 1280 x 720 reference.
class PopUpPanelTest : public CoreFixture
{
protected:
    // root is declared before popup, so the object exists when its component is looked up. The
    // callback is cleared so that a test starts without one.
    PopUpPanelTest() : root(BuildTemplate("Core/PopUp")), popup(*root.Get<PopUpPanel>())
    {
        popup.OnPopupResponse = nullptr;
        Frame();
    }

    engine::Object& Find(const std::string& a_path) { return *root.Find(a_path); }
    engine::Label& LabelAt(const std::string& a_path) { return *Find(a_path).Get<engine::Label>(); }
    // The cast to a reference throws std::bad_cast if the object has a plain Transform, so a wrong
    // path to a non-UI object fails at once.
    engine::RectTransform& RectAt(const std::string& a_path)
    {
        return dynamic_cast<engine::RectTransform&>(Find(a_path).GetTransform());
    }

    engine::Object& root;
    PopUpPanel& popup;
    std::vector<EResponse> answers;
};

// The two texts fall back separately: an empty one gets its default even when the other is given,
// as in "Oui" with "Cancel". DisplayPopUp, which takes no button texts, hides the whole button
// row.
TEST_F(PopUpPanelTest, ButtonsReadTheGivenTextsOrOkAndCancel)
{
    struct Case
    {
        std::string valid, cancel, shownValid, shownCancel;
    };
    for (const Case& row :
         {Case{"", "", "OK", "Cancel"}, Case{"Ride on", "Stay", "Ride on", "Stay"}, Case{"Oui", "", "Oui", "Cancel"}})
    {
        popup.DisplayPopUpWithOptions("Title", "Message", 700, 400, row.valid, row.cancel);
        EXPECT_EQ(LabelAt("PopupContainer/Box/Buttons/Valid/Text").text, row.shownValid);
        EXPECT_EQ(LabelAt("PopupContainer/Box/Buttons/Cancel/Text").text, row.shownCancel);
        EXPECT_TRUE(Find("PopupContainer/Box/Buttons").ActiveSelf());
    }
    popup.DisplayPopUp("Title", "Message", 700, 400);
    EXPECT_FALSE(Find("PopupContainer/Box/Buttons").ActiveSelf());
}

// Taps the real buttons rather than calling PopupAction, so the links between buttons and
// responses in the template are covered too.
TEST_F(PopUpPanelTest, EachButtonOfTheTemplateAnswersItsResponse)
{
    struct Case
    {
        std::string button;
        EResponse response;
    };
    for (const Case& row : {Case{"PopupContainer/Box/Buttons/Valid", EResponse::Valid},
                            Case{"PopupContainer/Box/Buttons/Cancel", EResponse::Cancel},
                            Case{"PopupContainer/Box/Close", EResponse::Close}})
    {
        answers.clear();
        // Set again for each row, because an answer uses up the callback.
        popup.OnPopupResponse = [this](EResponse a_response) { answers.push_back(a_response); };
        popup.DisplayPopUpWithOptions("Leave the match?", "Your troops will hold without you.", 700, 400, "", "");
        Frame();
        Tap(Find(row.button));
        Frame();
        EXPECT_EQ(answers, std::vector<EResponse>{row.response}) << row.button;
        EXPECT_FALSE(popup.IsPopUpShown());
    }
}

// Showing a second pop-up replaces the title, message and size but leaves the callback alone. The
// answer to the network error therefore reaches the callback set for the trade.
TEST_F(PopUpPanelTest, ASecondPopUpKeepsTheFirstCallbackWhichTheNextAnswerConsumes)
{
    popup.OnPopupResponse = [this](EResponse a_response) { answers.push_back(a_response); };
    popup.DisplayPopUpWithOptions("Trade", "Swap this card?", 700, 400, "Swap", "Keep");
    popup.DisplayPopUpWithOptions("Network error", "Please verify your network connection and try again !", 400, 300,
                                  "", "");
    Frame();
    EXPECT_EQ(LabelAt("PopupContainer/Box/Ribbon/Title").text, "Network error");
    EXPECT_EQ(RectAt("PopupContainer/Box").Size(), engine::Vec2(400, 300));

    Tap(Find("PopupContainer/Box/Buttons/Valid"));
    EXPECT_EQ(answers, std::vector<EResponse>{EResponse::Valid});

    // No callback is set for this pop-up, so the Cancel tap closes the box and the count of
    // answers stays at 1.
    popup.DisplayPopUpWithOptions("Trade", "Swap this card?", 700, 400, "", "");
    Frame();
    Tap(Find("PopupContainer/Box/Buttons/Cancel"));
    EXPECT_EQ(answers.size(), 1u) << "the callback was consumed by the first answer";
    EXPECT_FALSE(popup.IsPopUpShown()) << "without a callback the answer only closes the box";
}

TEST_F(PopUpPanelTest, TheBannerTheUpdateScreenAndTheBoxShowIndependently)
{
    popup.DisplayNetworkError(true);
    popup.DisplayUpdateRequested();
    popup.DisplayPopUp("Network error", "Please verify your network connection and try again !", 700, 400);
    EXPECT_TRUE(Find("NetworkError").ActiveSelf());
    EXPECT_TRUE(Find("UpdateRequested").ActiveSelf());
    // Answers the box directly instead of through a button. The banner needs its own call to
    // disappear, and the update screen is affected by neither.
    popup.PopupAction(EResponse::Close);
    popup.DisplayNetworkError(false);
    EXPECT_FALSE(Find("NetworkError").ActiveSelf());
    EXPECT_TRUE(Find("UpdateRequested").ActiveSelf()) << "the update screen, once shown, stays";
}

/// Writes the screen to MORVALE_UI_SCREENSHOTS/<name>.png when that folder is given, for a look by eye.
class PopUpLookTest : public PopUpPanelTest
{
protected:
    // Without the variable m_renderer stays null, Screenshot returns early and no graphics are
    // needed.
    PopUpLookTest()
    {
        m_folder = std::getenv("MORVALE_UI_SCREENSHOTS");
        if (!m_folder)
            return;
        // SDL picks its video driver when video starts, so this must come before the renderer is
        // created. The last argument replaces a value that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Renderer::Options options;
        options.size = {1280, 720};
        options.headless = true;
        options.vsync = false;
        m_renderer = std::make_unique<engine::Renderer>(options);
    }
    // The body runs while m_renderer is still alive, since members are destroyed after it. The
    // loop walks a copy of the root list, so destroying objects cannot disturb the iteration.
    ~PopUpLookTest() override
    {
        // Objects go before the renderer: the textures they hold are released with them.
        for (engine::Object* object : std::vector<engine::Object*>(world.Roots()))
            object->Destroy();
        // Carries out the destruction now instead of leaving it until the renderer is gone.
        world.FlushDestroyed();
    }

    // Draws the current interface over a plain background and saves it. The target folder has to
    // exist already, because nothing here creates it.
    void Screenshot(const std::string& a_name)
    {
        if (!m_renderer)
            return;
        m_renderer->Clear(engine::Color{0.3f, 0.25f, 0.2f, 1});
        ui.Draw(*m_renderer);
        // Pending drawing must reach the target before its pixels are read back.
        m_renderer->Flush();
        std::vector<uint32_t> pixels = m_renderer->ReadPixels(engine::Box::FromSize({0, 0}, {1280, 720}));
        // The surface uses the vector's memory without copying it, so pixels has to outlive it. A
        // row takes 1280 * 4 = 5120 bytes, and on a little-endian machine this format means the
        // bytes lie in the order red, green, blue, alpha.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 1280, 720, 32, 1280 * 4, SDL_PIXELFORMAT_ABGR8888);
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, (std::string(m_folder) + "/" + a_name + ".png").c_str()), 0);
        SDL_FreeSurface(surface);
    }

private:
    const char* m_folder = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
};

// Runs eight box sizes with a short and a long text, 16 layouts in total. In these coordinates y
// grows upwards, so min.y is the lower edge of a box and max.y the upper one.
TEST_F(PopUpLookTest, TheMessageFitsItsBoxAtTheSizesTheClientUses)
{
    const std::string shortText = "Please verify your network connection and try again !";
    const std::string longText =
        "The telegraph line to the server is down. Your cards, your hands and your gold are safe and will be waiting "
        "for you: check that your device is connected, then ride back in. If the trouble goes on, the servers may be "
        "down for maintenance and will be back shortly.";
    struct Case
    {
        int width, height;
        bool withButtons;
    };
    const Case cases[] = {{700, 400, true}, {700, 400, false}, {700, 125, false}, {400, 150, false},
                          {500, 300, true}, {700, 250, true},  {900, 500, true},  {400, 300, true}};
    // Numbers the pictures popup-0 to popup-15 in the order of the loops. It advances even when no
    // picture is written.
    int shot = 0;
    for (const Case& row : cases)
        for (const std::string* text : {&shortText, &longText})
        {
            // Names the size, buttons and text in failure messages, since the same checks run for
            // each combination. The text is told apart by its address, not its content.
            const std::string where = std::to_string(row.width) + "x" + std::to_string(row.height) +
                                      (row.withButtons ? " with buttons" : "") +
                                      (text == &longText ? ", long text" : ", short text");
            if (row.withButtons)
                popup.DisplayPopUpWithOptions("Network error", *text, row.width, row.height, "", "");
            else
                popup.DisplayPopUp("Network error", *text, row.width, row.height);
            Frame();
            // Before the checks below lay the labels out: a label laid out by hand is not drawn anew.
            Screenshot("popup-" + std::to_string(shot++));

            engine::RectTransform& message = RectAt("PopupContainer/Box/Message");
            // The message's lower edge is raised to 110 when there are buttons to clear, and is 25
            // above the box's edge otherwise.
            EXPECT_EQ(message.OffsetMin().y, row.withButtons ? 110 : 25) << where;
            EXPECT_TRUE(LabelAt("PopupContainer/Box/Message").Layout().Fits()) << where;
            EXPECT_TRUE(LabelAt("PopupContainer/Box/Ribbon/Title").Layout().Fits()) << where;

            const engine::Box box = RectAt("PopupContainer/Box").WorldBox();
            const engine::Box messageBox = message.WorldBox();
            // A low box such as 700 x 125 leaves little room under the ribbon, so the message area
            // is also held to a minimum height.
            EXPECT_GT(messageBox.Size().y, 40) << where;
            EXPECT_GE(messageBox.min.x, box.min.x) << where;
            EXPECT_LE(messageBox.max.x, box.max.x) << where;
            const engine::Box ribbon = RectAt("PopupContainer/Box/Ribbon").WorldBox();
            const engine::Box close = RectAt("PopupContainer/Box/Close").WorldBox();
            EXPECT_LE(ribbon.max.x, close.min.x) << where << ": the ribbon runs under the close button";
            // One unit of overlap is tolerated between the message's upper edge and the ribbon's
            // lower edge.
            EXPECT_LE(messageBox.max.y, ribbon.min.y + 1) << where << ": the message runs under the ribbon";
            if (row.withButtons)
            {
                EXPECT_GE(messageBox.min.y, RectAt("PopupContainer/Box/Buttons").WorldBox().max.y) << where;
            }
            // Finger-sized controls, inside the box.
            EXPECT_GE(close.Size().y, 64) << where;
            // The button checks are skipped for boxes without buttons, where the row is hidden.
            if (row.withButtons)
                for (const char* button : {"PopupContainer/Box/Buttons/Valid", "PopupContainer/Box/Buttons/Cancel"})
                {
                    const engine::Box buttonBox = RectAt(button).WorldBox();
                    EXPECT_GE(buttonBox.min.x, box.min.x) << where << " " << button;
                    EXPECT_LE(buttonBox.max.x, box.max.x) << where << " " << button;
                    EXPECT_GE(buttonBox.Size().y, 64) << where << " " << button;
                }
        }
}

// Shows both parts together, as neither hides the other, and checks that their fixed texts fit the
// space the template gives them.
TEST_F(PopUpLookTest, TheUpdateScreenAndTheBannerTextsFit)
{
    popup.DisplayUpdateRequested();
    popup.DisplayNetworkError(true);
    Frame();
    Screenshot("update-and-banner");
    for (const char* path : {"UpdateRequested/Board/Title", "UpdateRequested/Board/Explanation", "NetworkError/Text"})
        EXPECT_TRUE(LabelAt(path).Layout().Fits()) << path;
    EXPECT_EQ(LabelAt("UpdateRequested/Board/Title").text, "Update required");
}

// Puts the loading screen and both message stacks on screen together, then checks that the texts
// fit and that the tip, bar and download text do not overlap vertically.
TEST_F(PopUpLookTest, TheLoadingScreenTipsAndFloatingMessagesFitAndStandClear)
{
    LoadingPanel& loading = *BuildTemplate("Core/LoadingScreen").Get<LoadingPanel>();
    loading.Display();
    Core::Instance().assetLoader = std::make_unique<AssetLoader>();
    AssetLoader& loader = *Core::Instance().assetLoader;
    // Asks for the download text, so that the picture includes it. The values below place the
    // download at (2 + 0.5) / 4 = 0.625.
    loader.displayDownload = true;
    loader.downloadTotal = 4;
    loader.downloadId = 2;
    loader.downloadProgress = 0.5f;
    loading.coreLoadingProgress = 0.6f;

    engine::Object& canvas = Build(R"({"name": "Panels", "components": [{"class": "RectTransform"},
        {"class": "Canvas", "sortingOrder": 60}]})");
    MessagePanel& panel = *BuildTemplate("MessagePanel", "scenes", &canvas).Get<MessagePanel>();
    panel.OnDisplay();
    MessageManager& messages = *Core::Instance().messageManager;
    // The last loop checks the messages still in the lists, so they have to outlast the frames run
    // before it; an empty list would pass without a check.
    messages.DisplayNormalMessage("Not enough income to play this card", 5);
    messages.DisplayNormalMessage("Card not ready", 5);
    messages.DisplayGameMessage("You can't spawn in this Area !", 5);
    Frames(90);
    Screenshot("loading-and-messages");

    engine::Label& tip = *loading.tooltipText;
    // Tries the whole list of tips, not just the one Display picked. This comes after the
    // screenshot, which therefore shows the picked tip.
    for (const std::string& text : loading.tooltips)
    {
        tip.SetText(text);
        EXPECT_TRUE(tip.Layout().Fits()) << text;
    }
    // World boxes are used because the three objects may have different parents, which makes their
    // local positions unsuitable for comparison.
    const engine::Box bar = dynamic_cast<engine::RectTransform&>(loading.loadingBar->GetTransform()).WorldBox();
    const engine::Box tipBox = dynamic_cast<engine::RectTransform&>(tip.GetTransform()).WorldBox();
    const engine::Box download =
        dynamic_cast<engine::RectTransform&>(loading.downloadObject->GetTransform()).WorldBox();
    EXPECT_LE(tipBox.max.y, bar.min.y) << "the tip stands below the bar";
    EXPECT_GE(download.min.y, bar.max.y) << "the download text stands above the bar";
    for (const auto* list : {&messages.normalMessageList, &messages.gameMessageList})
        for (const auto& message : *list)
            EXPECT_TRUE(message->text->Layout().Fits()) << message->text->text;
}

} // namespace
} // namespace morvale::test
