#pragma once

#include <QObject>

class QMessageBox;

// Message boxes as wide as their titles: a box around a short text is narrower than its
// title, which the window manager then cuts ("Choisir le dossier de…lèves — Le Quimbol").
// Installed on a window, it widens each message box that window opens, Qt's own included
// (a file dialog's "Dossier introuvable").
class BoxTitleFit final : public QObject {
    Q_OBJECT
public:
    explicit BoxTitleFit(QObject* parent) : QObject(parent) {}

    // Widens the box to hold its title whole.
    static void fit(QMessageBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
