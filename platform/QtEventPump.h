#pragma once

#include "EventPump.h"

class QtEventPump final : public EventPump {
public:
    void processEvents() override;
    void sleep(int ms) override;
};
