-- Free key-value texts, loading hints and the menu tutorial's step chain.

-- key_value: the support pack holds two of each spellbook and three potions, enough for a few hard battles.
INSERT INTO key_value (id, data) VALUES
    ('goi ho tro', '[{"id": "sach ma phap bang 1", "amount": 2}, {"id": "sach ma phap hoa 1", "amount": 2}, {"id": "tang damage", "amount": 1}, {"id": "tang def", "amount": 1}, {"id": "x2 exp", "amount": 1}]');

-- scene_transition_hint: general hints for every loading screen, and three per chapter (tag = the chapter number from 0) shown while a level loads.
INSERT INTO scene_transition_hint ("group", tag, key_description) VALUES
    ('all', '', 'hint/nang luong'),
    ('all', '', 'hint/do kho'),
    ('all', '', 'hint/cuong hoa'),
    ('all', '', 'hint/luyen kim'),
    ('all', '', 'hint/ky nang'),
    ('all', '', 'hint/diem thuoc tinh'),
    ('all', '', 'hint/vong quay'),
    ('all', '', 'hint/nhiem vu'),
    ('all', '', 'hint/vat pham'),
    ('chapter', '0', 'hint/chuong 1/rung gai'),
    ('chapter', '0', 'hint/chuong 1/hoa an thit'),
    ('chapter', '0', 'hint/chuong 1/boss'),
    ('chapter', '1', 'hint/chuong 2/hang nhen'),
    ('chapter', '1', 'hint/chuong 2/to ca sau'),
    ('chapter', '1', 'hint/chuong 2/boss'),
    ('chapter', '2', 'hint/chuong 3/lau dai'),
    ('chapter', '2', 'hint/chuong 3/khong dau'),
    ('chapter', '2', 'hint/chuong 3/boss');

-- tutorial: after the tutorial battle: equip the sword it gave, learn a first skill, then start the first level.
INSERT INTO tutorial (id, step) VALUES
    ('mo tui do', 1.0),
    ('chon vu khi', 2.0),
    ('trang bi vu khi', 3.0),
    ('dong tui do', 4.0),
    ('mo ky nang', 5.0),
    ('chon ky nang', 6.0),
    ('nang cap ky nang', 7.0),
    ('dong ky nang', 8.0),
    ('mo phieu luu', 9.0),
    ('chon man 1', 10.0),
    ('chien dau', 11.0);
