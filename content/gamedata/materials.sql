-- Materials: currencies and points as rows of their own, powders, tickets, battle items, chests.

-- nguyen_lieu: every material a grant can name, the six special ids included (their icons are read here); the chests and the support pack open from the inventory.
INSERT INTO nguyen_lieu (id, link_icon, loai_nguyen_lieu, use_way) VALUES
    ('coin', 'Icon/NguyenLieu/coin', 'loai tien te', NULL),
    ('ruby', 'Icon/NguyenLieu/ruby', 'loai tien te', NULL),
    ('energy', 'Icon/NguyenLieu/energy', 'loai tien te', NULL),
    ('diem ky nang', 'Icon/NguyenLieu/diem ky nang', 'loai diem', NULL),
    ('diem tu do', 'Icon/NguyenLieu/diem tu do', 'loai diem', NULL),
    ('diem danh vong', 'Icon/NguyenLieu/diem danh vong', 'loai diem', NULL),
    ('bot cuong hoa', 'Icon/NguyenLieu/bot cuong hoa', 'loai nguyen lieu', 'none'),
    ('bot luyen kim', 'Icon/NguyenLieu/bot luyen kim', 'loai nguyen lieu', 'none'),
    ('ve quay', 'Icon/NguyenLieu/ve quay', 'loai ve', 'none'),
    ('sach ma phap bang 1', 'Icon/NguyenLieu/sach ma phap bang 1', 'loai vat pham chu dong', 'battle'),
    ('sach ma phap hoa 1', 'Icon/NguyenLieu/sach ma phap hoa 1', 'loai vat pham chu dong', 'battle'),
    ('tang damage', 'Icon/NguyenLieu/tang damage', 'loai vat pham bi dong', 'battle'),
    ('tang def', 'Icon/NguyenLieu/tang def', 'loai vat pham bi dong', 'battle'),
    ('x2 coin', 'Icon/NguyenLieu/x2 coin', 'loai vat pham bi dong', 'battle'),
    ('x2 exp', 'Icon/NguyenLieu/x2 exp', 'loai vat pham bi dong', 'battle'),
    ('ruong trang bi 1', 'Icon/NguyenLieu/ruong trang bi 1', 'loai ruong', 'inventory'),
    ('ruong trang bi 2', 'Icon/NguyenLieu/ruong trang bi 2', 'loai ruong', 'inventory'),
    ('ruong trang bi 3', 'Icon/NguyenLieu/ruong trang bi 3', 'loai ruong', 'inventory'),
    ('goi ho tro', 'Icon/NguyenLieu/goi ho tro', 'loai ruong', 'inventory');

-- nguyen_lieu_can_use: the two spellbooks hit for one to two and a half times the hero's damage; the ice book also slows by 30-50% for 4 s.
INSERT INTO nguyen_lieu_can_use (id, data_json) VALUES
    ('sach ma phap bang 1', '{"cooldown": 20, "damage_percent_min": 120, "damage_percent_max": 180, "slow_duration": 4, "slow_percent_min": 30, "slow_percent_max": 50}'),
    ('sach ma phap hoa 1', '{"cooldown": 25, "damage_percent_min": 150, "damage_percent_max": 250}');
