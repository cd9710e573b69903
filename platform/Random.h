#pragma once

// A uniform draw u with 0 <= u < 1.
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
};
