// How a drilled item is said, as the player reads it after an answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "drill_sets.h"
#include "xg_language.h"

// The readings name a tone in English in the tables ("saa (low tone)", the
// letter "i (low tone)"): shown, the syllable stays and the tone is said in
// the player's language.
TEST(DrillReadings, TheToneIsSaidInThePlayersLanguage)
{
    for (int32_t id = 0; id < ItemCount; ++id)
        EXPECT_EQ(ShownReading(DrillItem(id)), DrillItem(id).Reading) << "English: as written";

    char name[] = "/tmp/kavelune-tones.XXXXXX";
    const std::string folder = mkdtemp(name);
    const std::string messages = folder + "/de/LC_MESSAGES";
    ASSERT_EQ(std::system(("mkdir -p " + messages).c_str()), 0);
    std::ofstream(messages + "/kavelune.po")
        << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        << "#, c-format\nmsgid \"%s (low tone)\"\nmsgstr \"%s (tiefer Ton)\"\n\n"
        << "#, c-format\nmsgid \"%s (high tone)\"\nmsgstr \"%s (hoher Ton)\"\n\n"
        << "#, c-format\nmsgid \"%s (creaky tone)\"\nmsgstr \"%s (knarrender Ton)\"\n";
    ASSERT_EQ(
        std::system(("msgfmt --check -o " + messages + "/kavelune.mo " + messages + "/kavelune.po")
                        .c_str()),
        0);
    StartTranslations(folder);
    UseLanguage("de");
    struct Case
    {
        const char* Key;
        const char* Shown;
    };
    const Case cases[] = {
        {"35", "i (tiefer Ton)"},
        {"36", "i (knarrender Ton)"},
        {"37", "i (hoher Ton)"},
        {"0", "ka-gyi"},
        {"numeral-1", "tit"},
        {"word-1", "la"},
        {"tone-1", "a (knarrender Ton)"},
        {"tone-2", "aa (tiefer Ton)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownReading(DrillItem(ItemFromKey(c.Key))), c.Shown) << c.Key;
    StartTranslations("/nonexistent");
    std::system(("rm -rf " + folder).c_str());
}
