// The rounds: which set and items a round draws from (the letters in GAME,
// SET's or a learn page's items in PRACTICE and LISTEN), the item asked by
// the mode's rule, and the wrong choices, none reading or, heard, sounding
// like another, with a look-alike of the same set from level 3 of a drill.
#include <algorithm>

#include "burmaclass.h"
#include "lookalike.h"
#include "res1.h"
#include "xg_i18n.h"
#include "xg_random.h"

namespace
{
// From level 3 on, PRACTICE and LISTEN offer a letter of this likeness or more.
constexpr int32_t LookAlikeLevel = 2;
constexpr int32_t LookAlikeMin = 500;

// One of the item's look-alikes (of its own set) that may be offered, at random, or -1.
template <typename Fits> int32_t PickLookAlike(int32_t item, const Fits& fits)
{
    if (item < 0 || item >= ItemCount)
        return -1;
    std::vector<int32_t> usable;
    for (const TLookAlike& alike : LookAlikes[item])
        if (alike.Likeness >= LookAlikeMin && alike.Letter >= 0 && alike.Letter < ItemCount &&
            fits(alike.Letter))
            usable.push_back(alike.Letter);
    return usable.empty() ? -1 : usable[size_t(Random(static_cast<int32_t>(usable.size())))];
}

// Letters that may be asked: those of both lists.
int32_t LetterTotal()
{
    return static_cast<int32_t>(std::min(LetterBurmese.size(), LetterEnglish.size()));
}

// The items of a set that a round can use: the letters only while their
// lists are filled.
std::vector<int32_t> Usable(const std::vector<int32_t>& items)
{
    std::vector<int32_t> usable;
    for (int32_t id : items)
    {
        const TDrillItem& item = DrillItem(id);
        if (item.Set >= 0 && (item.Set != dsLetters || id < LetterTotal()))
            usable.push_back(id);
    }
    return usable;
}

// The text offered as the item's choice: a word's meaning in the player's
// language; the Latin names of letters, tones and vowels are not translated.
std::string AnswerOf(int32_t item)
{
    const TDrillItem& drilled = DrillItem(item);
    return drilled.Set == dsWords ? Tr(drilled.Answer.c_str()) : drilled.Answer;
}

int32_t SoundOf(int32_t item)
{
    return DrillItem(item).Sound;
}
} // namespace

int32_t TBurmeseClass::RoundSet() const
{
    if (!PageDrill.empty())
        return DrillItem(PageDrill.front()).Set;
    if (Drilling() && DrillSet >= 0 && DrillSet < DrillSetCount)
        return DrillSet;
    return dsLetters;
}

void TBurmeseClass::RoundItems(std::vector<int32_t>& asked, std::vector<int32_t>& offered) const
{
    const int32_t set = RoundSet();
    offered = Usable(SetItems(set));
    asked = offered;
    if (!PageDrill.empty())
    {
        // A page's items, all of the set whose items are offered.
        std::vector<int32_t> page;
        for (int32_t id : Usable(PageDrill))
            if (DrillItem(id).Set == set)
                page.push_back(id);
        asked = page;
    }
}

bool TBurmeseClass::RoundPossible(const std::vector<int32_t>& asked,
                                  const std::vector<int32_t>& offered) const
{
    bool fresh = false;
    for (size_t i = 0; i < asked.size() && !fresh; ++i)
        fresh = Drilling() || std::find(history_.begin(), history_.end(),
                                        DrillItem(asked[i]).Burmese) == history_.end();
    if (!fresh)
        return false;
    // The wrong choices need ChooseLimit - 1 answers, all different and none
    // the same as whatever item is asked.
    std::vector<std::string> distinct;
    std::vector<int32_t> sounds;
    for (int32_t id : offered)
    {
        distinct.push_back(AnswerOf(id));
        sounds.push_back(SoundOf(id));
    }
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (static_cast<int32_t>(distinct.size()) < chooseLimit_)
        return false;
    // Heard, they must also sound different from each other.
    std::sort(sounds.begin(), sounds.end());
    sounds.erase(std::unique(sounds.begin(), sounds.end()), sounds.end());
    return !Listening() || static_cast<int32_t>(sounds.size()) >= chooseLimit_;
}

void TBurmeseClass::NewRound()
{
    // Rejection sampling below would never end without enough items.
    std::vector<int32_t> asked, offered;
    RoundItems(asked, offered);
    if (chooseLimit_ < 1 || !RoundPossible(asked, offered))
        return;
    const int32_t total = static_cast<int32_t>(offered.size());
    const size_t count = static_cast<size_t>(chooseLimit_);
    choices_.assign(count, {});
    std::vector<int32_t> picks(count, -1);

    const int32_t r = PickLetter(asked);
    burmeseIndex_ = r;
    burmese_ = DrillItem(r).Burmese;
    english_ = AnswerOf(r);

    correctChoice_ = Random(chooseLimit_);
    choices_[size_t(correctChoice_)] = english_;
    picks[size_t(correctChoice_)] = r;

    // An item fits a wrong slot unless it is the answer, reads like the
    // answer or like an item already offered, or, heard in LISTEN, sounds
    // like one of them. Filled slots are those before i, and in PRACTICE the
    // look-alike's. The items come from the round's set only.
    const bool byEar = Listening();
    auto fits = [&](int32_t p)
    {
        if (std::find(offered.begin(), offered.end(), p) == offered.end())
            return false;
        if (p == burmeseIndex_ || AnswerOf(p) == english_)
            return false;
        if (byEar && SoundOf(p) == SoundOf(burmeseIndex_))
            return false;
        for (size_t j = 0; j < count; ++j)
            if (picks[j] >= 0 && static_cast<int32_t>(j) != correctChoice_ &&
                (picks[j] == p || AnswerOf(picks[j]) == AnswerOf(p) ||
                 (byEar && SoundOf(picks[j]) == SoundOf(p))))
                return false;
        return true;
    };
    if (Drilling() && level_ >= LookAlikeLevel && chooseLimit_ > 1)
    {
        const int32_t alike = PickLookAlike(r, fits);
        if (alike >= 0)
        {
            int32_t slot = Random(chooseLimit_ - 1);
            if (slot >= correctChoice_)
                ++slot;
            picks[size_t(slot)] = alike;
            choices_[size_t(slot)] = AnswerOf(alike);
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        if (static_cast<int32_t>(i) == correctChoice_ || picks[i] >= 0)
            continue;
        int32_t p;
        do
            p = offered[size_t(Random(total))];
        while (!fits(p));
        picks[i] = p;
        choices_[i] = AnswerOf(p);
    }
    choiceLetters_ = picks;

    std::move_backward(history_.begin(), history_.end() - 1, history_.end());
    history_[0] = burmese_;
    time_ = timeLimit_;
    answerTicks_ = 0;
    keptChoice_ = -1;
    ActionManager->Start(actIntro, 0);
    // Not the round prepared at load, behind the title screen.
    if (Listening() && running_)
        ListenAgain();
}

int32_t TBurmeseClass::PickLetter(const std::vector<int32_t>& asked)
{
    int32_t r;
    if (Drilling())
    {
        r = schedule_.Next(Progress, asked);
        ++sessionRound_;
        return r;
    }
    do
        r = asked[size_t(Random(static_cast<int32_t>(asked.size())))];
    while (std::find(history_.begin(), history_.end(), DrillItem(r).Burmese) != history_.end());
    return r;
}
