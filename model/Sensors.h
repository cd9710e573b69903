#pragma once

#include "ProgramWords.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The robot's sensors, one row each. Whatever lists, reads, shows, names or stores sensors
// is built from this table and sized by it: the editor's test lists, the conditions, the
// world's answers and the store it fills, the execution window's boxes, a run's end, the
// tools and goals of an exercise and their file, the hints. A sensor's index is its row,
// and the rows are in the order of the editor's test lists.
namespace Sensors {

// Where a sensor looks, turned with the robot's heading, and what it looks for there.
enum class Cell : quint8 { Ahead, Right, Behind, Left, Here };
enum class Thing : quint8 {
    Wall,  // the edge on that side: the border or an inner wall
    Mark,  // a mark in that cell, seen through an inner wall; none across the border
    Chest, // the chest in that cell
};

struct Row {
    // As conditions, lists, boxes and files write it; never translated.
    QLatin1String word;
    // The object name of its box in the execution window.
    const char* boxName;
    // What it says of the robot, to end "il devait finir …": translated in context "Sensors".
    const char* phrase;
    // Its box's accessible description and tooltip, in context "Sensors".
    const char* boxDescription;
    Cell cell;
    Thing thing;
};

inline constexpr std::array table{
    Row{Words::DevantMarque, "chkdevantMarque", QT_TRANSLATE_NOOP("Sensors", "devant une marque"),
        QT_TRANSLATE_NOOP("Sensors", "Coché quand une marque est dans la case devant le robot"),
        Cell::Ahead, Thing::Mark},
    Row{Words::SurMarque, "chksurmarque", QT_TRANSLATE_NOOP("Sensors", "sur une marque"),
        QT_TRANSLATE_NOOP("Sensors", "Coché quand le robot est sur une marque"), Cell::Here,
        Thing::Mark},
    Row{Words::DevantTresor, "chkdevanttresor", QT_TRANSLATE_NOOP("Sensors", "devant le trésor"),
        QT_TRANSLATE_NOOP("Sensors", "Coché quand le trésor est dans la case devant le robot"),
        Cell::Ahead, Thing::Chest},
    Row{Words::DevantMur, "ChkdevantMur", QT_TRANSLATE_NOOP("Sensors", "devant un mur"),
        QT_TRANSLATE_NOOP("Sensors", "Coché quand un mur ou le bord du plateau est juste devant "
                                     "le robot"),
        Cell::Ahead, Thing::Wall},
};

inline constexpr int count = int(table.size());

// One value a sensor, in the table's order.
template <typename T> using PerSensor = std::array<T, table.size()>;

template <typename T> constexpr PerSensor<T> filled(T value)
{
    PerSensor<T> values{};
    values.fill(value);
    return values;
}

inline constexpr PerSensor<QLatin1String> words = [] {
    PerSensor<QLatin1String> w{};
    for (size_t i = 0; i < table.size(); ++i)
        w[i] = table[i].word;
    return w;
}();

// The row of a sensor's word; -1 for any other text.
constexpr int indexOf(QLatin1String word)
{
    for (int i = 0; i < count; ++i) {
        const QLatin1String w = table[size_t(i)].word;
        bool same = w.size() == word.size();
        for (qsizetype c = 0; same && c < w.size(); ++c)
            same = w.data()[c] == word.data()[c];
        if (same)
            return i;
    }
    return -1;
}
int indexOf(QStringView text);

// The sensors that code names for themselves.
inline constexpr int DevantMarque = indexOf(Words::DevantMarque);
inline constexpr int SurMarque = indexOf(Words::SurMarque);
inline constexpr int DevantTresor = indexOf(Words::DevantTresor);
inline constexpr int DevantMur = indexOf(Words::DevantMur);

// The row's phrase and box description, translated.
QString phrase(int sensor);
QString boxDescription(int sensor);
// How many sensors there are, as a French word: "aucun des quatre tests".
QString countWord();

} // namespace Sensors
