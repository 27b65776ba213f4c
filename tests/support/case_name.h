// Names each case of a parameterised suite by the `name` of its parameter, so that ctest
// lists "Suite/Test/CsiArrows" rather than the parameter's bytes: the same name in every
// build, and a failure says which case it was.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

}  // namespace testing_support
