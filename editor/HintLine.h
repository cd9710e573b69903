#pragma once

#include <QLabel>

// The line under an editor's tree that says why the last press did nothing, and what
// to do instead. A screen reader finds it as "Conseil", its text as its description.
class HintLine : public QLabel {
    Q_OBJECT
public:
    explicit HintLine(QWidget* parent = nullptr);

    QString hint() const { return text(); }
    // An empty hint clears the line.
    void setHint(const QString& hint);
    void clearHint() { setHint(QString()); }
    // Has a screen reader say the sentence, without taking the focus.
    void speak();

signals:
    // The text changed (cleared included).
    void hintChanged(const QString& hint);
};
