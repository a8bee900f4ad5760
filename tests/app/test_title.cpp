// The frame loop and the title screen, driven through OnUpdate and OnDraw
// against the fake engine.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "res1.h"
#include "shell_fixture.h"
#include "title.h"
#include "xg_wrap_lines.h"

namespace
{
using TitleTest = LoadedShellTest;

enum : int32_t
{
    Play = 0,
    Options = 1,
    Learn = 2,
    Exit = 3
};

int CountPlays(const FakeEngine& engine, zglPSound sound)
{
    int count = 0;
    for (const FakeCall& call : engine.CallsOf("snd_Play"))
        count += call.Handle == sound;
    return count;
}

TEST_F(TitleTest, PlayLoadsTheLevelsBackgroundAndReplacesTheLastOne)
{
    Game().SetLevel(3);
    engine.ClearCalls();
    ClickButton(*Shell.MenuButtons, Play);
    ASSERT_TRUE(Game().Running());
    std::vector<FakeCall> loads = engine.CallsOf("tex_LoadFromFile");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].Text, "gfx/bk4.jpg");
    EXPECT_EQ(loads[0].Color, 0xFF000000u);
    EXPECT_EQ(loads[0].Flags, 0x432u);
    const zglPTexture level4 = Game().BackgroundTexture;
    ASSERT_NE(level4, nullptr);

    engine.EscapePressed = true;
    OnUpdate();
    ASSERT_FALSE(Game().Running());
    AfterDoubleClickTime();
    Game().SetLevel(0);
    engine.ClearCalls();
    ClickButton(*Shell.MenuButtons, Play);
    const std::vector<FakeCall> deletes = engine.CallsOf("tex_Del");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].Handle, level4);
    loads = engine.CallsOf("tex_LoadFromFile");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].Text, "gfx/bk1.jpg");
    EXPECT_NE(Game().BackgroundTexture, level4);
}

TEST_F(TitleTest, AfterPlayTheNextUpdateIsTheQuizAndThePanelCycleWaitsForTheStop)
{
    Game().DisplayMode = 1;
    ClickButton(*Shell.MenuButtons, Play);
    EXPECT_TRUE(Game().Running());
    EXPECT_EQ(Game().DisplayMode, 0);
    EXPECT_FALSE(Shell.AttractTimer->Active);

    OnUpdate();
    EXPECT_FALSE(Shell.MenuButtons->Visible);
    EXPECT_FALSE(Shell.MenuButtons->Enabled);
    EXPECT_FALSE(Shell.LearnButtons->Visible);
    EXPECT_FALSE(Game().Ready()) << "the round's intro runs first";
    // A click where EXIT was does nothing during the game.
    ClickButton(*Shell.MenuButtons, Exit);
    EXPECT_FALSE(engine.ExitCalled);
    EXPECT_TRUE(Game().Running());

    OnAttract();
    EXPECT_EQ(Game().DisplayMode, 0);
    EXPECT_FALSE(Shell.AttractTimer->Active);
    engine.EscapePressed = true;
    OnUpdate();
    EXPECT_FALSE(Game().Running()) << "Escape during a game only stops it";
    EXPECT_FALSE(engine.ExitCalled);
    EXPECT_EQ(Game().DisplayMode, 1) << "back on the title with the high scores";
    EXPECT_TRUE(Shell.AttractTimer->Active);

    OnUpdate();
    EXPECT_TRUE(Shell.MenuButtons->Visible);
    EXPECT_TRUE(Shell.MenuButtons->Enabled);
}

