// The sheet loader on its own: sheets decoded in request order into buffers
// laid out as MRawTex's, one sheet held at a time, cancelled requests
// dropped, and a file that can't be read or decoded given back without
// pixels.
#include "game/pool/sheet_loader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/core/png_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class SheetLoaderTest : public testing::Test {
protected:
    std::string writeSheet(const std::string& name, uint32_t width, uint32_t height) {
        const std::vector<uint8_t> png = makePng(width, height, PNG_COLOR_TYPE_RGBA);
        dir.write(name, std::string(png.begin(), png.end()));
        return dir.str() + "/" + name;
    }

    TempDir dir;
};

TEST_F(SheetLoaderTest, SheetsComeInRequestOrderLaidOutAsARawTexturesBuffer) {
    SheetLoader loader;
    loader.request(4, writeSheet("a.png", 3, 5));
    loader.request(9, writeSheet("b.png", 17, 2));
    loader.request(2, dir.str() + "/missing.png");
    const std::optional<SheetLoader::Decoded> a = loader.take(true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->slot, 4);
    EXPECT_EQ(a->buffer.width, 3);
    EXPECT_EQ(a->buffer.height, 5);
    ASSERT_NE(a->buffer.pixels, nullptr);
    // B, G, R, A at (1, 2); the padding right of the image clear.
    const uint32_t rgba = fixturePixel(1, 2);
    const uint8_t* p = a->buffer.pixels.get() + 2 * 16 + 1 * 4;
    EXPECT_EQ(p[0], rgba >> 8 & 0xFF);
    EXPECT_EQ(p[1], rgba >> 16 & 0xFF);
    EXPECT_EQ(p[2], rgba >> 24);
    EXPECT_EQ(p[3], rgba & 0xFF);
    EXPECT_EQ(a->buffer.pixels[2 * 16 + 3 * 4], 0);
    const std::optional<SheetLoader::Decoded> b = loader.take(true);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->slot, 9);
    EXPECT_EQ(b->buffer.width, 17);
    const std::optional<SheetLoader::Decoded> missing = loader.take(true);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->slot, 2);
    EXPECT_EQ(missing->buffer.pixels, nullptr);
    EXPECT_EQ(missing->fault, SheetFault::Missing);
    EXPECT_EQ(a->fault, SheetFault::None);
    EXPECT_FALSE(loader.take(true));
}

TEST_F(SheetLoaderTest, ACutSheetComesWithoutPixelsAsUnreadable) {
    std::vector<uint8_t> png = makePng(32, 32, PNG_COLOR_TYPE_RGBA);
    png.resize(png.size() / 2);
    dir.write("cut.png", std::string(png.begin(), png.end()));
    SheetLoader loader;
    loader.request(3, dir.str() + "/cut.png");
    const std::optional<SheetLoader::Decoded> cut = loader.take(true);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->buffer.pixels, nullptr);
    EXPECT_EQ(cut->fault, SheetFault::Unreadable);
    EXPECT_EQ(cut->error, 0);  // its bytes were had
}

// A sheet that can't be read comes with the reason, for the line the main
// thread stops the game with.
TEST_F(SheetLoaderTest, ASheetThatCantBeReadComesWithItsErrno) {
    std::filesystem::create_directories(dir.str() + "/folder.png");
    SheetLoader loader;
    loader.request(3, dir.str() + "/folder.png");
    const std::optional<SheetLoader::Decoded> folder = loader.take(true);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->fault, SheetFault::Unreadable);
    EXPECT_EQ(folder->error, EISDIR);
}

// While the caller holds the sheet it took, the next is not decoded: its
// pixels would be a second sheet's held at once.
TEST_F(SheetLoaderTest, TheNextSheetIsDecodedOnlyOnceTheCallerComesBack) {
    SheetLoader loader;
    loader.request(1, writeSheet("a.png", 8, 8));
    loader.request(2, writeSheet("b.png", 8, 8));
    ASSERT_TRUE(loader.take(true));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(loader.take(false));
    const std::optional<SheetLoader::Decoded> next = loader.take(true);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->slot, 2);
}

TEST_F(SheetLoaderTest, ACancelledRequestNeverComes) {
    SheetLoader loader;
    loader.request(1, writeSheet("a.png", 8, 8));
    loader.request(2, writeSheet("b.png", 8, 8));
    loader.request(3, writeSheet("c.png", 8, 8));
    loader.cancel(1);
    loader.cancel(2);
    const std::optional<SheetLoader::Decoded> left = loader.take(true);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->slot, 3);
    EXPECT_FALSE(loader.take(true));
}

}  // namespace
