#pragma once

#include <QDialog>

// "Le Quimbol -- Aide": one sentence and "Ok", which hides it.
class FrmAide : public QDialog {
    Q_OBJECT
public:
    explicit FrmAide(QWidget* parent = nullptr);

    static QString caption();
};
