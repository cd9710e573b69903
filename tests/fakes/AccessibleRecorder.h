#pragma once

#include "AccessibleEvents.h"

#include <QAccessible>
#include <QList>
#include <QString>

// The events the program sends to screen readers, kept while it lives: on the offscreen
// platform Qt sends none, and no screen reader listens.
class AccessibleRecorder {
public:
    struct Event {
        QAccessible::Event type;
        QString name;
        QAccessible::Role role;
        QAccessible::State changed; // for a state change
        QAccessible::State state;   // the object's, when sent
    };
    QList<Event> events;

    AccessibleRecorder()
    {
        AccessibleEvents::setRecorder([this](QAccessibleEvent& e) {
            QAccessibleInterface* iface = e.accessibleInterface();
            Event kept{e.type(), iface ? iface->text(QAccessible::Name) : QString(),
                       iface ? iface->role() : QAccessible::NoRole, {},
                       iface ? iface->state() : QAccessible::State()};
            if (e.type() == QAccessible::StateChanged)
                kept.changed = static_cast<QAccessibleStateChangeEvent&>(e).changedStates();
            events << kept;
        });
    }
    ~AccessibleRecorder() { AccessibleEvents::setRecorder({}); }
    AccessibleRecorder(const AccessibleRecorder&) = delete;
    AccessibleRecorder& operator=(const AccessibleRecorder&) = delete;

    // The names told to have the focus, in order.
    QStringList focused() const
    {
        QStringList names;
        for (const Event& e : events)
            if (e.type == QAccessible::Focus)
                names << e.name;
        return names;
    }
    void clear() { events.clear(); }
};
