#pragma once
// Saved documents of the save-game tests.

#include <nlohmann/json.hpp>
#include <string>

namespace thornvale::test {

struct Doc {
    int gen = 0;
    std::string name;
    bool operator==(const Doc&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Doc, gen, name)
};

struct OtherDoc {
    int x = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(OtherDoc, x)
};

}  // namespace thornvale::test
