/*
 * Reads words into notes on a grid of steps, with bars that must all be equally long. One running
 * step count, advanced by each word, places the notes and measures the bars. A rhythm is read the
 * same way and then played out within every step that a chord lasts.
 */
#include "sounds/score.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace toehold::bake {
namespace {

float hertzOf(const std::string& name) {
    // A letter's place is its semitones above C, with spaces standing for the altered notes
    // between.
    constexpr std::string_view scale = "C D EF G A B";
    const bool altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
    if (name.size() != (altered ? 3u : 2u) || scale.find(name[0]) == scale.npos ||
        !std::isdigit(static_cast<unsigned char>(name.back())))
        throw std::invalid_argument(fmt::format("\"{}\" is not a note", name));
    const int accidental = !altered ? 0 : name[1] == '#' ? 1 : -1;
    // C5 gives 0 - 9 + 12 = 3 semitones above A4, about 523 Hz.
    const int aboveA4 = int(scale.find(name[0])) + accidental - 9 + 12 * (name.back() - '4');
    return 440 * std::exp2(float(aboveA4) / 12);
}

void addStep(Score& score, const std::string& word) {
    constexpr float softHit = 0.5f;
    if (word == "-") {
        // A hold must follow its note directly; after a rest the note's end no longer meets the
        // current step.
        if (score.notes.empty() || score.notes.back().step + score.notes.back().steps != score.steps)
            throw std::invalid_argument("\"-\" has no note to hold");
        ++score.notes.back().steps;
    } else if (word == "x" || word == "o") {
        score.notes.push_back({score.steps, 1, word == "x" ? 1 : softHit, {1}});
    } else if (word != ".") {
        Note& note = score.notes.emplace_back(Note{score.steps, 1, 1, {}});
        std::istringstream chord(word);
        for (std::string name; std::getline(chord, name, '+');) note.pitches.push_back(hertzOf(name));
    }
    ++score.steps;
}

Score readLines(const std::vector<std::string>& lines) {
    Score score;
    int barSteps = 0;
    for (const std::string& line : lines) {
        std::istringstream bars(line);
        for (std::string bar; std::getline(bars, bar, '|');) {
            const int start = score.steps;
            std::istringstream words(bar);
            for (std::string word; words >> word;) addStep(score, word);
            // The first bar that has steps sets the length for all later ones, across lines too.
            if (barSteps == 0) barSteps = score.steps - start;
            if (score.steps - start != barSteps)
                throw std::invalid_argument(fmt::format("the bar \"{}\" should have {} steps", bar, barSteps));
        }
    }
    return score;
}

} // namespace

Score readScore(const std::vector<std::string>& notes, const std::string& rhythm) {
    const Score plain = readLines(notes);
    if (rhythm.empty()) return plain;
    const Score pattern = readLines({rhythm});
    // Each plain step widens to the whole pattern: with 4 pattern steps, a hit at 1 within step 2
    // lands on 2 * 4 + 1 = 9. Length and force come from the hit, pitches from the chord.
    Score score{{}, plain.steps * pattern.steps};
    for (const Note& chord : plain.notes)
        for (int step = chord.step; step < chord.step + chord.steps; ++step)
            for (const Note& hit : pattern.notes)
                score.notes.push_back({step * pattern.steps + hit.step, hit.steps, hit.force, chord.pitches});
    return score;
}

} // namespace toehold::bake
