#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Bilan de la classe…"'s choice of the term's exercises: a list of exercise files, each
// ticked or not (the shipped ones ticked at first), and "Ajouter des exercices…" for the
// teacher's own files.
class BilanExercises : public QDialog {
    Q_OBJECT
public:
    // `paths` with their titles, in the list's order.
    BilanExercises(const QStringList& paths, const QStringList& titles, QWidget* parent = nullptr);

    // The files ticked, in the list's order.
    QStringList chosen() const;

private:
    void add(const QString& path, const QString& title);

    QListWidget* m_list;
};
