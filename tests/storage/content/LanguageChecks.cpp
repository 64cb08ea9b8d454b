// Checks of the language tables: every text in every language, with the placeholders its readers use.
#include "tests/storage/content/ContentCheckSupport.h"

#include <map>

namespace thornvale::test::content {
namespace {

// UI keys the game's code shows by name, with the number of parameters each is formatted with.
const std::vector<std::pair<std::string, int>> kUiKeys = {
    {"ban khong du coin", 0},
    {"ban khong du ruby", 0},
    {"ban khong du nang luong", 0},
    {"ban khong du ve quay", 0},
    {"ban khong du diem ky nang", 0},
    {"ban khong du diem thuoc tinh", 0},
    {"ban khong du bot cuong hoa", 0},
    {"ban khong du bot luyen kim", 0},
    {"ban khong du x", 1},
    {"da co loi xay ra", 0},
    {"da co loi xay ra, thu lai sau", 0},
    {"thanh toan thanh cong", 0},
    {"sap co...", 0},
    {"da dat gioi han mua cua cap hien tai", 0},
    {"ban da het luot xem quang cao de quay hom nay", 0},
    {"ban chua online du thoi gian", 0},
    {"ban can doi them thoi gian", 0},
    {"quang cao khong co san, thu lai sau", 0},
    {"ban can xem het video de nhan thuong", 0},
    {"ban co muon mua khong", 0},
    {"ban co muon mua vat pham nay khong", 0},
    {"ban co muon ban trang bi nay voi gia x vang", 1},
    {"ban co muon phan tach trang bi nay de nhan x va y", 2},
    {"ban co muon ban tat ca trang bi da chon khong", 0},
    {"ban co muon tay diem ky nang x de nhan lai y diem ky nang", 2},
    {"hoi mua them item bi dong chu dong", 0},
    {"khong co trang bi nao de ban", 0},
    {"ban chua chon trang bi nao", 0},
    {"ban chua chon trang bi de cuong hoa", 0},
    {"ban chua chon trang bi can luyen kim", 0},
    {"ban chua chon trang bi nguyen lieu de luyen kim", 0},
    {"trang bi nay da dat cap cuong hoa toi da", 0},
    {"trang bi nay da dat cap luyen kim toi da", 0},
    {"level bi khoa", 0},
    {"ban can dat x sao de mo khoa do kho nay", 1},
    {"skill chua mo khoa", 0},
    {"ban nhan duoc x diem ngay", 1},
    {"tieu diet boss", 0},
    {"tieu diet x quai: y/z", 3},
    {"level x", 1},
    {"rank x", 1},
    {"cap", 0},
    {"yeu cau cap do x", 1},
    {"x diem ky nang", 1},
    {"thu thap", 0},
    {"da thu thap", 0},
    {"xem quang cao", 0},
    {"mien phi", 0},
    {"diem danh", 0},
    {"da diem danh", 0},
    {"dang lay du lieu", 0},
    {"loi gioi thieu", 0},
    {"Notify", 0},  // the small notice's default title
};

// The numbered placeholders of a text ("{0}", "{1:00}"), escaped braces left out.
std::set<int> Placeholders(const std::string& text) {
    // A set, so repeats count once and order is ignored: "{1} of {0}, {0}" gives 0 and 1. A
    // translation may therefore move its placeholders around.
    std::set<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps over both braces of a doubled pair, so "{{0}}" yields nothing.
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // At least one digit must be followed by a closing brace, a colon or a comma. "{1:00}"
        // gives 1, while "{}" and "{name}" give nothing.
        if (end > i + 1 && end < text.size() && (text[end] == '}' || text[end] == ':' || text[end] == ','))
            out.insert(std::stoi(text.substr(i + 1, end - i - 1)));
    }
    return out;
}

// The parameter tokens of a skill description ("{cooldown}").
std::set<std::string> Tokens(const std::string& text) {
    std::set<std::string> out;
    // The search goes on just after the last opening brace, not after its closing one. In "{a {b}"
    // the first try, "a {b", is rejected and the second finds b.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t close = text.find('}', open);
        // With no closing brace after this point, a later opening brace cannot have one either.
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 1, close - open - 1);
        // A token has to start with a lower-case letter, which leaves "{0}" to Placeholders and
        // keeps the two kinds apart.
        bool token = !name.empty() && name[0] >= 'a' && name[0] <= 'z' &&
                     name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
        if (token) out.insert(name);
    }
    return out;
}

}  // namespace

