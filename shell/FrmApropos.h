#pragma once

#include "Captioned.h"

#include <QDialog>

class QLabel;
class QTimer;

// "A Propos du Quimbol": a small robot walks across the window, 50 twips per tick,
// and comes back in from the left. Shown modally; "Ok" only hides it, so the walk
// carries on and the next showing finds it where it was.
class FrmApropos : public QDialog, public Captioned {
    Q_OBJECT
public:
    explicit FrmApropos(QWidget* parent = nullptr);

    QString Caption() const override;
    // One step of the walk; TmrBouge calls it every 50 ms.
    void TmrBouge_Timer();
    // The walking position in twips.
    qint16 position() const { return m_position; }

private:
    QLabel* m_picrob;
    QTimer* m_bouge;
    qint16 m_position = 0;
};
