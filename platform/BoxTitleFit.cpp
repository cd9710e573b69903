#include "BoxTitleFit.h"

#include "QtDialogs.h"

#include <QChildEvent>
#include <QGridLayout>
#include <QMessageBox>

void BoxTitleFit::fit(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.property("titleFitted").toBool())
        return;
    box.setProperty("titleFitted", true);
    grid->addItem(
        new QSpacerItem(QtDialogs::titleWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

bool BoxTitleFit::eventFilter(QObject* watched, QEvent* event)
{
    // A box is polished once built, as it first shows and before it takes its size.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
            fit(*box);
    }
    return QObject::eventFilter(watched, event);
}