// Learners press Escape to close the book: Escape closes whatever is open,
// one thing a press, and quits only from the bare title screen.
TEST_F(TitleTest, EscapeClosesWhatIsOpenAndQuitsOnlyTheBareTitle)
{
    struct Case
    {
        const char* What;
        std::function<void()> Open;
        std::function<bool()> IsOpen;
    };
    const Case cases[] = {
        {"the options", [this] { ClickButton(*Shell.MenuButtons, Options); },
         [this] { return Game().OptionsVisible(); }},
        {"the book", [this] { ClickButton(*Shell.MenuButtons, Learn); },
         [this] { return Shell.LearnPanel->IsShown() || Game().DisplayMode == dmLearn; }},
        {"YOUR PROGRESS", [this] { ClickAt(300, 300); },
         [this] { return Game().DisplayMode == dmLetters; }},
    };
    for (const Case& c : cases)
    {
        c.Open();
        ASSERT_TRUE(c.IsOpen()) << c.What;
        ASSERT_TRUE(UpdateUntil(
            [this]
            {
                return Shell.LearnPanel->MenuState() != msOpening &&
                       Game().ConfigMenu->Panel->MenuState() != msOpening;
            },
            20));
        engine.EscapePressed = true;
        OnUpdate();
        EXPECT_FALSE(engine.ExitCalled) << c.What;
        if (c.IsOpen()) // a panel that zooms out: a second press while it closes
        {
            engine.EscapePressed = true;
            OnUpdate();
            EXPECT_FALSE(engine.ExitCalled) << c.What << ", Escape again as it closes";
        }
        ASSERT_TRUE(UpdateUntil([&] { return !c.IsOpen(); }, 20)) << c.What << " closed";
        EXPECT_EQ(Game().DisplayMode, dmInformation) << c.What;
        AfterDoubleClickTime();
    }
    engine.EscapePressed = true;
    OnUpdate();
    EXPECT_TRUE(engine.ExitCalled) << "the bare title screen";
    engine.ExitCalled = false;
    AfterDoubleClickTime();
    ClickButton(*Shell.MenuButtons, Exit);
    EXPECT_TRUE(engine.ExitCalled) << "EXIT";
}

TEST_F(TitleTest, EscapeStopsTheBooksVoiceAsItClosesTheBook)
{
    ClickButton(*Shell.MenuButtons, Learn);
    AfterDoubleClickTime();
    LearnPage = 2;
    OnUpdate();
    ClickButton(*Shell.LearnButtons, btnListen);
    ASSERT_FALSE(engine.CallsOf("snd_Play").empty());
    engine.ClearCalls();
    engine.EscapePressed = true;
    OnUpdate();
    EXPECT_FALSE(engine.CallsOf("snd_Stop").empty()) << "the recording stops";
    EXPECT_FALSE(engine.ExitCalled);
}

// Page 3's recording played on into page 4: a page turn stops it, either way.
TEST_F(TitleTest, APageTurnStopsThePagesRecording)
{
    ClickButton(*Shell.MenuButtons, Learn);
    AfterDoubleClickTime();
    for (int32_t button : {btnNext, btnPrevious})
    {
        LearnPage = 3;
        OnUpdate();
        ClickButton(*Shell.LearnButtons, btnListen);
        const std::vector<FakeCall> plays = engine.CallsOf("snd_Play");
        ASSERT_FALSE(plays.empty());
        engine.ClearCalls();
        OnUpdate();
        EXPECT_TRUE(engine.CallsOf("snd_Stop").empty()) << "it plays on while the page stays";
        ClickButton(*Shell.LearnButtons, button);
        EXPECT_NE(LearnPage, 3);
        const std::vector<FakeCall> stops = engine.CallsOf("snd_Stop");
        ASSERT_EQ(stops.size(), 1u) << "button " << button;
        EXPECT_EQ(stops[0].Handle, plays.back().Handle) << "the page's recording";
    }
}

