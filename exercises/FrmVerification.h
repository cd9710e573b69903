#pragma once

#include "BoardCheck.h"
#include "Captioned.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The results of "Vérifier", in a list named "Vérification": the count first (with the
// exercise's own words when every board passed), then one line a board. Choosing a
// board's line asks for that board to be drawn in the execution window, unless it is a
// hidden board: its line then says so. "Plus petit plateau", on a failing line of a random
// board, asks for the smallest board failing the same way. Closing the window while a check
// runs cancels it.
class FrmVerification : public QWidget, public Captioned {
    Q_OBJECT
public:
    explicit FrmVerification(QWidget* parent = nullptr);

    QString Caption() const override;
    // A check has begun: its boards are being run.
    void showRunning(int boards);
    // done of total boards run so far, while the check goes on.
    void showProgress(int done, int total);
    void showResult(const CheckResult& result, const QString& successMessage);
    // The program or its board changed since the result shown (or came back as it was):
    // its lines are greyed under a heading that says so.
    void setStale(bool stale);
    // A line above the results ("Jamais exécutés : …"), shown while they are not stale;
    // none when empty.
    void setHeading(const QString& heading);
    bool stale() const { return m_stale; }
    // The heading of lines that no longer hold.
    QString staleHeading() const;
    const CheckResult& result() const { return m_result; }
    QListWidget* list() const { return m_list; }
    // What the line of a hidden board adds when it is chosen.
    QString hiddenNote() const;
    // Boards from this number on are drawn at random: only their lines get "Plus petit
    // plateau".
    void setFirstRandomBoard(int board);
    // While the search goes on, "Plus petit plateau" reads "Annuler".
    void setShrinking(bool shrinking);
    bool shrinking() const { return m_shrinking; }
    // What the search found, under the results: "Plateau 3 réduit de 12 × 17 à 2 × 3 : …".
    void showShrunk(const QString& text);

signals:
    // The board of that line (from 0), to draw in the execution window.
    void boardChosen(int board);
    // "Plus petit plateau" on the line of that board (from 0).
    void shrinkRequested(int board);
    void shrinkCancelled();
    void closed();

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void choose(int row);
    void fill();
    // The board of the current line when it may be shrunk; else -1.
    int shrinkable() const;
    void updateShrink();
    QString m_heading;

    QListWidget* m_list;
    QPushButton* m_plusPetit;
    QLabel* m_reduit;
    CheckResult m_result;
    int m_firstRandom = 0;
    bool m_shrinking = false;
    QString m_successMessage;
    bool m_stale = false;
    // Lines above the first board's.
    int m_headLines = 0;
};
