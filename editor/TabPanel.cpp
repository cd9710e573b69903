/*
 * Keeps each control at its panel coordinates by subtracting the pages' origin, asked of the style
 * again at every layout pass.
 */
#include "TabPanel.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

void TabPanel::place(QWidget* control, const QRect& panelRect)
{
    m_placed.push_back({control, panelRect});
    // Geometry is relative to the page: with pages starting at (2, 24), panel position (10, 40)
    // becomes (8, 16).
    control->setGeometry(panelRect.translated(-pageOrigin()));
}

QPoint TabPanel::pageOrigin() const
{
    // Where the pages start, as the panel lays them out, even before it is shown.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

void TabPanel::placeAll()
{
    const QPoint origin = pageOrigin();
    for (const Placed& p : m_placed)
        p.control->setGeometry(p.panelRect.translated(-origin));
}

void TabPanel::resizeEvent(QResizeEvent* event)
{
    QTabWidget::resizeEvent(event);
    placeAll();
}

void TabPanel::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    placeAll();
}

void TabPanel::changeEvent(QEvent* event)
{
    QTabWidget::changeEvent(event);
    // Either can change the tab strip's height, and with it the origin.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        placeAll();
}
