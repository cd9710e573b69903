/*
 * Turns design tables in twips into pixel geometry, for a window's controls and for the window
 * itself.
 */
#include "WindowDesign.h"

void applyDesign(QWidget* window, std::initializer_list<ControlDesign> design,
                 const PlaceControl& place)
{
    for (const ControlDesign& c : design) {
        auto* control = window->findChild<QWidget*>(QLatin1String(c.name));
        Q_ASSERT_X(control, "applyDesign", c.name);
        // Where asserts are compiled out, a missing control is skipped and the others are still
        // placed.
        if (!control)
            continue;
        if (place)
            place(control, c.rect());
        else
            control->setGeometry(c.rect());
    }
}

void placeWindow(QWidget* window, const WindowDesign& design)
{
    window->resize(twips(design.width), twips(design.height));
    window->move(twips(design.left), twips(design.top));
}
