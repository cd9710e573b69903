#pragma once

#include <QObject>

class QButtonGroup;

// Makes an exclusive group of option buttons one stop of the tab chain that lands on the
// checked button, as the platform's own dialogs do; the arrow keys move among them.
// Without it, Tab lands on whichever button comes first in the chain.
class OneTabStop : public QObject {
    Q_OBJECT
public:
    explicit OneTabStop(QButtonGroup* group);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* m_group;
};
