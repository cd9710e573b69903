#pragma once

#include "Captioned.h"
#include "TrialResult.h"

#include <QDialog>

class QListWidget;

// The result of "Essayer sur 100 plateaux": one line an outcome, in a list named
// "Résultats". Choosing a line asks for its first board to be replayed. Not modal; closes
// with "Fermer".
class TrialsWindow : public QDialog, public Captioned {
    Q_OBJECT
public:
    explicit TrialsWindow(QWidget* parent = nullptr);

    QString Caption() const override;
    void show(const TrialResult& result);
    const TrialResult& result() const { return m_result; }

signals:
    // The first board of that line, to draw again in the execution window.
    void replayRequested(quint64 seed);

private:
    void choose(int row);

    QListWidget* m_list;
    TrialResult m_result;
};
