#pragma once

#include "NoticeLabel.h"

// The line under an editor's tree that says why the last press did nothing, and what
// to do instead. A screen reader finds it as the notification "Conseil", its text as its
// description.
class HintLine : public NoticeLabel {
    Q_OBJECT
public:
    explicit HintLine(QWidget* parent = nullptr);

    QString hint() const { return text(); }
    // An empty hint clears the line.
    void setHint(const QString& hint);
    void clearHint() { setHint(QString()); }

signals:
    // The text changed (cleared included).
    void hintChanged(const QString& hint);
};
