#include "play_keys.h"

#include <iterator>

#include "zgl_api.h"

namespace
{
constexpr uint8_t KeypadDigits[] = {K_KP_1, K_KP_2, K_KP_3, K_KP_4, K_KP_5, K_KP_6, K_KP_7};
constexpr int32_t DigitKeys = static_cast<int32_t>(std::size(KeypadDigits));
} // namespace

int32_t PressedChoiceSlot(int32_t count)
{
    for (int32_t slot = 0; slot < count && slot < DigitKeys; ++slot)
        if (zgl::key_Press(static_cast<uint8_t>(K_1 + slot)) || zgl::key_Press(KeypadDigits[slot]))
            return slot;
    return -1;
}

bool ConfirmPressed()
{
    return zgl::key_Press(K_ENTER) || zgl::key_Press(K_KP_ENTER) || zgl::key_Press(K_SPACE);
}