// Loads the language tables into sheet first, then looks up the keys that the game data and the
// code use, and last compares skill descriptions with skill parameters. The later steps read only
// what the first has stored. Problems are collected instead of ending the run, and an empty result
// means that none was found.
std::vector<std::string> CheckLanguage(const Query& gameData, const Query& language) {
    // Each Checker reads through one query and keeps its own list of problems, which are joined at
    // the end.
    Checker data(gameData);
    Checker texts(language);
    const std::vector<std::string> groups = {"ui", "name", "description", "conversation", "language"};
    // The language columns in table order. Position c here matches position c in a stored row of
    // texts.
    std::vector<std::string> codes;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> sheet;  // table -> key -> texts
    for (const auto& table : groups) {
        const Table& t = texts.Load(table);
        // A table without columns has nothing to compare, and the next line needs a first column
        // to skip.
        if (t.columns.empty()) continue;
        std::vector<std::string> columns(t.columns.begin() + 1, t.columns.end());
        if (t.columns[0] != "key") texts.Problem(table, "", t.columns[0], "the first column must be 'key'");
        // The first table that has columns sets the languages, and the others must match it in
        // order as well as in content.
        if (codes.empty()) codes = columns;
        if (columns != codes) texts.Problem(table, "", "", "every table carries the same language columns");
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const std::string key = t.rows[r][0].text;
            if (t.rows[r][0].kind != Kind::Text || key.empty())
                texts.Problem(table, Checker::RowLabel(t, r), "key", "expected a non-empty TEXT key");
            // Tested before the row is stored. After the report, the later row replaces the
            // earlier one in sheet.
            if (sheet[table].count(key))
                texts.Problem(table, Checker::RowLabel(t, r), "key", "the key appears twice");
            std::vector<std::string> row;
            for (size_t c = 1; c < t.columns.size(); ++c) {
                const Cell& cell = t.rows[r][c];
                if (cell.kind != Kind::Text || cell.text.empty())
                    texts.Problem(table, Checker::RowLabel(t, r), t.columns[c],
                                  "has no text in this language");
                // Stored even when the text is missing, so that positions keep matching the
                // language columns.
                row.push_back(cell.text);
            }
            // The first language is the measure for the rest. Position c in row is column c + 1 in
            // the table, since column 0 holds the key. If 'en' has {0} and 'vi' has no
            // placeholder, the problem names 'vi'.
            for (size_t c = 1; c < row.size(); ++c)
                if (Placeholders(row[c]) != Placeholders(row[0]))
                    texts.Problem(table, Checker::RowLabel(t, r), t.columns[c + 1],
                                  "the placeholders differ from those of '" + t.columns[1] + "'");
            sheet[table][key] = row;
        }
    }
    if (!Contains(codes, "en")) texts.Problem("ui", "", "", "the default language 'en' is missing");
    // A language is listed under its own code: a column 'vi' needs a row with the key 'vi' in the
    // table language.
    for (const auto& code : codes)
        if (!sheet["language"].count(code))
            texts.Problem("language", "", "key", "the language '" + code + "' has no name for its button");

    // Every key the game data names, in the group its readers look it up in.
    auto need = [&](const std::string& group, const std::string& table, const std::string& column) {
        const Table& t = data.Load(table);
        int c = t.Column(column);
        // A column that is not there has a negative index, which must not be used on a row.
        if (c < 0) return;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const Cell& cell = t.rows[r][c];
            if (cell.kind != Kind::Text) continue;  // NULL: no text is looked up
            // The problem goes into the language list but carries the table, row and column of the
            // game data, so it points to the place that uses the key.
            if (!sheet[group].count(cell.text))
                texts.Problem(
                    table, Checker::RowLabel(t, r), column,
                    "the key '" + cell.text + "' has no text in the language table '" + group + "'");
        }
    };
    // The group is part of the rule: a key that has a text only in description still fails where
    // name is asked for. Some ids serve as keys themselves, and a nguyen_lieu id needs a text in
    // both groups.
    need("name", "character_skill", "key_name");
    need("description", "character_skill", "key_mo_ta");
    need("name", "adventure_chapter", "key_name");
    need("name", "vip", "key_name");
    need("description", "vip", "key_noi_dung");
    need("name", "shop", "key_name");
    need("description", "shop", "key_description");
    need("name", "achievement", "key_name");
    need("description", "achievement", "key_mo_ta");
    need("description", "daily_mission", "key_mo_ta");
    need("name", "trang_bi", "id");
    need("name", "trang_bi", "loai_hinh_trang_bi");
    need("name", "nguyen_lieu", "id");
    need("description", "nguyen_lieu", "id");
    need("name", "nguyen_lieu", "loai_nguyen_lieu");
    need("description", "scene_transition_hint", "key_description");
    // The stat ids come from a list in the code and not from a table column, so need cannot cover
    // them. The qualities below are the same.
    for (const auto& id : kStatIds)
        if (!sheet["name"].count(id)) texts.Problem("name", "", "key", "the stat '" + id + "' has no name");
    for (const auto& id : kQualities)
        if (!sheet["name"].count(id))
            texts.Problem("name", "", "key", "the quality '" + id + "' has no name");
    for (const auto& [key, count] : kUiKeys) {
        if (!sheet["ui"].count(key)) {
            texts.Problem("ui", "", "key", "the game shows the key '" + key + "', which has no text");
            // Without a row there are no texts to compare, and reading position 0 below would go
            // past the end of an empty list.
            continue;
        }
        // The numbers from 0 up to count - 1: three parameters need exactly {0}, {1} and {2}, and
        // a count of 0 needs a text without numbered placeholders.
        std::set<int> expected;
        for (int i = 0; i < count; ++i) expected.insert(i);
        // Looks at the first language only, because the loading step has already compared the
        // others with it.
        if (Placeholders(sheet["ui"][key][0]) != expected)
            texts.Problem("ui", key, codes.empty() ? "" : codes[0],
                          "is formatted with " + std::to_string(count) + " parameters: use {0} to {" +
                              std::to_string(count - 1) + "} exactly");
    }

    // A skill's description names its parameters as {name}; each must be a parameter of the skill.
    const Table& skills = data.Load("character_skill");
    const Table& levels = data.Load("character_skill_level");
    int sid = skills.Column("id"), sdesc = skills.Column("key_mo_ta");
    int lid = levels.Column("skill_id"), ldata = levels.Column("data_json");
    // All four columns are needed, since a missing one has a negative index.
    if (sid >= 0 && sdesc >= 0 && lid >= 0 && ldata >= 0)
        for (size_t r = 0; r < skills.rows.size(); ++r) {
            // Gathers the parameter names from all level rows of the skill, so a name found at a
            // single level is enough.
            std::set<std::string> params;
            for (const auto& row : levels.rows)
                if (row[lid].text == skills.rows[r][sid].text) try {
                        // A row that does not parse adds no names and does not end the check.
                        // CheckGameData is what reports it as not JSON.
                        Json j = Json::parse(row[ldata].text);
                        for (auto it = j.begin(); it != j.end(); ++it) params.insert(it.key());
                    } catch (...) {
                    }
            // Uses find so that looking up a missing key does not create an empty entry. That key
            // has already been reported by the lookup of key_mo_ta above.
            auto it = sheet["description"].find(skills.rows[r][sdesc].text);
            if (it == sheet["description"].end()) continue;
            // Goes through each language, as a token can be wrong in just one translation. If a
            // description says {dmg} and no level of the skill has a parameter dmg, the language
            // of that text is named.
            for (size_t c = 0; c < it->second.size(); ++c)
                for (const auto& token : Tokens(it->second[c]))
                    if (!params.count(token))
                        texts.Problem("description", it->first, codes.size() > c ? codes[c] : "",
                                      "{" + token + "} is not a parameter of " + skills.rows[r][sid].text);
        }

    // Problems from loading the game tables come first, followed by those about the texts.
    std::vector<std::string> all = data.problems;
    all.insert(all.end(), texts.problems.begin(), texts.problems.end());
    return all;
}

}  // namespace thornvale::test::content
