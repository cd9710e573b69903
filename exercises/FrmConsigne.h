#pragma once

#include "Captioned.h"
#include "Exercise.h"

#include <QWidget>

class QLabel;
class QScrollArea;
class QTextEdit;

// "Consigne — <titre>": what the pupil must do, the example boards drawn small, and the
// hints asked for so far.
class FrmConsigne : public QWidget, public Captioned {
    Q_OBJECT
public:
    explicit FrmConsigne(const Exercise& exercise, QWidget* parent = nullptr);

    QString Caption() const override;
    // Shows the hints up to `count` ("Indice 1 : …").
    void showHints(int count);
    int hintsShown() const { return m_hintsShown; }
    // The keyboard to the statement, at its start; to the hints, the newest spoken.
    void focusStatement();
    void focusHints();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    Exercise m_exercise;
    QTextEdit* m_text;
    QLabel* m_hints;
    QScrollArea* m_hintsArea;
    int m_hintsShown = 0;
};
