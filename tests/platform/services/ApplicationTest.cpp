#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/Application.h"

namespace {

// The version the game shows is the one the build files give the project, so a release changes it in
// one place.
TEST(ApplicationVersion, IsTheProjectVersionOfTheBuild) {
    std::ifstream file(std::string(THORNVALE_SOURCE_DIR) + "/CMakeLists.txt");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string build = text.str();
    const std::string lead = "project(thornvale VERSION ";
    size_t at = build.find(lead);
    ASSERT_NE(at, std::string::npos);
    at += lead.size();
    const std::string version = build.substr(at, build.find_first_not_of("0123456789.", at) - at);
    EXPECT_EQ(platform::Application::Version(), version);
    EXPECT_FALSE(std::string(platform::Application::Version()).empty());
}

}  // namespace
