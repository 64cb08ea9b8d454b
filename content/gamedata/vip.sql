-- VIP ranks, their bonuses and daily gifts.

-- vip: ranks 0-9 from 0 to 10,000 reputation (about 5 free reputation a day, 10-250 per cash pack); each rank's one-time gift grows with it.
INSERT INTO vip (vip_level, vip_point_required, key_name, key_noi_dung, link_icon, material_gift_json) VALUES
    (0, 0, 'vip 0', 'vip 0', 'vip_0', '[{"id": "coin", "so_luong": 1000}]'),
    (1, 100, 'vip 1', 'vip 1', 'vip_1', '[{"id": "coin", "so_luong": 5000}, {"id": "ruby", "so_luong": 20}]'),
    (2, 300, 'vip 2', 'vip 2', 'vip_2', '[{"id": "coin", "so_luong": 9000}, {"id": "ruby", "so_luong": 40}, {"id": "ruong trang bi 1", "so_luong": 1}]'),
    (3, 600, 'vip 3', 'vip 3', 'vip_3', '[{"id": "coin", "so_luong": 13000}, {"id": "ruby", "so_luong": 60}, {"id": "ruong trang bi 2", "so_luong": 1}]'),
    (4, 1000, 'vip 4', 'vip 4', 'vip_4', '[{"id": "coin", "so_luong": 17000}, {"id": "ruby", "so_luong": 80}, {"id": "ruong trang bi 2", "so_luong": 2}]'),
    (5, 2000, 'vip 5', 'vip 5', 'vip_5', '[{"id": "coin", "so_luong": 21000}, {"id": "ruby", "so_luong": 100}, {"id": "ruong trang bi 2", "so_luong": 2}, {"id": "bot luyen kim", "so_luong": 20}]'),
    (6, 3500, 'vip 6', 'vip 6', 'vip_6', '[{"id": "coin", "so_luong": 25000}, {"id": "ruby", "so_luong": 120}, {"id": "ruong trang bi 3", "so_luong": 2}, {"id": "bot luyen kim", "so_luong": 30}]'),
    (7, 5000, 'vip 7', 'vip 7', 'vip_7', '[{"id": "coin", "so_luong": 29000}, {"id": "ruby", "so_luong": 140}, {"id": "ruong trang bi 3", "so_luong": 2}, {"id": "bot luyen kim", "so_luong": 40}]'),
    (8, 7500, 'vip 8', 'vip 8', 'vip_8', '[{"id": "coin", "so_luong": 33000}, {"id": "ruby", "so_luong": 160}, {"id": "ruong trang bi 3", "so_luong": 3}, {"id": "bot luyen kim", "so_luong": 50}]'),
    (9, 10000, 'vip 9', 'vip 9', 'vip_9', '[{"id": "coin", "so_luong": 37000}, {"id": "ruby", "so_luong": 180}, {"id": "ruong trang bi 3", "so_luong": 3}, {"id": "bot luyen kim", "so_luong": 60}]');

-- vip_bonus: bonuses add up over the ranks: up to +30% kill experience, +25% kill coins, +3 video spins, +10% damage, hit points and defence, and 15-20% off upgrades, fusion and consumables.
INSERT INTO vip_bonus (level, bonus_id, value) VALUES
    (1, 'tang percent exp kill monster', 5.0),
    (3, 'tang percent exp kill monster', 5.0),
    (5, 'tang percent exp kill monster', 5.0),
    (7, 'tang percent exp kill monster', 5.0),
    (9, 'tang percent exp kill monster', 10.0),
    (2, 'tang percent coin kill monster', 5.0),
    (4, 'tang percent coin kill monster', 5.0),
    (6, 'tang percent coin kill monster', 5.0),
    (8, 'tang percent coin kill monster', 10.0),
    (1, 'tang luot xem ads de nhan luot quay lucky wheel', 1.0),
    (4, 'tang luot xem ads de nhan luot quay lucky wheel', 1.0),
    (7, 'tang luot xem ads de nhan luot quay lucky wheel', 1.0),
    (2, 'tang percent basic dmg character', 2.0),
    (5, 'tang percent basic dmg character', 3.0),
    (8, 'tang percent basic dmg character', 5.0),
    (3, 'tang percent hp charater', 2.0),
    (6, 'tang percent hp charater', 3.0),
    (9, 'tang percent hp charater', 5.0),
    (3, 'tang percent def charater', 2.0),
    (6, 'tang percent def charater', 3.0),
    (9, 'tang percent def charater', 5.0),
    (1, 'giam percent price cuong hoa', 5.0),
    (5, 'giam percent price cuong hoa', 5.0),
    (8, 'giam percent price cuong hoa', 5.0),
    (2, 'giam percent price luyen kim', 5.0),
    (6, 'giam percent price luyen kim', 5.0),
    (9, 'giam percent price luyen kim', 5.0),
    (4, 'giam percent price ruby shop tieu dung', 5.0),
    (7, 'giam percent price ruby shop tieu dung', 5.0),
    (9, 'giam percent price ruby shop tieu dung', 10.0);

-- bong_loc_hang_ngay: the daily gift of each rank: coins and energy, rubies from rank 1 and spin tickets from rank 3.
INSERT INTO bong_loc_hang_ngay (vip_level, gift_nguyen_lieu) VALUES
    (0, '[{"id": "coin", "so_luong": 500}, {"id": "energy", "so_luong": 5}]'),
    (1, '[{"id": "coin", "so_luong": 1000}, {"id": "energy", "so_luong": 7}, {"id": "ruby", "so_luong": 5}]'),
    (2, '[{"id": "coin", "so_luong": 1500}, {"id": "energy", "so_luong": 9}, {"id": "ruby", "so_luong": 10}]'),
    (3, '[{"id": "coin", "so_luong": 2000}, {"id": "energy", "so_luong": 11}, {"id": "ruby", "so_luong": 15}, {"id": "ve quay", "so_luong": 1}]'),
    (4, '[{"id": "coin", "so_luong": 2500}, {"id": "energy", "so_luong": 13}, {"id": "ruby", "so_luong": 20}, {"id": "ve quay", "so_luong": 2}]'),
    (5, '[{"id": "coin", "so_luong": 3000}, {"id": "energy", "so_luong": 15}, {"id": "ruby", "so_luong": 25}, {"id": "ve quay", "so_luong": 2}]'),
    (6, '[{"id": "coin", "so_luong": 3500}, {"id": "energy", "so_luong": 17}, {"id": "ruby", "so_luong": 30}, {"id": "ve quay", "so_luong": 2}]'),
    (7, '[{"id": "coin", "so_luong": 4000}, {"id": "energy", "so_luong": 19}, {"id": "ruby", "so_luong": 35}, {"id": "ve quay", "so_luong": 2}]'),
    (8, '[{"id": "coin", "so_luong": 4500}, {"id": "energy", "so_luong": 21}, {"id": "ruby", "so_luong": 40}, {"id": "ve quay", "so_luong": 3}]'),
    (9, '[{"id": "coin", "so_luong": 5000}, {"id": "energy", "so_luong": 23}, {"id": "ruby", "so_luong": 45}, {"id": "ve quay", "so_luong": 3}]');
