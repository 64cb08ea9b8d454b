#pragma once
// A flag handed by reference to listeners that may change it (a veto, a handled mark).

struct BoolRef {
    explicit BoolRef(bool value_) : value(value_) {}
    bool value;
};
