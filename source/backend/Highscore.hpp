#pragma once
// The player's best results, each map kept whole under its own key of the main save slot and
// written at every change.
#include "hx/Anon.hpp"
#include "hx/Map.hpp"

namespace backend {

class Highscore {
public:
    static hx::Ref<hx::StringMap> weekScores;
    static hx::Ref<hx::StringMap> songScores;
    static hx::Ref<hx::StringMap> songRating;
    static hx::Ref<hx::StringMap> songScoreDatas;
    // Kept for scripts that name it; nothing stores into it.
    static hx::Ref<hx::StringMap> songMisses;

    // The song path plus the difficulty's chart suffix.
    static hx::String formatSong(const hx::String& song, int diff);
    static void saveScore(const hx::String& song, int score = 0, int diff = 0, double rating = -1);
    static void saveWeekScore(const hx::String& week, int score = 0, int diff = 0);
    // Raises score, rating and full-combo code each on its own.
    static void saveSongData(const hx::String& song, int diff, int score = 0, double rating = 0, int fc = 0);
    // The three getters store a 0 for a key they have not seen.
    static int getScore(const hx::String& song, int diff);
    static double getRating(const hx::String& song, int diff);
    static int getWeekScore(const hx::String& week, int diff);
    // The stored record itself, or a new zero record (not stored).
    static hx::Ref<hx::Anon> getSongData(const hx::String& song, int diff);
    static void resetSong(const hx::String& song, int diff = 0);
    static void resetWeek(const hx::String& week, int diff = 0);
    static void setScore(const hx::String& key, int score);
    static void setWeekScore(const hx::String& key, int score);
    static void setRating(const hx::String& key, double rating);
    static int setSongScore(int current, int value) { return value > current ? value : current; }
    static int setSongFC(int current, int value) { return value > current ? value : current; }
    // A new rating that is not a number never wins.
    static double setSongRating(double current, double value) { return value > current ? value : current; }
    // 0: misses; 3: a perfect rating; 2: below perfect; 1: above 1 or not a number.
    static int calculateFC(int misses = 0, double rating = 0);
    static hx::Ref<hx::Anon> songScoreDataTemplate();
    static void load();
};

} // namespace backend
