/*
 * Checks that the pictures named in the game data can be drawn. The test reads the icon map from
 * the source tree, collects sprite names out of the quoted texts of the data files, and looks them
 * up in the map. It then loads the icons that the map names from the build's folder. A file that
 * cannot be opened reads as an empty text, so the size checks keep the test from passing on
 * nothing.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quoted SQL texts that start with a prefix.
std::set<std::string> QuotedWith(const std::string& text, const std::string& prefix) {
    std::set<std::string> out;
    for (size_t at = text.find("'" + prefix); at != std::string::npos; at = text.find("'" + prefix, at + 1)) {
        // For 'Icon/NguyenLieu/coin', at is the opening quote and end the closing one, so the text
        // between them is kept without quotes.
        size_t end = text.find('\'', at + 1);
        if (end != std::string::npos) out.insert(text.substr(at + 1, end - at - 1));
    }
    return out;
}

std::map<std::string, std::string> IconMap() {
    std::map<std::string, std::string> rows;
    std::istringstream in(Read(fs::path(THORNVALE_SOURCE_DIR) / "content/art/icon-map.tsv"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        // The sprite name left of the first tab is the key; a line without a tab is skipped, and a
        // repeated sprite keeps its last icon.
        if (tab != std::string::npos) rows[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return rows;
}

// Every picture the game data names (items, materials, currencies, skills, shop offers, VIP ranks)
// has an icon, and the build carries every icon the map names as a picture SDL can draw.
TEST(IconContent, EverySpriteOfTheGameDataHasAnIconThatTheBuildCarries) {
    const auto rows = IconMap();
    ASSERT_GT(rows.size(), 100u);
    std::set<std::string> named;
    for (const auto& entry : fs::directory_iterator(fs::path(THORNVALE_SOURCE_DIR) / "content/gamedata")) {
        const std::string text = Read(entry.path());
        for (const auto& sprite : QuotedWith(text, "Icon/")) named.insert(sprite);
        // This file names its icons without their folder, so a text such as 'vip_1' would become
        // QuyToc/Icon/vip_1 for the lookup.
        if (entry.path().filename() == "vip.sql")
            for (const auto& icon : QuotedWith(text, "vip_")) named.insert("QuyToc/Icon/" + icon);
    }
    ASSERT_GT(named.size(), 100u);
    for (const auto& sprite : named) EXPECT_TRUE(rows.count(sprite)) << sprite << " has no icon";
    for (const char* currency : {"Icon/NguyenLieu/coin", "Icon/NguyenLieu/ruby", "Icon/NguyenLieu/energy"})
        EXPECT_TRUE(rows.count(currency)) << currency;

    // A set, since sprites may share an icon and one load of it is enough.
    std::set<std::string> icons;
    for (const auto& [sprite, icon] : rows) icons.insert(icon);
    for (const auto& icon : icons) {
        const fs::path built = fs::path(THORNVALE_BIN_DIR) / "Icons" / (icon + ".svg");
        ASSERT_TRUE(fs::exists(fs::path(THORNVALE_SOURCE_DIR) / "content/art/icons" / (icon + ".svg")))
            << icon;
        SDL_RWops* rw = SDL_RWFromFile(built.string().c_str(), "rb");
        ASSERT_NE(rw, nullptr) << built;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 48, 48);
        // The loader leaves the stream open, so it is closed here, before the check that could
        // leave the test.
        SDL_RWclose(rw);
        ASSERT_NE(s, nullptr) << icon;
        EXPECT_EQ(s->w, 48);
        SDL_FreeSurface(s);
    }
    EXPECT_TRUE(fs::exists(fs::path(THORNVALE_BIN_DIR) / "Icons" / "icon-map.tsv"));
    // The licence asks for the authors: the credits name the set, its author and the licence.
    const std::string credits = Read(fs::path(THORNVALE_SOURCE_DIR) / "CREDITS.md");
    for (const char* part : {"Game Icons", "GameIcons", "CC BY 3.0", "recoloured"})
        EXPECT_NE(credits.find(part), std::string::npos) << part;
}

}  // namespace
