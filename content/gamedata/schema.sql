-- Thornvale game data: every table the game reads.
--
-- Each column is declared with the affinity its readers require, so that a value written in another
-- form still lands in the storage class the game reads: INTEGER for whole numbers read as integers,
-- REAL for numbers read as floats (prices and weights too, even when whole), TEXT for texts and JSON.
-- Columns that are only compared take the affinity of what they are compared with. Texts a reader
-- needs are NOT NULL; texts it may miss are nullable. "index" and "group" are keywords and quoted.
-- The content test checks the stored classes, the JSON shapes and the cross-references of the rows.

-- Characters, levels and skills ------------------------------------------------------------------

CREATE TABLE character (
    id                TEXT NOT NULL PRIMARY KEY,
    name              TEXT,
    ma_he             TEXT NOT NULL,
    loai_suc_manh     TEXT NOT NULL,
    default_attribute TEXT NOT NULL
);

CREATE TABLE character_level (
    level        INTEGER NOT NULL PRIMARY KEY,
    exp_required INTEGER NOT NULL,
    energy       INTEGER NOT NULL
);
CREATE INDEX character_level_by_exp ON character_level (exp_required);

CREATE TABLE character_skill (
    id            TEXT NOT NULL PRIMARY KEY,
    character_id  TEXT NOT NULL,
    rank          INTEGER NOT NULL,
    order_index   INTEGER NOT NULL,
    use_way       TEXT NOT NULL,
    level_yeu_cau INTEGER NOT NULL,
    key_name      TEXT NOT NULL,
    key_mo_ta     TEXT NOT NULL,
    link_icon     TEXT NOT NULL
);
CREATE INDEX character_skill_by_rank ON character_skill (character_id, rank, order_index);
CREATE INDEX character_skill_by_use_way ON character_skill (character_id, use_way);

CREATE TABLE character_skill_level (
    skill_id               TEXT NOT NULL,
    level                  INTEGER NOT NULL,
    diem_ky_nang_can       INTEGER NOT NULL,
    level_nhan_vat_yeu_cau INTEGER NOT NULL,
    data_json              TEXT NOT NULL,
    UNIQUE (skill_id, level)
);

CREATE TABLE quy_doi_diem_thuoc_tinh (
    ma_he              TEXT NOT NULL,
    ma_diem_thuoc_tinh TEXT NOT NULL,
    cac_chi_so         TEXT NOT NULL,
    UNIQUE (ma_he, ma_diem_thuoc_tinh)
);

-- The unit is read in any letter case, so one stat may not have "number" and "Number" rows.
CREATE TABLE luc_chien (
    id        TEXT NOT NULL,
    type      TEXT NOT NULL,
    chi_so    REAL NOT NULL,
    luc_chien REAL NOT NULL,
    UNIQUE (id, type COLLATE NOCASE)
);

-- Equipment and materials ------------------------------------------------------------------------

CREATE TABLE trang_bi (
    id                  TEXT NOT NULL PRIMARY KEY,
    loai_trang_bi       TEXT NOT NULL,
    he_nhan_vat_su_dung TEXT NOT NULL,
    sao_khi_sinh        INTEGER NOT NULL,
    cap_yeu_cau         INTEGER NOT NULL,
    loai_hinh_trang_bi  TEXT,
    link_icon           TEXT,
    pho_thong           REAL NOT NULL,
    thanh_dong          REAL NOT NULL,
    bach_ngan           REAL NOT NULL,
    su_thi              REAL NOT NULL,
    huyen_thoai         REAL NOT NULL
);
CREATE INDEX trang_bi_by_draw ON trang_bi (loai_trang_bi, he_nhan_vat_su_dung, sao_khi_sinh, cap_yeu_cau);

-- Looked up both as 'number' and as 'Number': the unit compares without regard to letter case.
CREATE TABLE dong_phu (
    thuoc_tinh_id TEXT NOT NULL,
    unit          TEXT NOT NULL COLLATE NOCASE,
    min           REAL NOT NULL,
    max           REAL NOT NULL,
    UNIQUE (thuoc_tinh_id, unit)
);

CREATE TABLE cuong_hoa_vu_khi (
    cuong_hoa     INTEGER NOT NULL PRIMARY KEY,
    muc_tang      REAL NOT NULL,
    price         REAL NOT NULL,
    bot_cuong_hoa INTEGER NOT NULL
);