TEST_F(TitleTest, ReplayAndMenuAfterALostGame)
{
    PlayAndLose();
    ASSERT_TRUE(Game().Running());
    EXPECT_TRUE(Shell.GameOverButtons->Enabled);
    EXPECT_TRUE(Shell.GameOverButtons->Visible);
    EXPECT_EQ(Game().Lives(), 0);

    Shell.AttractTimer->Active = true;
    ClickButton(*Shell.GameOverButtons, 0);
    EXPECT_TRUE(Game().Running()) << "REPLAY";
    EXPECT_FALSE(Game().Lost());
    EXPECT_EQ(Game().Lives(), 3);
    EXPECT_FALSE(Shell.AttractTimer->Active);
    EXPECT_FALSE(Shell.GameOverButtons->Visible);

    for (int mistake = 0; mistake < 3; ++mistake)
    {
        ASSERT_TRUE(UpdateUntil([this] { return Game().Ready() || Game().Lost(); }));
        ClickWrongChoice();
    }
    ASSERT_TRUE(UpdateUntil([this] { return Game().Lost(); }));
    OnUpdate();
    ClickButton(*Shell.GameOverButtons, 1);
    EXPECT_FALSE(Game().Running()) << "MENU";
    EXPECT_EQ(Game().DisplayMode, 1);
    EXPECT_TRUE(Shell.AttractTimer->Active);
}

TEST_F(TitleTest, GameOverButtonsDoNothingBeforeTheGameIsLost)
{
    ClickButton(*Shell.MenuButtons, Play);
    OnUpdate();
    EXPECT_FALSE(Shell.GameOverButtons->Enabled);
    ClickButton(*Shell.GameOverButtons, 1);
    EXPECT_TRUE(Game().Running()) << "MENU is not there yet";
}

struct FxCase
{
    bool FxOn;
    int ChoiceClicks; // click sounds from a choice box
};
class ChoiceSoundTest : public LoadedShellTest, public ::testing::WithParamInterface<FxCase>
{
};

TEST_P(ChoiceSoundTest, ChoiceBoxesFollowTheSoundSwitchButtonsAlwaysClick)
{
    Game().FxOn = GetParam().FxOn;
    const zglPSound click = Game().Sounds[0];
    engine.ClearCalls();
    ClickButton(*Shell.MenuButtons, Play);
    EXPECT_EQ(CountPlays(engine, click), 1) << "PLAY clicks whatever the switch";

    ASSERT_TRUE(UpdateUntil([this] { return Game().Ready(); }));
    engine.ClearCalls();
    const int32_t score = Game().Score();
    const int32_t right = Game().CorrectChoice();
    ClickAt(static_cast<float>(Game().ChoiceLeft(right)) + 95, 404 + 95); // inside, at the corner
    EXPECT_EQ(Game().Score(), score + 1);
    EXPECT_EQ(CountPlays(engine, click), GetParam().ChoiceClicks);
    EXPECT_EQ(CountPlays(engine, Game().Sounds[4]), GetParam().ChoiceClicks)
        << "the right-answer sound follows the switch too";
}
INSTANTIATE_TEST_SUITE_P(Switch, ChoiceSoundTest,
                         ::testing::Values(FxCase{true, 1}, FxCase{false, 0}));

TEST_F(TitleTest, ChoiceBoxesAnswerOnlyInsideAndOnlyWhenReady)
{
    ClickButton(*Shell.MenuButtons, Play);
    const int32_t right = Game().CorrectChoice();
    const float left = static_cast<float>(Game().ChoiceLeft(right));
    ClickAt(left + 48, 404 + 48);
    EXPECT_EQ(Game().Score(), 0) << "during the intro";
    ASSERT_TRUE(UpdateUntil([this] { return Game().Ready(); }));
    ClickAt(left + 96, 404 + 48); // the box's right edge is outside
    ClickAt(left + 48, 404 - 1);
    EXPECT_EQ(Game().Score(), 0);
    EXPECT_EQ(Game().Lives(), 3);
    ClickAt(left, 404);
    EXPECT_EQ(Game().Score(), 1);
}

TEST_F(TitleTest, AFloaterRespawnsInTheUpdateItsXBecomesMinus121)
{
    Floaters[0].X = -120;
    Floaters[1].X = -119;
    Floaters[2].X = 400;
    OnUpdate();
    EXPECT_GE(Floaters[0].X, 901) << "respawned beyond the right edge";
    EXPECT_EQ(Floaters[1].X, -120) << "not yet";
    EXPECT_EQ(Floaters[2].X, 399);
    OnUpdate();
    EXPECT_GE(Floaters[1].X, 1001);
}

