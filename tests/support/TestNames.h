#pragma once
// Names of parameterised test cases: the case's meaning, written as words in the table and turned
// into an identifier ("two decimals of -1.236" -> TwoDecimalsOfMinus1_236), so a name reads the
// same in every build and `ctest -R` can pick it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace thornvale::test {

// Words to an identifier: each word capitalised, a point between digits kept as '_', a minus
// before a digit written "Minus", apostrophes and every other character dropped.
std::string Identifier(std::string_view words);

// The generator for tables whose cases carry a `name`:
// INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(...), CaseName{});
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return Identifier(info.param.name);
    }
};

}  // namespace thornvale::test
