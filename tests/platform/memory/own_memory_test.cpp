// The pages of a buffer given back: on a mapping of our own, so that what
// is resident can be seen with mincore.
#include "platform/memory/own_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kPages = 10;

class ReturnPagesTest : public testing::Test {
protected:
    void SetUp() override {
        void* mapped = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        bytes = static_cast<uint8_t*>(mapped);
        std::memset(bytes, 0xAB, kPages * page);
    }
    void TearDown() override { munmap(bytes, kPages * page); }
    std::vector<bool> resident() const {
        std::vector<unsigned char> flags(kPages);
        EXPECT_EQ(mincore(bytes, kPages * page, flags.data()), 0);
        std::vector<bool> in;
        for (unsigned char f : flags) in.push_back((f & 1) != 0);
        return in;
    }

    const size_t page = size_t(platform::pageSize());
    uint8_t* bytes = nullptr;
};

TEST_F(ReturnPagesTest, OnlyTheWholePagesInsideTheBufferLeaveAndTheyReadAsZero) {
    struct Case {
        size_t begin, length;  // in half pages
        std::vector<bool> resident;
    };
    const Case cases[] = {
        {3, 14, {true, true, false, false, false, false, false, false, true, true}},  // 1.5 .. 8.5
        {2, 16, {true, false, false, false, false, false, false, false, false, true}},  // 1 .. 9
        {3, 1, {true, true, true, true, true, true, true, true, true, true}},  // inside one page
    };
    for (const Case& c : cases) {
        std::memset(bytes, 0xAB, kPages * page);
        platform::returnPages(bytes + c.begin * page / 2, c.length * page / 2);
        EXPECT_EQ(resident(), c.resident) << c.begin;
        for (size_t p = 0; p < kPages; ++p) {
            EXPECT_EQ(bytes[p * page], c.resident[p] ? 0xAB : 0) << c.begin << " page " << p;
            EXPECT_EQ(bytes[p * page + page - 1], c.resident[p] ? 0xAB : 0) << c.begin << " page " << p;
        }
    }
}

}  // namespace