TEST_F(TitleTest, LearnPagesStayInRangeWithTheirButtons)
{
    ClickButton(*Shell.MenuButtons, Learn);
    EXPECT_EQ(Game().DisplayMode, 2);
    EXPECT_EQ(LearnPage, 0);
    AfterDoubleClickTime();
    ASSERT_TRUE(Shell.LearnButtons->Visible);
    TButtonManagerClass& learn = *Shell.LearnButtons;
    ClickButton(learn, 0);
    EXPECT_EQ(LearnPage, 0) << "previous on page 0";
    std::vector<int> listenPages, previousPages, nextPages;
    for (int page = 0; page < 20; ++page)
    {
        OnUpdate();
        if (learn.Button(3)->Visible)
            listenPages.push_back(LearnPage);
        if (learn.Button(0)->Visible)
            previousPages.push_back(LearnPage);
        if (learn.Button(1)->Visible)
            nextPages.push_back(LearnPage);
        ClickButton(learn, 1);
    }
    EXPECT_EQ(LearnPage, 16);
    EXPECT_EQ(listenPages, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    ASSERT_FALSE(previousPages.empty());
    EXPECT_EQ(previousPages.front(), 1);
    ASSERT_FALSE(nextPages.empty());
    EXPECT_EQ(nextPages.back(), 15);

    // Back to page 3, listen, close.
    for (int i = 0; i < 13; ++i)
        ClickButton(learn, 0);
    ASSERT_EQ(LearnPage, 3);
    engine.ClearCalls();
    ClickButton(learn, 3);
    ASSERT_EQ(engine.LoadedSounds.back(), std::string("voice/") + VoiceFiles[3]);
    const std::vector<FakeCall> plays = engine.CallsOf("snd_Play");
    ASSERT_FALSE(plays.empty());
    EXPECT_FLOAT_EQ(plays.back().Scale, 0.8f);
    const zglPSound voice = Game().Voice;
    ClickButton(learn, 2);
    EXPECT_EQ(Game().DisplayMode, 0);
    bool stopped = false;
    for (const FakeCall& call : engine.CallsOf("snd_Stop"))
        stopped |= call.Handle == voice;
    EXPECT_TRUE(stopped) << "closing stops the recording";
    OnUpdate();
    EXPECT_FALSE(Shell.LearnButtons->Visible);
}

// The calls of one frame between the panel's camera and the plain screen.
struct PanelFrame
{
    bool Found = false;
    FakeCall Camera;
    std::vector<FakeCall> Inside;
};
PanelFrame LearnPanelFrame(const FakeEngine& engine)
{
    PanelFrame frame;
    bool inside = false;
    for (const FakeCall& call : engine.Calls)
    {
        if (call.Op == "cam2d_Set" && call.Handle == &Shell.LearnPanel->Camera)
        {
            frame.Found = inside = true;
            frame.Camera = call;
        }
        else if (call.Op == "cam2d_Set")
            inside = false;
        else if (inside)
            frame.Inside.push_back(call);
    }
    return frame;
}

TEST_F(TitleTest, TheLearnSectionZoomsInWithItsPageAndButtonsAndZoomsOut)
{
    ClickButton(*Shell.MenuButtons, Learn);
    OnUpdate();
    engine.ClearCalls();
    OnDraw();
    PanelFrame frame = LearnPanelFrame(engine);
    ASSERT_TRUE(frame.Found) << "the panel draws under its own camera";
    EXPECT_NEAR(frame.Camera.W, 0.154f, 1e-4) << "the zoom after the first update";
    ASSERT_FALSE(frame.Inside.empty());
    const FakeCall& background = frame.Inside.front();
    EXPECT_EQ(background.Op, "pr2d_Rect");
    EXPECT_EQ(std::vector<float>({background.X, background.Y, background.W, background.H}),
              std::vector<float>({10, 85, 780, 450}));
    EXPECT_EQ(background.Color, 0x202020u);
    EXPECT_EQ(background.Alpha, 216u);
    bool pageHeader = false, nextArrow = false;
    for (const FakeCall& call : frame.Inside)
    {
        pageHeader |= call.Op == "text_DrawEx" && call.Text.rfind("Page 1 of 17", 0) == 0;
        nextArrow |= call.Op == "ssprite2d_Draw" && call.Handle == Shell.ArrowRightTexture;
    }
    EXPECT_TRUE(pageHeader) << "the page is drawn inside the panel";
    EXPECT_TRUE(nextArrow) << "the learn buttons are drawn inside the panel";
    for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
        EXPECT_NE(call.Text, Game().GetText(1)) << "no information panel under the book";

    ASSERT_TRUE(UpdateUntil([] { return Shell.LearnPanel->MenuState() == msShown; }, 20));
    engine.ClearCalls();
    OnDraw();
    EXPECT_FLOAT_EQ(LearnPanelFrame(engine).Camera.W, 1.0f);

    AfterDoubleClickTime();
    ClickButton(*Shell.LearnButtons, 2);
    EXPECT_EQ(Shell.LearnPanel->MenuState(), msClosing);
    engine.ClearCalls();
    OnDraw();
    EXPECT_TRUE(LearnPanelFrame(engine).Found) << "drawn while it zooms out";
    ASSERT_TRUE(UpdateUntil([] { return !Shell.LearnPanel->IsShown(); }, 20));
    OnUpdate();
    engine.ClearCalls();
    OnDraw();
    EXPECT_FALSE(LearnPanelFrame(engine).Found);
    EXPECT_TRUE(Shell.MenuButtons->Visible && Shell.MenuButtons->Enabled)
        << "the title buttons are back";
}

TEST_F(TitleTest, WhileTheOptionsAreOpenTheTitleButtonsShowButDoNothing)
{
    ClickButton(*Shell.MenuButtons, Options);
    ASSERT_TRUE(Game().OptionsVisible());
    OnUpdate();
    EXPECT_TRUE(Shell.MenuButtons->Visible);
    EXPECT_FALSE(Shell.MenuButtons->Enabled);
    ClickButton(*Shell.MenuButtons, Play);
    EXPECT_FALSE(Game().Running()) << "PLAY under the open menu";

    engine.ClearCalls();
    OnDraw();
    bool menuDrawn = false;
    for (const FakeCall& call : engine.CallsOf("cam2d_Set"))
        menuDrawn |= call.Handle == &Game().ConfigMenu->Panel->Camera;
    EXPECT_TRUE(menuDrawn);

    const TButtonData* close = Game().ConfigMenu->Buttons->Button(cfgClose);
    ASSERT_NE(close, nullptr);
    AfterDoubleClickTime();
    ClickAt(close->X + close->W / 2, close->Y + close->H / 2);
    ASSERT_TRUE(UpdateUntil([this] { return !Game().OptionsVisible(); }, 20));
    AfterDoubleClickTime();
    EXPECT_TRUE(Shell.MenuButtons->Enabled) << "the title buttons work again";
    ClickButton(*Shell.MenuButtons, Play);
    EXPECT_TRUE(Game().Running());
}

// Draw calls only, without the batch and the texts' shadows' order lost.
std::vector<FakeCall> DrawCalls(const FakeEngine& engine)
{
    std::vector<FakeCall> draws;
    for (const FakeCall& call : engine.Calls)
        if (call.Op == "ssprite2d_Draw" || call.Op == "text_DrawEx" || call.Op == "pr2d_Rect" ||
            call.Op == "batch2d_Begin" || call.Op == "batch2d_End")
            draws.push_back(call);
    return draws;
}

TEST_F(TitleTest, TheTitleScreenDrawsPictureSyllablesLogoFooterAndInformation)
{
    engine.GlyphWidth = 7.3f; // about the real font's: the information fits at its scale
    engine.ClearCalls();
    OnDraw();
    const std::vector<FakeCall> draws = DrawCalls(engine);
    ASSERT_GE(draws.size(), 20u);
    size_t at = 0;
    EXPECT_EQ(draws[at++].Op, "batch2d_Begin");
    const FakeCall& title = draws[at++];
    EXPECT_EQ(title.Op, "ssprite2d_Draw");
    EXPECT_EQ(title.Handle, Shell.TitleTexture);
    EXPECT_EQ(std::vector<float>({title.X, title.Y, title.W, title.H}),
              std::vector<float>({0, 0, 800, 600}));
    EXPECT_EQ(title.Alpha, 255u);
    EXPECT_EQ(title.Flags, 0x100000u);
    for (const TFloatingSyllable& floater : Floaters)
    {
        const FakeCall& text = draws[at++];
        ASSERT_EQ(text.Op, "text_DrawEx");
        EXPECT_EQ(text.Handle, Shell.BurmeseFont);
        EXPECT_EQ(text.Text, floater.Text);
        EXPECT_EQ(text.X, floater.X);
        const double y = floater.Y + floater.Amplitude * std::sin(floater.X / 30.0 + floater.Phase);
        EXPECT_NEAR(text.Y, y, 0.01);
        EXPECT_FLOAT_EQ(text.Scale, 0.8f);
        EXPECT_EQ(text.W, 0) << "step";
        EXPECT_EQ(text.Alpha, 144u);
        EXPECT_EQ(text.Color, 0xFFFFFFu);
        EXPECT_EQ(text.Flags, 0u);
    }
    const FakeCall& logo = draws[at++];
    EXPECT_EQ(logo.Handle, Shell.LogoTexture);
    EXPECT_EQ(std::vector<float>({logo.X, logo.Y, logo.W, logo.H}),
              std::vector<float>({0, 0, 800, 64}));
    EXPECT_EQ(logo.Flags, 0x100000u);
    const FakeCall& shadow = draws[at++];
    const FakeCall& footer = draws[at++];
    EXPECT_EQ(footer.Text, FooterText);
    EXPECT_EQ(shadow.Text, FooterText);
    EXPECT_EQ(shadow.Color, 0x000000u);
    EXPECT_EQ(std::vector<float>({shadow.X, shadow.Y, footer.X, footer.Y}),
              std::vector<float>({401, 63, 400, 62}));
    EXPECT_FLOAT_EQ(footer.Scale, 0.84f);
    EXPECT_FLOAT_EQ(footer.W, 1.3f);
    EXPECT_EQ(footer.Flags, 2u);
    EXPECT_EQ(footer.Handle, Shell.MainFont);

    const FakeCall& fill = draws[at++];
    const FakeCall& outline = draws[at++];
    for (const FakeCall* rect : {&fill, &outline})
    {
        ASSERT_EQ(rect->Op, "pr2d_Rect");
        EXPECT_EQ(std::vector<float>({rect->X, rect->Y, rect->W, rect->H}),
                  std::vector<float>({97, 105, 496, 410}));
        EXPECT_EQ(rect->Alpha, 216u);
    }
    EXPECT_EQ(fill.Color, 0x202020u);
    EXPECT_EQ(fill.Flags, 0x10000u);
    EXPECT_EQ(outline.Color, 0xFFFFFFu);
    EXPECT_EQ(outline.Flags, 0u);
    const FakeCall& heading = draws[at++];
    EXPECT_EQ(heading.Text, Game().GetText(1));
    EXPECT_EQ(std::vector<float>({heading.X, heading.Y}), std::vector<float>({107, 112}));
    EXPECT_FLOAT_EQ(heading.Scale, 1.5f);
    EXPECT_EQ(heading.W, 1);
    EXPECT_EQ(heading.Color, 0xA0A000u) << "first frame's pulse is 129, its glow the dimmest";
    const FakeCall& infoShadow = draws[at++];
    const FakeCall& info = draws[at++];
    // The information's paragraphs broken into lines of the panel's width.
    const std::vector<std::string> lines = WrapLines(info.Text, 1e9f, [](auto&) { return 0.f; });
    std::string joined;
    for (const std::string& line : lines)
    {
        EXPECT_LE(static_cast<float>(line.size()) * 7.3f * 1.28f, 452) << line;
        joined += joined.empty() || line.empty() || joined.back() == '\n' ? line : " " + line;
        if (line.empty())
            joined += "\r\n\r\n";
    }
    EXPECT_EQ(lines.size(), 13u) << info.Text;
    EXPECT_EQ(joined, Game().GetText(11));
    EXPECT_EQ(infoShadow.Color, 0x000000u);
    EXPECT_EQ(std::vector<float>({infoShadow.X, infoShadow.Y, info.X, info.Y}),
              std::vector<float>({108, 148, 107, 147}));
    EXPECT_FLOAT_EQ(info.Scale, 1.28f);
    EXPECT_EQ(info.Color, 0xFFFFFFu);
    EXPECT_EQ(info.Flags, 0u);
    // Then the title buttons, and the batch ends last.
    ASSERT_LT(at, draws.size());
    EXPECT_EQ(draws[at].Op, "pr2d_Rect");
    EXPECT_EQ(draws[at].X, 610) << "PLAY";
    EXPECT_EQ(draws.back().Op, "batch2d_End");
}

// The pulse runs 129 to 255 and starts again at 128; the heading's yellow
// follows it from 160 (readable on the dark panel) to 255.
TEST_F(TitleTest, TheHeadingPulsesFrom129To255AndStartsAgainAt128)
{
    std::vector<uint32_t> pulses;
    for (int frame = 0; frame < 130; ++frame)
    {
        engine.ClearCalls();
        OnDraw();
        const std::vector<FakeCall> heading = engine.CallsOf("text_DrawEx");
        const auto found =
            std::find_if(heading.begin(), heading.end(),
                         [this](const FakeCall& c) { return c.Text == Game().GetText(1); });
        ASSERT_NE(found, heading.end());
        EXPECT_EQ(found->Color & 0xFF, 0u) << "no blue";
        EXPECT_EQ((found->Color >> 16) & 0xFF, (found->Color >> 8) & 0xFF) << "red = green";
        pulses.push_back(found->Color >> 16);
    }
    EXPECT_EQ(pulses[0], 160u) << "pulse 129";
    EXPECT_EQ(pulses[126], 255u) << "pulse 255";
    EXPECT_EQ(pulses[127], 160u) << "pulse 128";
    EXPECT_EQ(pulses[129], 161u) << "pulse 130";
    EXPECT_EQ(pulses[63], 160u + (192u - 128u) * 95u / 127u) << "pulse 192";
}

TEST_F(TitleTest, TheHighScorePanelNamesTheLevelAndShowsTheEmptyLine)
{
    Game().SetLevel(3);
    Game().DisplayMode = 1;
    engine.ClearCalls();
    OnDraw();
    // The information panel's dark ground behind the names and scores.
    const std::vector<FakeCall> rects = engine.CallsOf("pr2d_Rect");
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(),
                            [](const FakeCall& rect)
                            {
                                return rect.X == 97 && rect.Y == 105 && rect.W == 496 &&
                                       rect.H == 410 && rect.Color == 0x202020 &&
                                       rect.Flags == PR2D_FILL;
                            }))
        << "a dark box behind the high scores";
    const std::vector<FakeCall> texts = engine.CallsOf("text_DrawEx");
    const std::string title = Game().GetText(2) + Game().GetText(20) + "4):";
    EXPECT_EQ(title, "HIGH SCORES (Level 4):");
    const auto heading = std::find_if(texts.begin(), texts.end(),
                                      [&](const FakeCall& c) { return c.Text == title; });
    ASSERT_NE(heading, texts.end());
    EXPECT_EQ(std::vector<float>({heading->X, heading->Y}), std::vector<float>({107, 112}));
    EXPECT_EQ(heading->Color, 0xA0A000u);
    const auto empty = std::find_if(
        texts.begin(), texts.end(),
        [&](const FakeCall& c) { return c.Text == Game().GetText(18) && c.Color == 0xFFFFFF; });
    ASSERT_NE(empty, texts.end());
    EXPECT_EQ(std::vector<float>({empty->X, empty->Y}), std::vector<float>({132, 174}));
    EXPECT_FLOAT_EQ(empty->Scale, 1.28f);
    EXPECT_EQ(empty->Flags, 0u);
}