CREATE TABLE cuong_hoa_trang_bi_phong_ngu (
    cuong_hoa     INTEGER NOT NULL PRIMARY KEY,
    muc_tang      REAL NOT NULL,
    price         REAL NOT NULL,
    bot_cuong_hoa INTEGER NOT NULL
);

CREATE TABLE luyen_kim (
    star          INTEGER NOT NULL PRIMARY KEY,
    muc_tang      REAL NOT NULL,
    gia_luyen_kim INTEGER NOT NULL,
    bot_gia_kim   INTEGER NOT NULL,
    loai_tien     TEXT
);

CREATE TABLE destroy_cuong_hoa (
    cuong_hoa           INTEGER NOT NULL PRIMARY KEY,
    ban_vu_khi          INTEGER NOT NULL,
    ban_phong_ngu       INTEGER NOT NULL,
    phan_tach_vu_khi    INTEGER NOT NULL,
    phan_tach_phong_ngu INTEGER NOT NULL
);

CREATE TABLE destroy_sao (
    sao                 INTEGER NOT NULL PRIMARY KEY,
    ban_vu_khi          INTEGER NOT NULL,
    ban_phong_ngu       INTEGER NOT NULL,
    phan_tach_vu_khi    INTEGER NOT NULL,
    phan_tach_phong_ngu INTEGER NOT NULL
);

CREATE TABLE destroy_pham_chat (
    pham_chat           TEXT NOT NULL PRIMARY KEY,
    ban_vu_khi          INTEGER NOT NULL,
    ban_phong_ngu       INTEGER NOT NULL,
    phan_tach_vu_khi    INTEGER NOT NULL,
    phan_tach_phong_ngu INTEGER NOT NULL
);

CREATE TABLE nguyen_lieu (
    id               TEXT NOT NULL PRIMARY KEY,
    link_icon        TEXT,
    loai_nguyen_lieu TEXT,
    use_way          TEXT
);

CREATE TABLE nguyen_lieu_can_use (
    id        TEXT NOT NULL PRIMARY KEY,
    data_json TEXT NOT NULL
);

-- Adventure and enemies --------------------------------------------------------------------------

CREATE TABLE adventure_chapter (
    chapter       INTEGER NOT NULL PRIMARY KEY,
    key_name      TEXT,
    link_template TEXT
);

CREATE TABLE adventure_level (
    chapter INTEGER NOT NULL,
    level   INTEGER NOT NULL,
    UNIQUE (chapter, level)
);

-- Turns of one stage are read in stored order; the index keeps it (equal keys follow the row id).
CREATE TABLE adventure_battle_data (
    chapter   INTEGER NOT NULL,
    level     INTEGER NOT NULL,
    stage     INTEGER NOT NULL,
    turn      INTEGER NOT NULL,
    data_json TEXT NOT NULL
);
CREATE INDEX adventure_battle_data_by_stage ON adventure_battle_data (chapter, level, stage);

CREATE TABLE enemy (
    id            TEXT NOT NULL PRIMARY KEY,
    type          TEXT NOT NULL,
    move_type     TEXT NOT NULL,
    attributes    TEXT NOT NULL,
    link_template TEXT NOT NULL
);

-- Probability and parameter tables; readers address id as cell 0 and data_json as cell 1.
CREATE TABLE bang_ti_le (
    id        TEXT NOT NULL PRIMARY KEY,
    data_json TEXT NOT NULL
);

-- Shop and VIP -----------------------------------------------------------------------------------

CREATE TABLE shop (
    id                 TEXT NOT NULL PRIMARY KEY,
    package            TEXT NOT NULL,
    key_name           TEXT NOT NULL,
    key_description    TEXT NOT NULL,
    link_icon          TEXT NOT NULL,
    loai_tien          TEXT NOT NULL,
    loai_tien_override TEXT NOT NULL,
    price              REAL NOT NULL,
    price_sale         REAL NOT NULL,
    price_override     REAL NOT NULL,
    amount             REAL NOT NULL,
    amount_bonus       REAL NOT NULL,
    items_data         TEXT NOT NULL,
    additional_data    TEXT NOT NULL,
    iap_product_id     TEXT NOT NULL
);

