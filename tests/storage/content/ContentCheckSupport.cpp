// Helpers of the content checks over cells and JSON shapes.
#include "tests/storage/content/ContentCheckSupport.h"

#include <algorithm>
#include <cmath>

namespace thornvale::test::content {

// The comparison is exact, so callers lower-case the value first where letter case must not
// matter.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The sum is rounded to 32 bits as it grows, so the order of the weights can change the result.
// Ten times 0.1f gives about 1.0000001, not 1. An empty list gives 0.
float Sum32(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    return sum;
}

// Accepts a whole number written with a fraction part: 3 and 3.0 pass, 2.5 and the text "3" do
// not.
bool IsWhole(const Json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::floor(d) == d;
}

// The value and the key are tested independently, so one entry can give two problems. A null list
// skips the key test, and an empty object passes.
void NumberMap(Checker& k, const std::string& table, const std::string& row, const std::string& column,
               const Json& j, const std::vector<std::string>* allowed) {
    if (!j.is_object()) {
        k.Problem(table, row, column, "expected a JSON object of numbers");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number())
            k.Problem(table, row, column, "the value of '" + it.key() + "' is not a number");
        if (allowed && !Contains(*allowed, it.key()))
            k.Problem(table, row, column, "'" + it.key() + "' is not a stat id");
    }
}

// Needs x.materials to be filled beforehand, otherwise each well-formed element is reported as
// unknown.
void MaterialList(Checker& k, const Context& x, const std::string& table, const std::string& row,
                  const std::string& column, const Json& j, const std::string& amountKey) {
    if (!j.is_array()) {
        k.Problem(table, row, column, "expected an array of {\"id\", \"" + amountKey + "\"}");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string where = "element " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains(amountKey)) {
            k.Problem(table, row, column, where + "expected {\"id\": text, \"" + amountKey + "\": number}");
            // The next element is still checked, so one bad entry does not hide problems further
            // on.
            continue;
        }
        if (!x.materials.count(e["id"].get<std::string>()))
            k.Problem(table, row, column, where + "'" + e["id"].get<std::string>() + "' is not a material");
        // IsWhole must come first: it turns away texts and other non-numbers, on which the read as
        // double would throw. 2.0 passes, 0 and 1.5 fail.
        if (!IsWhole(e[amountKey]) || e[amountKey].get<double>() <= 0)
            k.Problem(table, row, column, where + "the amount must be a whole number above 0");
    }
}

// Wraps the object into an array of one and reuses the list check, so its problems speak of
// 'element 0'.
void OneMaterial(Checker& k, const Context& x, const std::string& table, const std::string& row,
                 const std::string& column, const Json& j) {
    if (!j.is_object()) {
        k.Problem(table, row, column, "expected {\"id\", \"amount\"}");
        return;
    }
    MaterialList(k, x, table, row, column, Json::array({j}), "amount");
}

// Cells of another kind are skipped, so a position in the result is not a row number. A missing
// column gives an empty list.
std::vector<int> Ints(const Table& t, const std::string& column) {
    std::vector<int> out;
    int c = t.Column(column);
    if (c < 0) return out;
    for (const auto& row : t.rows)
        if (row[c].kind == Kind::Integer) out.push_back(static_cast<int>(row[c].integer));
    return out;
}

std::vector<std::string> Texts(const Table& t, const std::string& column) {
    std::vector<std::string> out;
    int c = t.Column(column);
    if (c < 0) return out;
    for (const auto& row : t.rows)
        if (row[c].kind == Kind::Text) out.push_back(row[c].text);
    return out;
}

// Reports absent values and repeats, but not additional values. Having 0, 1, 1, 3 and wanting 0 to
// 3 gives two problems: no row for 2, and a value that appears twice (3 distinct of 4).
void ExpectKeys(Checker& k, const std::string& table, const std::string& column, const std::vector<int>& have,
                const std::vector<int>& want) {
    std::set<int> set(have.begin(), have.end());
    for (int w : want)
        if (!set.count(w)) k.Problem(table, "", column, "has no row for " + std::to_string(w));
    if (set.size() != have.size()) k.Problem(table, "", column, "a value appears twice");
}

// Both ends are included, so Range(0, 20) has 21 values. It is empty when from is above to.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

}  // namespace thornvale::test::content
