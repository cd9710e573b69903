#pragma once

#include <QtGlobal>

// Watches the making of the application object: when no display can be reached, the
// program says so in one French line and ends with status 1, instead of the toolkit's
// abort and its advice to reinstall. Qt's own start-up messages are held back meanwhile
// and passed on once the application stands.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    static const char* noDisplayMessage();

private:
    QtMessageHandler m_previous;
};
