// The catalogue of the tables the game reads and the storage class of every cell.
#include "tests/storage/content/ContentCheckSupport.h"

#include <map>

namespace thornvale::test::content {
namespace {

// The reading rules of the catalogue: what storage class a reader requires of a cell.
enum class Mark {
    I,      // INTEGER
    // A whole number has to be stored as REAL as well: 500.0 passes, while 500 stored as INTEGER
    // is reported.
    R,      // REAL (whole numbers too)
    T,      // TEXT, never NULL
    TNull,  // TEXT or NULL
    // Only the TEXT storage is tested for this mark; whether the text parses as JSON is not
    // decided here.
    J,      // TEXT holding JSON
    // Tested exactly like I, just as KText is tested like T; the separate marks only record how
    // the column is used.
    KInt,   // compared with numbers: INTEGER
    KText,  // compared with texts: TEXT
    // Used for vip_bonus.value alone; passes whatever Cell::IsNumber accepts.
    N,      // any number
};

// Position counts: the column at index c of the spec is held against cell c of each row.
struct ColumnSpec {
    std::string name;
    Mark mark;
};

// The columns must be the full list in stored order, since CheckStorage compares the two lists as
// a whole. A column added to the database needs an entry here, or the table is reported and none
// of its cells are checked.
struct TableSpec {
    std::string table;
    std::vector<ColumnSpec> columns;
};

// Every table the game reads, with its columns in order and their marks.
const std::vector<TableSpec>& Catalogue() {
    using M = Mark;
    // Built on the first call and kept for the rest of the run, so callers may hold the returned
    // reference. shop.items_data is marked T and not J; CheckProbability parses it as JSON only
    // for packages that begin with 'trang bi/'.
    static const std::vector<TableSpec> catalogue = {
        {"character",
         {{"id", M::T},
          {"name", M::TNull},
          {"ma_he", M::T},
          {"loai_suc_manh", M::T},
          {"default_attribute", M::J}}},
        {"character_level", {{"level", M::I}, {"exp_required", M::I}, {"energy", M::I}}},
        {"character_skill",
         {{"id", M::T},
          {"character_id", M::T},
          {"rank", M::I},
          {"order_index", M::KInt},
          {"use_way", M::T},
          {"level_yeu_cau", M::I},
          {"key_name", M::T},
          {"key_mo_ta", M::T},
          {"link_icon", M::T}}},
        {"character_skill_level",
         {{"skill_id", M::T},
          {"level", M::I},
          {"diem_ky_nang_can", M::I},
          {"level_nhan_vat_yeu_cau", M::I},
          {"data_json", M::J}}},
        {"quy_doi_diem_thuoc_tinh",
         {{"ma_he", M::KText}, {"ma_diem_thuoc_tinh", M::T}, {"cac_chi_so", M::J}}},
        {"luc_chien", {{"id", M::T}, {"type", M::T}, {"chi_so", M::R}, {"luc_chien", M::R}}},
        {"trang_bi",
         {{"id", M::T},
          {"loai_trang_bi", M::KText},
          {"he_nhan_vat_su_dung", M::KText},
          {"sao_khi_sinh", M::KInt},
          {"cap_yeu_cau", M::I},
          {"loai_hinh_trang_bi", M::TNull},
          {"link_icon", M::TNull},
          {"pho_thong", M::R},
          {"thanh_dong", M::R},
          {"bach_ngan", M::R},
          {"su_thi", M::R},
          {"huyen_thoai", M::R}}},
        {"dong_phu", {{"thuoc_tinh_id", M::T}, {"unit", M::T}, {"min", M::R}, {"max", M::R}}},
        {"cuong_hoa_vu_khi",
         {{"cuong_hoa", M::KInt}, {"muc_tang", M::R}, {"price", M::R}, {"bot_cuong_hoa", M::I}}},
        {"cuong_hoa_trang_bi_phong_ngu",
         {{"cuong_hoa", M::KInt}, {"muc_tang", M::R}, {"price", M::R}, {"bot_cuong_hoa", M::I}}},
        {"luyen_kim",
         {{"star", M::KInt},
          {"muc_tang", M::R},
          {"gia_luyen_kim", M::I},
          {"bot_gia_kim", M::I},
          {"loai_tien", M::TNull}}},
        {"destroy_cuong_hoa",
         {{"cuong_hoa", M::KInt},
          {"ban_vu_khi", M::I},
          {"ban_phong_ngu", M::I},
          {"phan_tach_vu_khi", M::I},
          {"phan_tach_phong_ngu", M::I}}},
        {"destroy_sao",
         {{"sao", M::KInt},
          {"ban_vu_khi", M::I},
          {"ban_phong_ngu", M::I},
          {"phan_tach_vu_khi", M::I},
          {"phan_tach_phong_ngu", M::I}}},
        {"destroy_pham_chat",
         {{"pham_chat", M::KText},
          {"ban_vu_khi", M::I},
          {"ban_phong_ngu", M::I},
          {"phan_tach_vu_khi", M::I},
          {"phan_tach_phong_ngu", M::I}}},
        {"nguyen_lieu",
         {{"id", M::KText}, {"link_icon", M::TNull}, {"loai_nguyen_lieu", M::TNull}, {"use_way", M::TNull}}},
        {"nguyen_lieu_can_use", {{"id", M::KText}, {"data_json", M::J}}},
        {"adventure_chapter", {{"chapter", M::KInt}, {"key_name", M::TNull}, {"link_template", M::TNull}}},
        {"adventure_level", {{"chapter", M::KInt}, {"level", M::I}}},
        {"adventure_battle_data",
         {{"chapter", M::KInt}, {"level", M::KInt}, {"stage", M::KInt}, {"turn", M::I}, {"data_json", M::J}}},
        {"enemy",
         {{"id", M::KText},
          {"type", M::T},
          {"move_type", M::T},
          {"attributes", M::J},
          {"link_template", M::T}}},
        {"bang_ti_le", {{"id", M::T}, {"data_json", M::J}}},
        {"shop",
         {{"id", M::T},
          {"package", M::KText},
          {"key_name", M::T},
          {"key_description", M::T},
          {"link_icon", M::T},
          {"loai_tien", M::T},
          {"loai_tien_override", M::T},
          {"price", M::R},
          {"price_sale", M::R},
          {"price_override", M::R},
          {"amount", M::R},
          {"amount_bonus", M::R},
          {"items_data", M::T},
          {"additional_data", M::T},
          {"iap_product_id", M::T}}},
        {"shop_single", {{"id", M::T}, {"loai_tien", M::T}, {"price", M::R}, {"amount", M::R}}},
        {"vip",
         {{"vip_level", M::I},
          {"vip_point_required", M::I},
          {"key_name", M::TNull},
          {"key_noi_dung", M::TNull},
          {"link_icon", M::TNull},
          {"material_gift_json", M::J}}},
        {"vip_bonus", {{"level", M::KInt}, {"bonus_id", M::KText}, {"value", M::N}}},
        {"bong_loc_hang_ngay", {{"vip_level", M::KInt}, {"gift_nguyen_lieu", M::J}}},
        {"daily_mission",
         {{"id", M::T},
          {"index", M::KInt},
          {"actionID_json", M::J},
          {"request", M::I},
          {"point", M::I},
          {"key_mo_ta", M::T}}},
        {"daily_mission_qua_ngay", {{"moc", M::KInt}, {"nguyen_lieu", M::J}}},
        {"daily_mission_qua_tuan", {{"moc", M::KInt}, {"nguyen_lieu", M::J}}},
        {"achievement",
         {{"id", M::T},
          {"index", M::KInt},
          {"actionID_json", M::J},
          {"key_name", M::T},
          {"key_mo_ta", M::T}}},
        {"achievement_landmark",
         {{"achievement_id", M::KText}, {"index", M::KInt}, {"request", M::I}, {"diamond", M::I}}},
        {"diem_danh_hang_ngay", {{"moc_qua", M::I}, {"gift_nguyen_lieu", M::J}}},
        {"danh_vong_mien_phi", {{"moc_qua", M::KInt}, {"gift_nguyen_lieu", M::J}}},
        {"ho_tro_tan_thu", {{"day", M::KInt}, {"nguyen_lieu_id", M::T}, {"nguyen_lieu_amount", M::I}}},
        {"lan_dau_nap_the", {{"id", M::KText}, {"data_json", M::J}}},
        {"qua_online", {{"minutes", M::I}, {"gift_nguyen_lieu", M::J}}},
        {"lucky_wheel", {{"index", M::I}, {"ti_le", M::R}, {"data_json", M::J}}},
        {"key_value", {{"id", M::KText}, {"data", M::TNull}}},
        {"scene_transition_hint", {{"group", M::KText}, {"tag", M::KText}, {"key_description", M::TNull}}},
        {"tutorial", {{"id", M::T}, {"step", M::R}}},
    };
    return catalogue;
}

}  // namespace

// Compares each table of the catalogue with the loaded one in two steps. The column names are
// matched first, as whole ordered lists, and only when they agree are the cells tested against
// their marks, because cells are addressed by position. A mismatch in the columns therefore costs
// one problem for the table, while wrong cells are reported singly, with the expected and the
// found storage class. At the end achievement and daily_mission are searched for reserved column
// names. It takes no Context, so it needs nothing collected by the other checks.
void CheckStorage(Checker& k) {
    for (const TableSpec& spec : Catalogue()) {
        const Table& t = k.Load(spec.table);
        // An empty column list leaves nothing to compare, so the table is skipped here without a
        // problem from this function.
        if (t.columns.empty()) continue;
        std::vector<std::string> expected;
        for (const auto& c : spec.columns) expected.push_back(c.name);
        // Order matters as well as names: (level, chapter) differs from (chapter, level).
        if (t.columns != expected) {
            std::string want, have;
            for (const auto& c : expected) want += (want.empty() ? "" : ", ") + c;
            for (const auto& c : t.columns) have += (have.empty() ? "" : ", ") + c;
            k.Problem(spec.table, "", "", "has the columns (" + have + "), the readers need (" + want + ")");
            // Skips the cells, because t.rows[r][c] below would pair a column with the mark of
            // another or reach past the end of a shorter row.
            continue;
        }
        for (size_t r = 0; r < t.rows.size(); ++r) {
            for (size_t c = 0; c < spec.columns.size(); ++c) {
                const Cell& cell = t.rows[r][c];
                Mark mark = spec.columns[c].mark;
                // Stays null when the cell fits. The switch has no default, so a new Mark without
                // a case would let every cell pass.
                const char* want = nullptr;
                switch (mark) {
                    case Mark::I:
                    case Mark::KInt:
                        if (cell.kind != Kind::Integer) want = "INTEGER";
                        break;
                    case Mark::R:
                        if (cell.kind != Kind::Real) want = "REAL";
                        break;
                    case Mark::T:
                    case Mark::J:
                    case Mark::KText:
                        if (cell.kind != Kind::Text) want = "TEXT";
                        break;
                    case Mark::TNull:
                        // The other text marks report a NULL cell, so a column that may hold NULL
                        // needs TNull. An empty text is still TEXT and passes them all.
                        if (cell.kind != Kind::Text && cell.kind != Kind::Null) want = "TEXT or NULL";
                        break;
                    case Mark::N:
                        if (!cell.IsNumber()) want = "a number";
                        break;
                }
                if (want)
                    k.Problem(spec.table, Checker::RowLabel(t, r), spec.columns[c].name,
                              std::string("expected ") + want + ", found " + Cell::KindName(cell.kind) + " " +
                                  cell.Show());
            }
        }
    }
    // The lists add computed columns of these names to the rows of two tables.
    const std::map<std::string, std::vector<std::string>> reserved = {
        {"achievement", {"tien_do", "request", "diamond", "moc_hien_tai", "status"}},
        {"daily_mission", {"tien_do", "status"}}};
    // Runs for both tables even if their columns did not match above, so a reserved name can show
    // up twice, once in the column list and once by itself. request is reserved for achievement
    // only: daily_mission has a request column of its own in the catalogue.
    for (const auto& [table, names] : reserved)
        for (const auto& name : names)
            if (k.Load(table).Column(name) >= 0)
                k.Problem(table, "", name, "this name is added by the game's list and must not be a column");
}

}  // namespace thornvale::test::content
