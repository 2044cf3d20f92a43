#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace sim {

// Table rows that carry a name lend it to their test, so ctest and failures show
// ".../BadCrcIsSkipped" rather than ".../6".
struct RowName {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

// gtest also prints each row, in its test list (from which ctest takes the test names) and in
// failure messages; by default that is the row's bytes, pointers included, which change from run
// to run. A file with named rows brings this in with "using sim::PrintTo;".
template <typename Row>
requires requires(const Row& row) {
    std::string(row.name);
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

} // namespace sim
