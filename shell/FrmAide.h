#pragma once

#include "Captioned.h"

#include <QDialog>

// "Le Quimbol -- Aide": one sentence and "Ok", which hides it.
class FrmAide : public QDialog, public Captioned {
    Q_OBJECT
public:
    explicit FrmAide(QWidget* parent = nullptr);

    QString Caption() const override;
};
