#include "xg_cfg.h"

#include "zgl_api.h"

namespace
{
constexpr float ButtonX = 300;      // every entry's left edge
constexpr float CloseExtraGap = 35; // above the closing entry
constexpr float NoteDrop = 4;       // from the gap above the closing entry to the note

bool ValidOption(TCfgOption option)
{
    return option >= 0 && option < CfgOptionCount;
}
} // namespace

TConfigMenu::TConfigMenu()
    : Panel(std::make_unique<TMenuClass>()), Buttons(std::make_unique<TButtonManagerClass>())
{
    Panel->ExtDraw = [this](int32_t mode) { DrawButtons(mode); };
    Buttons->FxOn = true;
}

TConfigMenu::~TConfigMenu()
{
    visible_ = false;
    Buttons.reset();
    Panel.reset();
}

bool TConfigMenu::IsShown() const
{
    return Panel->IsShown();
}

void TConfigMenu::SetCaption(TCfgOption option, const std::string& text)
{
    if (!ValidOption(option))
        return;
    captions_[option] = text;
    Buttons->SetCaption(option, text); // ignored until the buttons are built
}

const std::string& TConfigMenu::Caption(TCfgOption option) const
{
    static const std::string none;
    return ValidOption(option) ? captions_[option] : none;
}

void TConfigMenu::SetHandler(TCfgOption option, TCfgHandler handler)
{
    if (ValidOption(option))
        handlers_[option] = std::move(handler);
}

void TConfigMenu::SetFont(zglPFont font)
{
    Buttons->Font = font;
}

void TConfigMenu::SetClickSound(std::function<void()> proc)
{
    Buttons->OnClickSound = std::move(proc);
}

void TConfigMenu::Show()
{
    ShowOwnedPanel(*this, visible_,
                   [this]
                   {
                       if (BeforeShow)
                           BeforeShow();
                       Panel->ShowMode = ShowMode;
                       BuildButtons();
                   });
}

void TConfigMenu::Hide()
{
    HideOwnedPanel(*Panel, visible_);
}

void TConfigMenu::BuildButtons()
{
    Buttons->Clear();
    Buttons->YCorrection = YCorrection;
    Buttons->FontScale = FontScale;
    Buttons->Transp = BtnTransp;
    Buttons->NoImage = true;

    TButtonData button;
    button.X = ButtonX;
    button.W = BtnWidth;
    button.H = BtnHeight;
    SetButtonColors(button, IdleWhenDisabled(*this));
    button.Texture = nullptr;

    // Hidden entries still get a button, so button n stays entry n, but take
    // no room in the column.
    int32_t shown = 0;
    for (int32_t e = cfgMusic; e <= cfgClose; ++e)
    {
        bool visible = (Options & CfgSet(static_cast<TCfgOption>(e))) != 0;
        button.Y = static_cast<float>(shown) * (BtnHeight + BtnGap) + BtnTop + Top;
        if (e == cfgClose)
        {
            visible = true;
            noteY_ = button.Y - BtnGap + NoteDrop; // in the wider gap above the closing entry
            button.Y += CloseExtraGap;
        }
        button.Caption = captions_[e];
        button.Enabled = visible;
        button.Visible = visible;
        Buttons->Add(button);
        if (visible)
            ++shown;
    }
}

void TConfigMenu::Update()
{
    Panel->Update();
    // Hide clears Visible at once: a closing menu is drawn but takes no clicks.
    Buttons->Enabled = visible_ && Panel->IsShown();
    if (!visible_)
        return;
    for (int32_t i = 0; i < CfgOptionCount; ++i)
    {
        if (!Buttons->Clicked(i))
            continue;
        if (i == cfgClose)
            Hide();
        else if (handlers_[i])
            handlers_[i]();
    }
}

void TConfigMenu::Draw()
{
    Panel->Draw();
}

void TConfigMenu::DrawButtons(int32_t /*mode*/)
{
    Buttons->Draw();
    if (!Note.empty())
        zgl::text_DrawEx(Buttons->Font, Left + Width / 2, noteY_, NoteScale, 0, Note.c_str(), 255,
                         NoteColor, TEXT_HALIGN_CENTER);
}
