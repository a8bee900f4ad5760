// Tests' check of a panel's place and look: the same six fields are kept by
// the panel and by its owners (the options menu, the keyboard), and the
// panel adds its background; each mismatch names its field.
#pragma once

#include <gtest/gtest.h>

#include "xg_menu.h"

// Where a panel goes and how far its slides start, in logical pixels.
struct TPanelPlace
{
    float Left, Top, Width, Height, SlideX, SlideY;
};

// The six place fields of a panel or of a panel's owner.
template <class T> void ExpectPlace(const T& has, const TPanelPlace& want)
{
    EXPECT_FLOAT_EQ(has.Left, want.Left) << "Left";
    EXPECT_FLOAT_EQ(has.Top, want.Top) << "Top";
    EXPECT_FLOAT_EQ(has.Width, want.Width) << "Width";
    EXPECT_FLOAT_EQ(has.Height, want.Height) << "Height";
    EXPECT_FLOAT_EQ(has.SlideX, want.SlideX) << "SlideX";
    EXPECT_FLOAT_EQ(has.SlideY, want.SlideY) << "SlideY";
}

// Everything SetLook hands a panel.
inline void ExpectPanelLook(const TMenuClass& panel, const TPanelLook& want)
{
    ExpectPlace(panel, {want.Left, want.Top, want.Width, want.Height, want.SlideX, want.SlideY});
    EXPECT_EQ(panel.Transparency, want.Transparency) << "Transparency";
    EXPECT_EQ(panel.Color, want.Color) << "Color";
    EXPECT_EQ(panel.ColorFrame, want.ColorFrame) << "ColorFrame";
}
