#pragma once

#include <QString>

// A window of the program answers its caption: the name it is known by, as typed, which
// is not always its title bar's text (a title shows "[*]" only when escaped).
class Captioned {
public:
    virtual QString Caption() const = 0;

protected:
    ~Captioned() = default;
};
