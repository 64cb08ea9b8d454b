-- Login gifts, first top-up gift, online-time gifts and the lucky wheel.

-- diem_danh_hang_ngay: each check-in pays 1,000 coins; the 3rd to 28th check-ins of a cycle add growing gifts.
INSERT INTO diem_danh_hang_ngay (moc_qua, gift_nguyen_lieu) VALUES
    (3, '[{"id": "bot cuong hoa", "so_luong": 20}, {"id": "ve quay", "so_luong": 1}]'),
    (7, '[{"id": "ruby", "so_luong": 30}, {"id": "ruong trang bi 1", "so_luong": 1}]'),
    (14, '[{"id": "coin", "so_luong": 10000}, {"id": "bot luyen kim", "so_luong": 10}, {"id": "diem danh vong", "so_luong": 20}]'),
    (21, '[{"id": "ruby", "so_luong": 60}, {"id": "ruong trang bi 2", "so_luong": 1}]'),
    (28, '[{"id": "ruby", "so_luong": 100}, {"id": "ruong trang bi 3", "so_luong": 1}, {"id": "diem danh vong", "so_luong": 50}]');

-- danh_vong_mien_phi: a week of free reputation, 40 in all, with a small extra each day: about 5 reputation a day.
INSERT INTO danh_vong_mien_phi (moc_qua, gift_nguyen_lieu) VALUES
    (1, '[{"id": "diem danh vong", "so_luong": 5}]'),
    (2, '[{"id": "diem danh vong", "so_luong": 5}, {"id": "coin", "so_luong": 1000}]'),
    (3, '[{"id": "diem danh vong", "so_luong": 5}, {"id": "energy", "so_luong": 10}]'),
    (4, '[{"id": "diem danh vong", "so_luong": 5}, {"id": "coin", "so_luong": 2000}]'),
    (5, '[{"id": "diem danh vong", "so_luong": 5}, {"id": "ve quay", "so_luong": 1}]'),
    (6, '[{"id": "diem danh vong", "so_luong": 5}, {"id": "ruby", "so_luong": 10}]'),
    (7, '[{"id": "diem danh vong", "so_luong": 10}, {"id": "ruong trang bi 1", "so_luong": 1}]');

-- ho_tro_tan_thu: seven newcomer days that carry a new player through the first chapter, ending with a golden chest.
INSERT INTO ho_tro_tan_thu (day, nguyen_lieu_id, nguyen_lieu_amount) VALUES
    (1, 'coin', 5000),
    (2, 've quay', 3),
    (3, 'bot cuong hoa', 30),
    (4, 'ruby', 50),
    (5, 'ruong trang bi 2', 1),
    (6, 'energy', 30),
    (7, 'ruong trang bi 3', 1);

-- lan_dau_nap_the: the first cash purchase also gives an epic 3-star Steel Sword and a bundle worth about $2.
INSERT INTO lan_dau_nap_the (id, data_json) VALUES
    ('vu khi', '{"id": "vk_3", "cuongHoa": 0, "sao": 3, "phamChatID": "su_thi", "itemType": 0, "dongChinhCore": {"id": "p_dmg", "unit": 0, "value": 0.8}, "listDongPhuCore": [{"id": "crit_rate", "unit": 1, "value": 0.5}, {"id": "p_dmg", "unit": 1, "value": 0.5}, {"id": "life_steal", "unit": 1, "value": 0.5}]}'),
    ('nguyen lieu', '[{"id": "ruby", "amount": 200}, {"id": "bot cuong hoa", "amount": 50}, {"id": "ve quay", "amount": 5}]');

-- qua_online: gifts at 5, 15, 30, 60 and 120 minutes online in a day.
INSERT INTO qua_online (minutes, gift_nguyen_lieu) VALUES
    (5, '[{"id": "coin", "so_luong": 500}]'),
    (15, '[{"id": "bot cuong hoa", "so_luong": 5}, {"id": "energy", "so_luong": 5}]'),
    (30, '[{"id": "coin", "so_luong": 2000}, {"id": "ve quay", "so_luong": 1}]'),
    (60, '[{"id": "ruby", "so_luong": 10}, {"id": "bot luyen kim", "so_luong": 3}]'),
    (120, '[{"id": "ruby", "so_luong": 20}, {"id": "ruong trang bi 1", "so_luong": 1}]');

-- lucky_wheel: twelve slots 30 degrees apart; common small gifts weigh 10-20%, a golden chest or 50 rubies 2%.
INSERT INTO lucky_wheel ("index", ti_le, data_json) VALUES
    (0, 20.0, '{"id": "coin", "amount": 1000}'),
    (1, 15.0, '{"id": "bot cuong hoa", "amount": 5}'),
    (2, 10.0, '{"id": "energy", "amount": 10}'),
    (3, 8.0, '{"id": "ruby", "amount": 10}'),
    (4, 12.0, '{"id": "coin", "amount": 3000}'),
    (5, 10.0, '{"id": "bot luyen kim", "amount": 3}'),
    (6, 6.0, '{"id": "tang damage", "amount": 1}'),
    (7, 2.0, '{"id": "ruby", "amount": 50}'),
    (8, 6.0, '{"id": "x2 exp", "amount": 1}'),
    (9, 5.0, '{"id": "ruong trang bi 1", "amount": 1}'),
    (10, 4.0, '{"id": "coin", "amount": 10000}'),
    (11, 2.0, '{"id": "ruong trang bi 3", "amount": 1}');
