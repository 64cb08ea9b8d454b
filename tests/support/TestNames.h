#pragma once
// Names of parameterised test cases: the case's meaning, written as words in the table and turned
// into an identifier ("two decimals of -1.236" -> TwoDecimalsOfMinus1_236), so a name reads the
// same in every build and `ctest -R` can pick it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace thornvale::test {

// Words to an identifier: each word capitalised, a point between digits kept as '_', a minus
// before a digit written "Minus", apostrophes and every other character dropped.
std::string Identifier(std::string_view words);

template <class Case>
concept NamedCase = requires(const Case& c) {
    std::string_view(c.name);
};

// The generator for tables whose cases carry a `name`:
// INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(...), CaseName{});
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return Identifier(info.param.name);
    }
};

// How GoogleTest prints such a case (in test lists and failures): its name in words, instead of a
// dump of its bytes. Bring it in beside the case type with `using thornvale::test::PrintTo;`.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace thornvale::test
