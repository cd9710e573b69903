#pragma once

class QLabel;
class QPushButton;
class QString;

// "Plus petit plateau" and the line beside it that says what its search found, the same in
// every window that offers it.
namespace ShrinkControls {

// Named, told and heard alike; the button starts greyed.
void setUp(QPushButton* button, QLabel* answer);
// While the search goes on, the button reads "Annuler" and the line says it is searching.
void setShrinking(QPushButton* button, QLabel* answer, bool shrinking);
// What the search found: "Plateau 3 réduit de 12 × 17 à 2 × 3 : …", heard as the focus
// comes to it.
void showAnswer(QLabel* answer, const QString& text);

} // namespace ShrinkControls
