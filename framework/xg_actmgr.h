// Bank of tick-driven countdowns behind every timed effect of the game.
// The game object owns one; the quiz fills it in with its timed actions.
#pragma once

// Stand-in: the game object only resets it so far.
class TActionControlManager
{
public:
    // Number of countdowns in the bank.
    int Count() const { return count_; }
    void SetCount(int count) { count_ = count < 0 ? 0 : count; }
    // Stops every countdown.
    void Reset() {}

private:
    int count_ = 0;
};
