// The credit roll's readability check on small sheets of its own: an ending
// picture of one colour (or with a bright stripe), white letters of one
// shape, one row sliding in from the right.
#include "tools/content/credit_roll_looks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frontend/ending/ending.h"
#include "tools/content/content_context.h"

namespace {

using content::Image;

constexpr int32_t kPictureSheet = 5, kGlyphSheet = 8;
constexpr int32_t kRowOfName = 5;
constexpr float kRowY = 12.0f + 24.0f * kRowOfName;

struct RollSheets {
    content::SpriteLayout layout;
    std::map<int32_t, Image> sheets;
};

void placeRow(content::SpriteLayout& layout, int32_t id, int32_t sheet, int32_t w, int32_t h) {
    content::FrameRow& r = layout.rows[size_t(id)];
    r[content::kSheet] = sheet;
    r[content::kW] = w;
    r[content::kH] = h;
}

// Every ending picture the same 224 x 288 picture, its colour by place;
// every glyph of sprite font 2 a white bar in a clear 9 x 12 cell.
RollSheets rollSheets(const std::function<float(int32_t, int32_t)>& grey) {
    RollSheets s;
    s.layout.rows.assign(content::kFrameRows, content::FrameRow{});
    Image picture(224, 288);
    for (int32_t y = 0; y < 288; ++y) {
        for (int32_t x = 0; x < 224; ++x) {
            uint8_t* p = picture.pixel(x, y);
            p[0] = p[1] = p[2] = uint8_t(grey(x, y) * 255.0f);
            p[3] = 255;
        }
    }
    Image glyph(9, 12);
    for (int32_t y = 2; y < 10; ++y) {
        for (int32_t x = 2; x < 7; ++x) {
            uint8_t* p = glyph.pixel(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    s.sheets.emplace(kPictureSheet, std::move(picture));
    s.sheets.emplace(kGlyphSheet, std::move(glyph));
    for (int32_t n = 0; n < 5; ++n) placeRow(s.layout, 2816 + n, kPictureSheet, 224, 288);
    for (int32_t c = 0; c < 95; ++c) placeRow(s.layout, 3099 + c, kGlyphSheet, 9, 12);
    return s;
}

// Page 1 (over ending picture 0): a name sliding in from the right.
content::CreditPages oneName() {
    content::CreditPages pages{};
    content::CreditRow& row = pages[1][kRowOfName];
    row.style = content::kCreditFromRight;
    row.font = 0;
    row.text = "ABCD";
    return pages;
}

TEST(CreditRollLooks, ThePagesPicturesAreTheGames) {
    for (size_t page = 0; page < content::kCreditPagePictures.size(); ++page) {
        EXPECT_EQ(content::kCreditPagePictures[page], endingPagePictures[page]) << page;
    }
}

TEST(CreditRollLooks, EveryLetterReadsOverThePictureWhereverTheRowPasses) {
    struct Case {
        const char* what;
        std::function<float(int32_t, int32_t)> grey;
        bool readable;
    };
    const auto onTheRow = [](int32_t y) { return float(y) >= kRowY - 6 && float(y) < kRowY + 6; };
    const Case cases[] = {
        {"a dark picture", [](int32_t, int32_t) { return 0.1f; }, true},
        {"a pale sky", [](int32_t, int32_t) { return 0.85f; }, false},
        {"a pale stripe under one letter where the row stands",
         [&](int32_t x, int32_t y) { return onTheRow(y) && x >= 112 && x < 121 ? 0.9f : 0.1f; }, false},
        {"a pale stripe off to the right, crossed as the row slides in",
         [&](int32_t x, int32_t y) { return onTheRow(y) && x >= 190 ? 0.9f : 0.1f; }, false},
        {"pale where no row stands", [&](int32_t, int32_t y) { return onTheRow(y) ? 0.1f : 0.9f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RollSheets s = rollSheets(c.grey);
        if (c.readable) {
            const std::string report = content::checkCreditRollLooks(oneName(), s.layout, s.sheets);
            EXPECT_NE(report.find("page 1: weakest row 5 \"ABCD\""), std::string::npos) << report;
            continue;
        }
        try {
            content::checkCreditRollLooks(oneName(), s.layout, s.sheets);
            ADD_FAILURE() << "the row was passed";
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("words/credit_roll.txt: page 1, row 5 \"ABCD\" reads"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
