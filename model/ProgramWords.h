#pragma once

// Every word of the learner's language that the program's behaviour depends on: node
// texts, block prefixes, condition words, sensor names, placement keywords, orientations,
// action names, key letters and the fixed window captions. The editor writes these words,
// the world and the interpreter read them, and program files store them; this is the one
// place they are spelt.

#include <QString>

#include <array>
#include <optional>

namespace Words {

// The fixed texts of the nodes that are not instructions.
inline constexpr QLatin1String Debut{"DEBUT"};
inline constexpr QLatin1String Fin{"FIN"};
inline constexpr QLatin1String Alors{"ALORS"};
inline constexpr QLatin1String Sinon{"SINON"};
inline constexpr QLatin1String FinSi{"FIN SI"};
inline constexpr QLatin1String FinTq{"FIN TQ"};

// A block's text is its prefix followed by its condition.
inline constexpr QLatin1String Si{"SI "};
inline constexpr QLatin1String Tq{"TQ "};
static_assert(Si.size() == Tq.size());

// The condition of a block text that starts with Si or Tq.
inline QString conditionOf(const QString& blockText)
{
    return blockText.mid(Si.size());
}

// The words of a condition: "NON " negates a test, " ET " and " OU " join two.
inline constexpr QLatin1String Non{"NON "};
inline constexpr QLatin1String Et{" ET "};
inline constexpr QLatin1String Ou{" OU "};

// The sensors that code names for themselves, as conditions write them; every sensor,
// these and any other, is one row of the table in Sensors.h.
inline constexpr QLatin1String DevantMur{"Devant Mur"};
inline constexpr QLatin1String DevantMarque{"Devant Marque"};
inline constexpr QLatin1String SurMarque{"Sur Marque"};
inline constexpr QLatin1String DevantTresor{"Devant Tresor"};

// Placement keywords for the robot and the treasure.
inline constexpr QLatin1String Hasard{"Hasard"};
inline constexpr QLatin1String UnBord{"Un Bord"};
inline constexpr QLatin1String UnCoin{"UnCoin"};
inline constexpr QLatin1String CoinNE{"CoinNE"};
inline constexpr QLatin1String CoinSE{"CoinSE"};
inline constexpr QLatin1String CoinNO{"CoinNO"};
inline constexpr QLatin1String CoinSO{"CoinSO"};
inline constexpr QLatin1String BordNord{"Bord Nord"};
inline constexpr QLatin1String BordSud{"Bord Sud"};
inline constexpr QLatin1String BordEst{"Bord Est"};
inline constexpr QLatin1String BordOuest{"Bord Ouest"};
// In the order of the editor's position lists.
inline constexpr std::array<QLatin1String, 11> positions{
    Hasard, UnBord, UnCoin, CoinNE, CoinSE, CoinNO, CoinSO, BordNord, BordSud, BordEst, BordOuest};

// The robot's headings; Hasard draws one.
inline constexpr QLatin1String Nord{"Nord"};
inline constexpr QLatin1String Sud{"Sud"};
inline constexpr QLatin1String Est{"Est"};
inline constexpr QLatin1String Ouest{"Ouest"};
// In the order of the editor's orientation list.
inline constexpr std::array<QLatin1String, 5> orientations{Hasard, Nord, Sud, Est, Ouest};

// The four actions, in the order of NomsActions() and of the editor's action buttons.
enum class Action { Avancer, ADroite, DeposerMarque, EnleverMarque };
inline constexpr std::array<QLatin1String, 4> actions{
    QLatin1String("Avancer"), QLatin1String("A Droite"), QLatin1String("Deposer Marque"),
    QLatin1String("Enlever Marque")};

// The action a node text names; none for any other text.
inline std::optional<Action> actionOf(const QString& text)
{
    for (size_t i = 0; i < actions.size(); ++i)
        if (text == actions[i])
            return static_cast<Action>(i);
    return std::nullopt;
}

// The first letter of a key: "A" action, "P" call, "D" a block or its parts, "E" an end.
inline constexpr char16_t KeyAction = u'A';
inline constexpr char16_t KeyCall = u'P';
inline constexpr char16_t KeyBlock = u'D';
inline constexpr char16_t KeyEnd = u'E';
// A call key is "P" + procedure number + "|" + call number.
inline constexpr char16_t CallSeparator = u'|';

// The captions of the windows that always bear the same one; no procedure may be named so.
inline const QString FrameCaption = QStringLiteral("Le Quimbol");
inline const QString MainProgramCaption = QStringLiteral("Programme Principal");
inline const QString EditorCaption = QStringLiteral("Le Quimbol -- Saisie");
inline const QString ExecutionCaption = QStringLiteral("Le Quimbol -- Execution");
inline const QString AproposCaption = QStringLiteral("A Propos du Quimbol");
inline const QString AideCaption = QStringLiteral("Le Quimbol -- Aide");

} // namespace Words
