#include <algorithm>
#include <cmath>

#include "xg_hiscore.h"
#include "xg_i18n.h"
#include "xg_text.h"
#include "xg_virtkbd.h"
#include "zgl_api.h"

namespace
{
constexpr float OkWidth = 72;
constexpr float OkGap = 5; // between the OK button and the box's right, top and bottom edges
constexpr float TextIndent = 5;
constexpr uint32_t BoxColor = 0x404040;
constexpr uint8_t BoxAlpha = 224;
constexpr uint32_t OutlineColor = 0xFFFFFF;
constexpr uint8_t OutlineAlpha = 192;
constexpr float CursorGap = 2, CursorWidth = 10, CursorHeight = 20;
constexpr uint8_t CursorFadeStep = 10, CursorFadeFloor = 5;

float RoundPixel(float value)
{
    return std::round(value);
}
} // namespace

THiscoreEdit::THiscoreEdit() : EditButtons(std::make_unique<TButtonManagerClass>())
{
    EditButtons->NoImage = true;
    EditButtons->YCorrection = 4;
    EditButtons->FontScale = 1.4f;
    EditButtons->Transp = 128;
    EditButtons->Enabled = true;
    EditButtons->Visible = true;
}

THiscoreEdit::~THiscoreEdit() = default;

void THiscoreEdit::SetFont(zglPFont textFont, zglPFont buttonFont)
{
    Font = textFont;
    EditButtons->Font = buttonFont;
}

void THiscoreEdit::BuildOkButton()
{
    EditButtons->Clear();
    TButtonData ok;
    ok.X = RoundPixel(Left + Width - OkWidth - OkGap);
    ok.Y = RoundPixel(Top + OkGap);
    ok.W = OkWidth;
    ok.H = RoundPixel(Height - 2 * OkGap);
    // TRANSLATORS: the button that ends the name's entry (small).
    ok.Caption = TrC("button", "OK");
    ok.Visible = true;
    ok.Enabled = true;
    // A dark fill under the white caption: a light one left it at 4:1.
    SetButtonColors(ok, {.Normal = 0xFFFFFF,
                         .Active = 0xFFFF00,
                         .Shadow = 0x000000,
                         .BkNormal = 0x000000,
                         .BkActive = 0xFFC0C0});
    EditButtons->Add(ok);
}

// [SECTION] Opening and closing

void THiscoreEdit::BeginEdit()
{
    BuildOkButton();
    trackInput = true;
    if (Kbd)
    {
        Kbd->Text = Player;
        Kbd->MaxLen = MaxLen;
        if (!Kbd->Visible())
            Kbd->Show();
    }
    zgl::key_BeginReadText(Player.c_str(), static_cast<uint32_t>(std::max(MaxLen, 0)));
    engineText_ = TakeEngineText(zgl::key_GetText());
    visible_ = true;
}

void THiscoreEdit::Hide()
{
    trackInput = false;
    if (Kbd)
        Kbd->Hide();
    zgl::key_EndReadText();
    visible_ = false;
}

void THiscoreEdit::MergeTyping()
{
    // Keys count only once the box is in front of the learner: what was typed
    // while the keyboard slid in, up to the update that found it in (the
    // answer keys of the round that just ended), never reaches the name.
    const bool wasOpening = keyboardOpening_;
    keyboardOpening_ = Kbd && Kbd->Panel && Kbd->Panel->MenuState() == msOpening;
    if (keyboardOpening_ || wasOpening)
    {
        Player = Kbd->Text;
        zgl::key_BeginReadText(Player.c_str(), static_cast<uint32_t>(std::max(MaxLen, 0)));
        engineText_ = TakeEngineText(zgl::key_GetText());
        return;
    }
    const std::string typed = TakeEngineText(zgl::key_GetText());
    if (!Kbd)
        Player = typed;
    else if (typed != engineText_)
        Kbd->Text = typed; // a physical key: the on-screen keyboard shows it
    else if (Kbd->Text != typed)
    {
        // An on-screen key: the engine goes on from the new name.
        zgl::key_BeginReadText(Kbd->Text.c_str(), static_cast<uint32_t>(std::max(MaxLen, 0)));
        engineText_ = TakeEngineText(zgl::key_GetText());
        Player = Kbd->Text;
        return;
    }
    if (Kbd)
        Player = Kbd->Text;
    engineText_ = typed;
}

void THiscoreEdit::EndEdit()
{
    Hide();
    if (OnEnd)
        OnEnd();
}

// [SECTION] Update and drawing

void THiscoreEdit::Update()
{
    // The cursor fades whether the box is shown or not: 255 down to 5, then 255.
    if (CursorAlpha > CursorFadeFloor)
        CursorAlpha = static_cast<uint8_t>(CursorAlpha - CursorFadeStep);
    else
        CursorAlpha = 255;
    if (!visible_)
        return;
    if (trackInput)
        MergeTyping();

    if (EditButtons->Clicked(0) || zgl::key_Press(K_ENTER) || zgl::key_Press(K_KP_ENTER))
    {
        EndEdit();
        return;
    }
    // The text field is the box left of the OK button. Its width is measured
    // to the button's rounded left edge (rounding Left and the width apart
    // could overlap the two by a pixel), so a click on OK never reopens.
    const float fieldX = RoundPixel(Left);
    const float fieldW = RoundPixel(Left + Width - OkWidth - OkGap) - fieldX;
    if (EditButtons->RectClicked(fieldX, RoundPixel(Top), fieldW, RoundPixel(Height)))
        BeginEdit();
}

void THiscoreEdit::Draw()
{
    if (!visible_)
        return;
    const std::string line = PlayerTxt + Player;
    zgl::pr2d_Rect(Left, Top, Width, Height, BoxColor, BoxAlpha, PR2D_FILL);
    zgl::pr2d_Rect(Left, Top, Width, Height, OutlineColor, OutlineAlpha, 0);

    const float w = zgl::text_GetWidth(Font, line.c_str(), FontScale);
    const float h = zgl::text_GetHeight(Font, 0, "W|", FontScale, 0);
    const float ty = Height >= h ? Top + (Height - h) / 2 : Top + Height / 2;
    zgl::text_DrawEx(Font, Left + TextIndent, ty, FontScale, 0, line.c_str(), 255, 0xFFFFFF, 0);
    zgl::pr2d_Rect(Left + TextIndent + w + CursorGap, ty, CursorWidth, CursorHeight, 0xFFFFFF,
                   CursorAlpha, PR2D_FILL);
    EditButtons->Draw();
}
