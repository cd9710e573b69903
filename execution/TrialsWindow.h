#pragma once

#include "Captioned.h"
#include "TrialResult.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The result of "Essayer sur 100 plateaux": one line a count, then one line a board that
// did not arrive at FIN in front of the chest, in a list named "Résultats". Choosing a line
// asks for its board (a count's first) to be drawn again. A tool window of the frame, so it
// never drops behind it; not modal; closes with "Fermer".
class TrialsWindow : public QDialog, public Captioned {
    Q_OBJECT
public:
    explicit TrialsWindow(QWidget* parent = nullptr);

    QString Caption() const override;
    // heading: a line above the results ("Jamais exécutés : …"); none when empty.
    // fill() then present().
    void show(const TrialResult& result, const QString& heading = {});
    // The lines and the size, the window still hidden: it can be placed at that size
    // before it first appears.
    void fill(const TrialResult& result, const QString& heading = {});
    // Shown in front, the keys in its list.
    void present();
    const TrialResult& result() const { return m_result; }
    // The lines above the result's own: 1 with a heading, else 0.
    int headingLines() const { return m_headingLines; }
    // Greys "Garder ce plateau" and "Essayer sur les mêmes plateaux" while a run or boards
    // keep the execution window busy.
    void setBusy(bool busy);
    // While the search of "Plus petit plateau" goes on, its button reads "Annuler".
    void setShrinking(bool shrinking);
    bool shrinking() const { return m_shrinking; }
    // What the search found, under the results: "Plateau 3 réduit de 12 × 17 à 2 × 3 : …".
    void showShrunk(const QString& text);
    // The index in result().failing of the board of that row; -1 for any other row.
    int failingBoard(int row) const;

signals:
    // The board of that line, to draw again in the execution window.
    void replayRequested(quint64 seed);
    // "Garder ce plateau": the board drawn in the execution window becomes the fixed one.
    void keepRequested();
    // "Essayer sur les mêmes plateaux".
    void sameBoardsRequested();
    // "Plus petit plateau" on the line of that failing board (its index in failing).
    void shrinkRequested(int failing);
    void shrinkCancelled();

private:
    void choose(int row);

    QListWidget* m_list;
    QPushButton* m_garder;
    QPushButton* m_memes;
    QPushButton* m_plusPetit;
    QLabel* m_reduit;
    bool m_busy = false;
    bool m_shrinking = false;
    TrialResult m_result;
    // Lines above the result's own.
    int m_headingLines = 0;
};