TEST_F(TitleTest, DuringAGameTheQuizScreenIsDrawnInsteadOfTheTitle)
{
    ClickButton(*Shell.MenuButtons, Play);
    OnUpdate();
    engine.ClearCalls();
    OnDraw();
    const std::vector<FakeCall> draws = DrawCalls(engine);
    EXPECT_EQ(draws.front().Op, "batch2d_Begin");
    EXPECT_EQ(draws.back().Op, "batch2d_End");
    for (const FakeCall& call : draws)
    {
        EXPECT_NE(call.Handle, Shell.TitleTexture);
        EXPECT_FALSE(call.Handle == Shell.BurmeseFont && call.Alpha == 144) << "a floater";
    }
    bool background = false;
    for (const FakeCall& call : draws)
        background |= call.Handle == Game().BackgroundTexture;
    EXPECT_TRUE(background);
}
} // namespace

namespace
{
// config.ini and hiscores.dat there but unreadable (mode 0000, say).
struct UnreadableFilesTest : LoadedShellTest
{
    void SetUp() override
    {
        for (const char* name : {"config.ini", "hiscores.dat"})
        {
            const std::string file = engine.UserFolder + "kavelune/burmese/" + name;
            engine.Files[file] = "theirs\n";
            engine.BrokenFiles.push_back(file);
        }
        LoadedShellTest::SetUp();
    }
};

std::vector<FakeCall> TextsDrawn(const FakeEngine& engine, const std::string& text)
{
    std::vector<FakeCall> found;
    for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
        if (call.Text == text)
            found.push_back(call);
    return found;
}

bool Drawn(const FakeEngine& engine, const std::string& text)
{
    return !TextsDrawn(engine, text).empty();
}

// The player learns that this session's changes are not kept, where they
// look for them: under the high scores and in the options panel.
TEST_F(UnreadableFilesTest, TheHighScoresAndTheOptionsSayTheyAreNotSaved)
{
    Game().DisplayMode = dmHiscores;
    engine.ClearCalls();
    OnDraw();
    const std::vector<FakeCall> note = TextsDrawn(engine, Game().GetText(txtScoresNotSaved));
    ASSERT_FALSE(note.empty());
    EXPECT_EQ(note.back().X, 107);
    // Between the table's tenth row (drawn at 120 + 11 x 27, scale 1.28) and
    // the hint to YOUR PROGRESS under it, clear of both.
    const std::vector<FakeCall> hint = TextsDrawn(engine, "Click here for YOUR PROGRESS");
    ASSERT_FALSE(hint.empty());
    const float noteBottom = note.back().Y + engine.LineHeight * note.back().Scale;
    EXPECT_GE(note.back().Y, 120 + 11 * 27 + engine.LineHeight * 1.28f);
    EXPECT_LE(noteBottom, hint.back().Y) << "the note runs into the hint under it";

    ClickButton(*Shell.MenuButtons, Options);
    ASSERT_TRUE(
        UpdateUntil([this] { return Game().ConfigMenu->Panel->MenuState() == msShown; }, 100));
    engine.ClearCalls();
    OnDraw();
    EXPECT_TRUE(Drawn(engine, Game().GetText(txtSettingsNotSaved)));
    OnExit();
    for (const auto& [file, bytes] : engine.Files)
        EXPECT_EQ(bytes, "theirs\n") << file;
}

TEST_F(TitleTest, ReadableFilesShowNoNote)
{
    Game().DisplayMode = dmHiscores;
    ClickButton(*Shell.MenuButtons, Options);
    UpdateUntil([this] { return Game().ConfigMenu->Panel->MenuState() == msShown; }, 100);
    engine.ClearCalls();
    OnDraw();
    EXPECT_FALSE(Drawn(engine, Game().GetText(txtScoresNotSaved)));
    EXPECT_FALSE(Drawn(engine, Game().GetText(txtSettingsNotSaved)));
}
} // namespace