CREATE TABLE shop_single (
    id        TEXT NOT NULL PRIMARY KEY,
    loai_tien TEXT NOT NULL,
    price     REAL NOT NULL,
    amount    REAL NOT NULL
);

CREATE TABLE vip (
    vip_level          INTEGER NOT NULL PRIMARY KEY,
    vip_point_required INTEGER NOT NULL,
    key_name           TEXT,
    key_noi_dung       TEXT,
    link_icon          TEXT,
    material_gift_json TEXT NOT NULL
);
CREATE INDEX vip_by_points ON vip (vip_point_required);

CREATE TABLE vip_bonus (
    level    INTEGER NOT NULL,
    bonus_id TEXT NOT NULL,
    value    REAL NOT NULL
);
CREATE INDEX vip_bonus_by_id ON vip_bonus (bonus_id, level);

CREATE TABLE bong_loc_hang_ngay (
    vip_level        INTEGER NOT NULL PRIMARY KEY,
    gift_nguyen_lieu TEXT NOT NULL
);

-- Missions, achievements and gifts ---------------------------------------------------------------

-- The mission list adds the columns tien_do and status to these rows: neither may be a column here.
CREATE TABLE daily_mission (
    id            TEXT NOT NULL PRIMARY KEY,
    "index"       INTEGER NOT NULL,
    actionID_json TEXT NOT NULL,
    request       INTEGER NOT NULL,
    point         INTEGER NOT NULL,
    key_mo_ta     TEXT NOT NULL
);

CREATE TABLE daily_mission_qua_ngay (
    moc         INTEGER NOT NULL PRIMARY KEY,
    nguyen_lieu TEXT NOT NULL
);

CREATE TABLE daily_mission_qua_tuan (
    moc         INTEGER NOT NULL PRIMARY KEY,
    nguyen_lieu TEXT NOT NULL
);

-- The achievement list adds tien_do, request, diamond, moc_hien_tai and status: none is a column here.
CREATE TABLE achievement (
    id            TEXT NOT NULL PRIMARY KEY,
    "index"       INTEGER NOT NULL,
    actionID_json TEXT NOT NULL,
    key_name      TEXT NOT NULL,
    key_mo_ta     TEXT NOT NULL
);

CREATE TABLE achievement_landmark (
    achievement_id TEXT NOT NULL,
    "index"        INTEGER NOT NULL,
    request        INTEGER NOT NULL,
    diamond        INTEGER NOT NULL,
    UNIQUE (achievement_id, "index")
);

CREATE TABLE diem_danh_hang_ngay (
    moc_qua          INTEGER NOT NULL PRIMARY KEY,
    gift_nguyen_lieu TEXT NOT NULL
);

CREATE TABLE danh_vong_mien_phi (
    moc_qua          INTEGER NOT NULL PRIMARY KEY,
    gift_nguyen_lieu TEXT NOT NULL
);

CREATE TABLE ho_tro_tan_thu (
    day                INTEGER NOT NULL PRIMARY KEY,
    nguyen_lieu_id     TEXT NOT NULL,
    nguyen_lieu_amount INTEGER NOT NULL
);

CREATE TABLE lan_dau_nap_the (
    id        TEXT NOT NULL PRIMARY KEY,
    data_json TEXT NOT NULL
);

CREATE TABLE qua_online (
    minutes          INTEGER NOT NULL PRIMARY KEY,
    gift_nguyen_lieu TEXT NOT NULL
);

CREATE TABLE lucky_wheel (
    "index"   INTEGER NOT NULL PRIMARY KEY,
    ti_le     REAL NOT NULL,
    data_json TEXT NOT NULL
);

-- Other tables -----------------------------------------------------------------------------------

CREATE TABLE key_value (
    id   TEXT NOT NULL PRIMARY KEY,
    data TEXT
);

CREATE TABLE scene_transition_hint (
    "group"         TEXT NOT NULL,
    tag             TEXT NOT NULL,
    key_description TEXT
);
CREATE INDEX scene_transition_hint_by_group ON scene_transition_hint ("group", tag);

-- The step chain is the stored row order; readers address id as cell 0 and step as cell 1.
CREATE TABLE tutorial (
    id   TEXT NOT NULL UNIQUE,
    step REAL NOT NULL
);
