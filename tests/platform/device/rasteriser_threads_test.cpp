// The software rasteriser's thread count the program sets at start-up: one
// more than the cores the process may run on, never over a count given.
#include "platform/device/gl/rasteriser_threads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The process's cores and LP_NUM_THREADS put back as they were.
class RasteriserThreadsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sched_getaffinity(0, sizeof kept_, &kept_), 0);
        if (const char* value = std::getenv("LP_NUM_THREADS")) keptValue_ = value;
    }
    void TearDown() override {
        sched_setaffinity(0, sizeof kept_, &kept_);
        if (keptValue_) {
            setenv("LP_NUM_THREADS", keptValue_->c_str(), 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
    }
    // The first count cores of those the process had; false with fewer.
    bool keepCores(int count) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (!CPU_ISSET(cpu, &kept_)) continue;
            CPU_SET(cpu, &cores);
            ++taken;
        }
        return taken == count && sched_setaffinity(0, sizeof cores, &cores) == 0;
    }

    cpu_set_t kept_{};
    std::optional<std::string> keptValue_;
};

TEST_F(RasteriserThreadsTest, OneMoreThanTheCoresUnlessOneOrGiven) {
    struct Case {
        int cores;
        const char* given;  // LP_NUM_THREADS before, null for none
        const char* expected;
    };
    const Case cases[] = {
        {2, nullptr, "3"},
        {1, nullptr, nullptr},  // the rasteriser draws on the calling thread
        {2, "5", "5"},
        {1, "0", "0"},
    };
    for (const Case& c : cases) {
        if (!keepCores(c.cores)) GTEST_SKIP() << "fewer than " << c.cores << " cores";
        if (c.given) {
            setenv("LP_NUM_THREADS", c.given, 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        platform::gl::tuneRasteriserThreads();
        const char* value = std::getenv("LP_NUM_THREADS");
        if (c.expected) {
            ASSERT_NE(value, nullptr) << c.cores << " cores";
            EXPECT_STREQ(value, c.expected) << c.cores << " cores";
        } else {
            EXPECT_EQ(value, nullptr) << c.cores << " cores";
        }
    }
}

}  // namespace
