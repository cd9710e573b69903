#pragma once

#include "EventPump.h"

class QEventLoop;

class QtEventPump final : public EventPump {
public:
    void processEvents() override;
    void sleep(int ms) override;
    void wake() override;

private:
    QEventLoop* m_sleeping = nullptr; // the loop of the sleep in progress
};
