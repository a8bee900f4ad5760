#include "xg_virtkbd.h"

#include "xg_i18n.h"
#include "xg_text.h"

namespace
{
// The four character rows, lower and upper set; row 5 holds the special keys.
constexpr const char* LowerRows[4] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'",
                                      "zxcvbnm,./\\"};
constexpr const char* UpperRows[4] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"",
                                      "ZXCVBNM<>?|"};
constexpr int32_t KeyColumns = 12; // the widest row; one unit of the width each
constexpr int32_t KeyRows = 5;

// The extent from start to end, less a rounding step where start + extent
// would pass end: the hit test is half-open, so a key reaching past its
// neighbour's edge, even by a rounding error, would share a pixel with it.
float ExtentTo(float start, float end)
{
    float extent = end - start;
    while (extent > 0 && start + extent > end)
        extent = std::nextafter(extent, 0.0f);
    return extent;
}
} // namespace

TVirtualKeyboard::TVirtualKeyboard()
    : Keys(std::make_unique<TButtonManagerClass>()), Panel(std::make_unique<TMenuClass>())
{
    Keys->NoImage = true;
    Keys->Enabled = true;
    Keys->Visible = true;
    Panel->ExtDraw = [this](int32_t mode) { DrawKeys(mode); };
    Panel->ShowMode = smFromBottom;
}

TVirtualKeyboard::~TVirtualKeyboard()
{
    visible_ = false;
    Panel.reset();
    Keys.reset();
}

void TVirtualKeyboard::SetFont(zglPFont font)
{
    Keys->Font = font;
}

void TVirtualKeyboard::SetClickSound(std::function<void()> proc)
{
    Keys->OnClickSound = std::move(proc);
}

// [SECTION] Layout

void TVirtualKeyboard::BuildKeys(bool upper)
{
    Keys->YCorrection = YCorrection;
    Keys->FontScale = FontScale;
    Keys->Transp = Transp;
    Keys->Clear();

    const float unit = Width / KeyColumns;
    const float kw = unit * 0.95f;
    const float margin = unit * 0.05f * 2;
    const float kh = (Height - 6) / KeyRows;
    auto rowTop = [&](int32_t row) { return Top + 3 + static_cast<float>(row) * kh; };
    // A key from x to the next key's x, in row `row`.
    auto addKey = [&](float x, float next, int32_t row, const std::string& caption)
    {
        TButtonData key;
        key.X = x, key.Y = rowTop(row);
        key.W = ExtentTo(x, next), key.H = ExtentTo(key.Y, rowTop(row + 1));
        key.Visible = true;
        key.Enabled = true;
        SetButtonColors(key, IdleWhenDisabled(*this));
        key.Caption = caption;
        Keys->Add(key);
    };

    // Each character row starts a quarter key further right than the one above.
    const char* const* rows = upper ? UpperRows : LowerRows;
    for (int32_t row = 0; row < 4; ++row)
    {
        const float start = Left + margin + static_cast<float>(row) * kw / 4;
        auto column = [&](size_t i) { return start + static_cast<float>(i) * kw; };
        const std::string chars = rows[row];
        for (size_t i = 0; i < chars.size(); ++i)
            addKey(column(i), column(i + 1), row, chars.substr(i, 1));
    }

    // Row 5 in key widths from the left margin: CAPS 2, space 6, DEL 2, ENTER 2.
    auto column = [&](int32_t keys) { return Left + margin + static_cast<float>(keys) * kw; };
    CapsIndex = Keys->Count();
    // TRANSLATORS: keys of the on-screen keyboard (two keys wide): caps lock,
    // delete the last letter, and end the name.
    addKey(column(0), column(2), 4, TrC("key", "CAPS"));
    SpaceIndex = Keys->Count();
    addKey(column(2), column(8), 4, " ");
    DelIndex = Keys->Count();
    addKey(column(8), column(10), 4, TrC("key", "DEL"));
    EnterIndex = Keys->Count();
    addKey(column(10), column(12), 4, TrC("key", "ENTER"));
}

// [SECTION] Showing and hiding

void TVirtualKeyboard::Show()
{
    ShowOwnedPanel(*this, visible_, [this] { BuildKeys(Caps); });
}

void TVirtualKeyboard::Hide()
{
    HideOwnedPanel(*Panel, visible_);
}

// [SECTION] Keys

void TVirtualKeyboard::Backspace()
{
    // The last character as the high-score table counts them: a broken
    // sequence goes byte by byte.
    size_t last = 0;
    for (size_t pos = 0; pos < Text.size(); pos += Utf8CharBytes(Text, pos))
        last = pos;
    Text.erase(last);
}

void TVirtualKeyboard::Update()
{
    Panel->Update();
    if (!visible_)
        return;
    // Keys react during the opening as well as on the open panel.
    Keys->Enabled = Panel->IsShown();
    bool any = false;
    for (int32_t i = 0; i < Keys->Count(); ++i)
    {
        if (!Keys->Clicked(i))
            continue;
        any = true;
        if (i == CapsIndex)
        {
            // The rebuilt keys lie where the old ones did, so the loop goes on.
            Caps = !Caps;
            BuildKeys(Caps);
        }
        else if (i == DelIndex)
            Backspace();
        else if (i == EnterIndex)
            Hide();
        else if (static_cast<int64_t>(Text.size()) < MaxLen)
            Text += Keys->GetCaption(i);
    }
    Keys->Any = any;
}

// [SECTION] Drawing

void TVirtualKeyboard::Draw()
{
    Panel->Draw();
}

void TVirtualKeyboard::DrawKeys(int32_t)
{
    Keys->Draw();
}
